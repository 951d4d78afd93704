// SPDX-License-Identifier: GPL-3.0-or-later
// The document viewer: close question, saving, Save As, find, menus.
#include "GuiDriver.h"
#include "app/DesktopOpener.h"
#include "app/FileChooser.h"
#include "app/TFileEdit.h"
#include "app/TFindDlg.h"
#include "support/RecordedMessages.h"
#include "support/MessageLanguage.h"
#include "support/TempDir.h"
#include "util/Globals.h"
#include "util/IoFault.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include <sys/stat.h>

namespace {

// "JA1ABC 東京\r\n" and a second line, in CP932 with CR LF.
const std::string kDocument = "JA1ABC \x93\x8c\x8b\x9e\r\nja1abc JA1 JA1X\r\n";

void Edit(TFileEdit& viewer, const QString& text)
{
    QTextCursor cursor = viewer.REdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    viewer.REdit->setTextCursor(cursor);
    TypeText(viewer.REdit, text);
}

} // namespace

class FileEditTest : public QObject {
    Q_OBJECT
private slots:
    void init() { language.Set(true); }
    void opensTheDocumentAsUnicode();
    void closeQuestionSavesDropsOrStays_data();
    void closeQuestionSavesDropsOrStays();
    void failedSaveKeepsWindowAndEdits();
    void everyFailingWriteStepLeavesTheDocumentWhole();
    void characterCp932CannotHoldIsNotWritten();
    void saveAsOffersTheDocumentsFilter_data();
    void saveAsOffersTheDocumentsFilter();
    void saveAsMovesLaterSavesToTheNewName();
    void findAndFindNext_data();
    void findAndFindNext();
    void editMenuFollowsSelectionAndClipboard();
    void textEditorGetsTheFileWhateverTheAnswer();
    void languageIsFixedWhenTheViewerIsMade();

private:
    MessageLanguage language{true};
};

void FileEditTest::opensTheDocumentAsUnicode()
{
    TempDir dir;
    WriteFile(dir / "JA1ABC.txt", kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile((dir / "JA1ABC.txt").c_str()));
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.windowTitle(), QString::fromStdString(dir / "JA1ABC.txt"));
    QCOMPARE(viewer.REdit->toPlainText(), QString::fromUtf8("JA1ABC 東京\nja1abc JA1 JA1X\n"));
    QVERIFY(!viewer.REdit->document()->isModified());
}

void FileEditTest::closeQuestionSavesDropsOrStays_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes") << IdYes << false << true;
    QTest::newRow("no") << IdNo << false << false;
    QTest::newRow("cancel") << IdCancel << true << false;
}

void FileEditTest::closeQuestionSavesDropsOrStays()
{
    QFETCH(int, answer);
    QFETCH(bool, visible);
    QFETCH(bool, written);
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));
    Edit(viewer, QString::fromUtf8("大阪"));

    RecordedMessages boxes;
    boxes.Answer(answer);
    viewer.close();
    QCOMPARE(boxes.Count(), 1u);
    QCOMPARE(boxes[0].kind, MbYesNoCancel);
    QCOMPARE(boxes[0].text, "Overwrite to the file (" + path + ") ?");
    QCOMPARE(viewer.isVisible(), visible);
    QCOMPARE(ReadFile(path), written ? kDocument + "\x91\xe5\x8d\xe3" : kDocument);
    QVERIFY(viewer.REdit->toPlainText().endsWith(QString::fromUtf8("大阪")));

    // An unchanged document closes without a question.
    TFileEdit other(nullptr, true);
    QVERIFY(other.OpenFile(path.c_str()));
    other.close();
    QCOMPARE(boxes.Count(), 1u);
    QVERIFY(!other.isVisible());
}

void FileEditTest::failedSaveKeepsWindowAndEdits()
{
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));
    chmod(path.c_str(), 0444);
    Edit(viewer, QStringLiteral("more"));

    RecordedMessages boxes;
    boxes.Answer(IdYes);
    viewer.close();
    QVERIFY(viewer.isVisible());
    QVERIFY(viewer.REdit->toPlainText().endsWith(QStringLiteral("more")));
    QCOMPARE(ReadFile(path), kDocument);
    QCOMPARE(boxes.Count(), 2u);
    QCOMPARE(boxes[1].kind, MbError);
    QCOMPARE(boxes[1].text, "'" + path + "' is read-only (fail to update).");
}

// A save is replaced whole like every document: whichever step of it fails
// (a full disk, an I/O error), the file stays as it was, the user is told
// why and the edits stay in the window.
void FileEditTest::everyFailingWriteStepLeavesTheDocumentWhole()
{
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    for (long step = 1; step < 20; ++step) {
        WriteFile(path, kDocument);
        TFileEdit viewer(nullptr, true);
        QVERIFY(viewer.OpenFile(path.c_str()));
        Edit(viewer, QStringLiteral("more"));
        RecordedMessages boxes;
        boxes.Answer(IdYes);
        ArmIoFault(step, false);
        viewer.close();
        const long counted = IoStepsCounted();
        ArmIoFault(0, false);
        if (step > counted) {
            // No step left to fail: the save went through.
            QVERIFY(!viewer.isVisible());
            QVERIFY(ReadFile(path) != kDocument);
            QVERIFY(step > 1);
            return;
        }
        QVERIFY(viewer.isVisible());
        QVERIFY(viewer.REdit->toPlainText().endsWith(QStringLiteral("more")));
        QCOMPARE(ReadFile(path), kDocument);
        QCOMPARE(boxes.Count(), 2u);
        QCOMPARE(boxes[1].kind, MbError);
        QVERIFY2(boxes[1].text.rfind("Could not update '" + path + "'\r\n", 0) == 0, boxes[1].text.c_str());
    }
    QFAIL("the save never went through");
}

void FileEditTest::characterCp932CannotHoldIsNotWritten()
{
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));
    Edit(viewer, QString::fromUtf8("73 😀"));

    RecordedMessages boxes;
    boxes.Answer(IdYes);
    viewer.close();
    QVERIFY(viewer.isVisible());
    QCOMPARE(ReadFile(path), kDocument);
    QCOMPARE(boxes.Count(), 2u);
    QCOMPARE(boxes[1].kind, MbError);
    QVERIFY(boxes[1].text.find("U+1F600") != std::string::npos);
    QVERIFY(viewer.REdit->toPlainText().endsWith(QString::fromUtf8("73 😀")));
}

void FileEditTest::saveAsOffersTheDocumentsFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("summary") << "JA1ABC.sum" << 2 << "sum";
    QTest::newRow("log sheet") << "JA1ABC.txt" << 1 << "txt";
    QTest::newRow("analysis, upper case") << "JA1ABC.ANA" << 4 << "ANA";
    QTest::newRow("check file") << "JA1ABC.Chk" << 3 << "Chk";
}

void FileEditTest::saveAsOffersTheDocumentsFilter()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QString, suffix);
    TempDir dir;
    const std::string path = dir / name.toStdString();
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));

    FileChooser::Request asked;
    auto previous = FileChooser::SetHandler([&](const FileChooser::Request& request) {
        asked = request;
        return FileChooser::Answer{};
    });
    viewer.KFAClick();
    FileChooser::SetHandler(previous);
    QVERIFY(asked.save);
    QCOMPARE(asked.fileName, QString::fromStdString(dir / "JA1ABC"));
    QCOMPARE(asked.defaultSuffix, suffix);
    QCOMPARE(asked.filterIndex, filter);
    QCOMPARE(asked.filters.size(), 4);
    QVERIFY(asked.filters[1].startsWith(QStringLiteral("Summary sheet (*.SUM)")));
}

void FileEditTest::saveAsMovesLaterSavesToTheNewName()
{
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    const std::string copy = dir / "copy.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));
    Edit(viewer, QStringLiteral("A"));

    auto previous = FileChooser::SetHandler([&](const FileChooser::Request&) {
        return FileChooser::Answer{true, QString::fromStdString(copy), 3};
    });
    viewer.KFAClick();
    QCOMPARE(ReadFile(copy), kDocument + "A");
    QCOMPARE(ReadFile(path), kDocument);
    QVERIFY(!viewer.REdit->document()->isModified());
    // The caption keeps the name the window was opened with.
    QCOMPARE(viewer.windowTitle(), QString::fromStdString(path));

    // The filter the user chose is offered again for a name the filters
    // do not know.
    FileChooser::Request asked;
    FileChooser::SetHandler([&](const FileChooser::Request& request) {
        asked = request;
        return FileChooser::Answer{};
    });
    viewer.KFAClick();
    QCOMPARE(asked.filterIndex, 2); // .sum again
    FileChooser::SetHandler(previous);

    Edit(viewer, QStringLiteral("B"));
    RecordedMessages boxes;
    boxes.Answer(IdYes);
    viewer.close();
    QCOMPARE(boxes[0].text, "Overwrite to the file (" + copy + ") ?");
    QCOMPARE(ReadFile(copy), kDocument + "AB");
    QCOMPARE(ReadFile(path), kDocument);
}

void FileEditTest::findAndFindNext_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QList<int>>("hits"); // positions found by successive Find Next
    // Text: "JA1ABC 東京\nja1abc JA1 JA1X\n"
    QTest::newRow("any case") << "ja1" << false << false << QList<int>{0, 10, 17, 21, 21};
    QTest::newRow("match case") << "JA1" << true << false << QList<int>{0, 17, 21, 21};
    QTest::newRow("whole words") << "JA1" << false << true << QList<int>{17, 17};
    QTest::newRow("japanese") << QString::fromUtf8("東京") << false << false << QList<int>{7, 7};
}

void FileEditTest::findAndFindNext()
{
    QFETCH(QString, what);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(QList<int>, hits);
    TempDir dir;
    WriteFile(dir / "JA1ABC.txt", kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile((dir / "JA1ABC.txt").c_str()));

    viewer.KSClick();
    QVERIFY(!viewer.KSN->isEnabled());
    viewer.FindDialog->EditFind->setText(what);
    viewer.FindDialog->CBCase->setChecked(matchCase);
    viewer.FindDialog->CBWhole->setChecked(wholeWords);
    viewer.KSClick();
    QVERIFY(viewer.KSN->isEnabled());
    for (int hit : hits) {
        viewer.KSN->trigger();
        // The last hit stays selected when nothing more is found.
        QCOMPARE(viewer.REdit->textCursor().selectionStart(), hit);
        QCOMPARE(viewer.REdit->textCursor().selectedText(), viewer.REdit->toPlainText().mid(hit, what.size()));
    }
    // Clicking into the text clears the selection: the search starts again
    // from the top.
    QTextCursor cursor = viewer.REdit->textCursor();
    cursor.clearSelection();
    viewer.REdit->setTextCursor(cursor);
    QApplication::setActiveWindow(&viewer);
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    viewer.REdit->setFocus();
    QTest::keyClick(viewer.REdit, Qt::Key_F3);
    QCOMPARE(viewer.REdit->textCursor().selectionStart(), hits.first());

    // Find shows the dialog, which kept its text.
    viewer.KSSClick();
    QVERIFY(viewer.FindDialog->isVisible());
    QCOMPARE(viewer.FindDialog->FindText(), what);
}

void FileEditTest::editMenuFollowsSelectionAndClipboard()
{
    TempDir dir;
    WriteFile(dir / "JA1ABC.txt", kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile((dir / "JA1ABC.txt").c_str()));
    QApplication::clipboard()->clear();

    auto states = [&](QMenu* menu) {
        QList<bool> enabled;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                enabled << a->isEnabled();
        return enabled;
    };
    // Undo, Cut, Copy, Paste, Select all.
    viewer.KEClick();
    QCOMPARE(states(viewer.KE), (QList<bool>{false, false, false, false, true}));
    viewer.PopupMenuPopup(QPoint(5, 5));
    QCOMPARE(states(viewer.PopupMenu), (QList<bool>{false, false, false, false, true}));
    viewer.PopupMenu->hide();

    viewer.KEAClick();
    viewer.KECPClick();
    Edit(viewer, QStringLiteral("x"));
    viewer.KEClick();
    QCOMPARE(states(viewer.KE), (QList<bool>{true, false, false, true, true}));
    viewer.KEAClick();
    viewer.PopupMenuPopup(QPoint(5, 5));
    QCOMPARE(states(viewer.PopupMenu), (QList<bool>{true, true, true, true, true}));
    viewer.PopupMenu->hide();
    // The context menu's items run the Edit menu's commands, without
    // shortcuts of their own.
    QVERIFY(viewer.PopupMenu->actions().first()->shortcut().isEmpty());
    viewer.PopupMenu->actions().first()->trigger();
    QCOMPARE(viewer.REdit->toPlainText(), QString::fromUtf8("JA1ABC 東京\nja1abc JA1 JA1X\n"));
}

void FileEditTest::textEditorGetsTheFileWhateverTheAnswer()
{
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));
    Edit(viewer, QStringLiteral("unsaved"));

    QStringList opened;
    auto previous = DesktopOpener::SetHandler([&](const QString& file) {
        opened << file;
        return true;
    });
    RecordedMessages boxes;
    boxes.Answer(IdCancel);
    viewer.KFN->trigger();
    DesktopOpener::SetHandler(previous);
    QVERIFY(viewer.isVisible());
    QCOMPARE(opened, QStringList{QString::fromStdString(path)});
    QCOMPARE(ReadFile(path), kDocument);
}

void FileEditTest::languageIsFixedWhenTheViewerIsMade()
{
    TFileEdit japanese(nullptr, false);
    TFileEdit english(nullptr, true);
    QCOMPARE(japanese.KF->title(), QString::fromUtf8("ファイル(&F)"));
    QCOMPARE(japanese.KSN->text(), QString::fromUtf8("次を検索(&N)"));
    QCOMPARE(english.KF->title(), QStringLiteral("&File"));
    QCOMPARE(english.KEC->text(), QStringLiteral("Cu&T"));
}

QTEST_MAIN(FileEditTest)
#include "FileEditTest.moc"
