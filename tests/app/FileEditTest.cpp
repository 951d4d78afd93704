// SPDX-License-Identifier: GPL-3.0-or-later
// The document viewer: close question, saving, Save As, find, menus.
#include "GuiDriver.h"
#include "app/DesktopOpener.h"
#include "app/FileChooser.h"
#include "app/QtMessageBoxes.h"
#include "app/TFileEdit.h"
#include "app/TFindDlg.h"
#include "support/RecordedMessages.h"
#include "support/MessageLanguage.h"
#include "support/TempDir.h"
#include "util/Globals.h"
#include "util/IoFault.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QtTest>

#include <sys/stat.h>

namespace {

// "JA1ABC 東京\r\n" and a second line, in CP932 with CR LF.
const std::string kDocument = "JA1ABC \x93\x8c\x8b\x9e\r\nja1abc JA1 JA1X\r\n";

// A command or menu of the viewer by its menu code.
QAction* Command(const TFileEdit& viewer, const char* code)
{
    QAction* action = viewer.findChild<QAction*>(QLatin1String(code));
    if (!action)
        qFatal("no command %s", code);
    return action;
}

QMenu* MenuOf(const TFileEdit& viewer, const char* code)
{
    QMenu* menu = viewer.findChild<QMenu*>(QLatin1String(code));
    if (!menu)
        qFatal("no menu %s", code);
    return menu;
}

// What opening the menu does before it shows.
void OpenMenu(const TFileEdit& viewer, const char* code)
{
    // Emitting aboutToShow without showing the menu runs whatever the viewer does just before a
    // menu pops up, such as updating enabled states, with no visible popup and no event loop.
    Q_EMIT MenuOf(viewer, code)->aboutToShow();
}

void Edit(TFileEdit& viewer, const QString& text)
{
    // The cursor goes to the end first, so the typed text is appended and any selection is dropped
    // before typing starts.
    QTextCursor cursor = viewer.REdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    viewer.REdit->setTextCursor(cursor);
    // Key events mark the document modified as real typing would, which the close question in the
    // later tests depends on.
    TypeText(viewer.REdit, text);
}

} // namespace

class FileEditTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function and every data row, so a row that switches the main
    // window's language cannot leak into the next one.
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
    void viewerStaysWhenNoEditorCanStart_data();
    void viewerStaysWhenNoEditorCanStart();
    void questionSpeaksTheViewersLanguage_data();
    void questionSpeaksTheViewersLanguage();
    void languageIsFixedWhenTheViewerIsMade();
    void findSaysWhenItWrapsOrFindsNothingAndKeepsTheHitInView();

private:
    // The member begins as English, and init puts it back to English before each test.
    MessageLanguage language{true};
};

void FileEditTest::opensTheDocumentAsUnicode()
{
    TempDir dir;
    WriteFile(dir / "JA1ABC.txt", kDocument);
    // The second argument fixes the viewer's language when it is made; true gives English
    // captions, as languageIsFixedWhenTheViewerIsMade checks.
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile((dir / "JA1ABC.txt").c_str()));
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.windowTitle(), QString::fromStdString(dir / "JA1ABC.txt"));
    // Reading decodes the CP932 bytes to Unicode, and each CR LF becomes a single newline.
    QCOMPARE(viewer.REdit->toPlainText(), QString::fromUtf8("JA1ABC 東京\nja1abc JA1 JA1X\n"));
    // Loading does not count as an edit, so closing right after opening asks nothing.
    QVERIFY(!viewer.REdit->document()->isModified());
}

void FileEditTest::closeQuestionSavesDropsOrStays_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("written");
    // Each row gives the answer to the close question, whether the window should still show
    // afterwards, and whether the edit should reach the file.
    QTest::newRow("save") << IdSave << false << true;
    QTest::newRow("discard") << IdDiscard << false << false;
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

    // The box is answered with the row's answer instead of waiting for a user, and each box shown
    // is recorded for the checks below.
    RecordedMessages boxes;
    boxes.Answer(answer);
    viewer.close();
    QCOMPARE(boxes.Count(), 1u);
    QCOMPARE(boxes[0].kind, MbSaveDiscardCancel);
    QCOMPARE(boxes[0].text, "Overwrite to the file (" + path + ") ?");
    QCOMPARE(boxes[0].buttons, (std::vector<std::string>{"&Save", "&Discard", "Cancel"}));
    QCOMPARE(viewer.isVisible(), visible);
    // A save leaves the original bytes untouched and appends the typed text's CP932 bytes after
    // them.
    QCOMPARE(ReadFile(path), written ? kDocument + "\x91\xe5\x8d\xe3" : kDocument);
    // The edit stays in the window for every answer, including a save that closed the window.
    QVERIFY(viewer.REdit->toPlainText().endsWith(QString::fromUtf8("大阪")));

    // An unchanged document closes without a question.
    TFileEdit other(nullptr, true);
    // This second viewer opens the file after the first close, so in the save row it already holds
    // the edit, and it has nothing unsaved either way.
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
    // The file is made read-only only after it has been opened, so loading works and only the save
    // fails.
    chmod(path.c_str(), 0444);
    Edit(viewer, QStringLiteral("more"));

    RecordedMessages boxes;
    boxes.Answer(IdSave);
    viewer.close();
    QVERIFY(viewer.isVisible());
    QVERIFY(viewer.REdit->toPlainText().endsWith(QStringLiteral("more")));
    QCOMPARE(ReadFile(path), kDocument);
    // The first box is the close question; the second reports the failure.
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
    // Each pass makes one counted I/O step of the save fail: step 1, then step 2, and so on.
    // IoStepsCounted then tells how many steps the close really took.
    for (long step = 1; step < 20; ++step) {
        WriteFile(path, kDocument);
        TFileEdit viewer(nullptr, true);
        QVERIFY(viewer.OpenFile(path.c_str()));
        Edit(viewer, QStringLiteral("more"));
        RecordedMessages boxes;
        boxes.Answer(IdSave);
        // The fault is armed after the edit and just before close, so only the save's I/O is
        // counted.
        ArmIoFault(step, false);
        viewer.close();
        const long counted = IoStepsCounted();
        // Disarming happens at once, so no later pass or test inherits the fault.
        ArmIoFault(0, false);
        // Once step is past the number of steps the save used, nothing was made to fail, and the
        // save must have gone through.
        if (step > counted) {
            // No step left to fail: the save went through.
            QVERIFY(!viewer.isVisible());
            QVERIFY(ReadFile(path) != kDocument);
            // The save must not succeed on the very first pass; otherwise no failing step would
            // have been checked.
            QVERIFY(step > 1);
            return;
        }
        QVERIFY(viewer.isVisible());
        QVERIFY(viewer.REdit->toPlainText().endsWith(QStringLiteral("more")));
        QCOMPARE(ReadFile(path), kDocument);
        QCOMPARE(boxes.Count(), 2u);
        QCOMPARE(boxes[1].kind, MbError);
        // rfind with position 0 is a starts-with test; the text after the prefix gives the cause,
        // which differs from step to step.
        QVERIFY2(boxes[1].text.rfind("Could not update '" + path + "'\r\n", 0) == 0, boxes[1].text.c_str());
    }
    // This is reached only if every one of the steps 1 to 19 failed the save.
    QFAIL("the save never went through");
}

void FileEditTest::characterCp932CannotHoldIsNotWritten()
{
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));
    // The emoji lies outside the Basic Multilingual Plane; TypeText delivers its surrogate pair as
    // one key event.
    Edit(viewer, QString::fromUtf8("73 😀"));

    RecordedMessages boxes;
    boxes.Answer(IdSave);
    viewer.close();
    QVERIFY(viewer.isVisible());
    QCOMPARE(ReadFile(path), kDocument);
    QCOMPARE(boxes.Count(), 2u);
    QCOMPARE(boxes[1].kind, MbError);
    // The error names the code point that CP932 has no encoding for.
    QVERIFY(boxes[1].text.find("U+1F600") != std::string::npos);
    QVERIFY(viewer.REdit->toPlainText().endsWith(QString::fromUtf8("73 😀")));
}

void FileEditTest::saveAsOffersTheDocumentsFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("suffix");
    // filterIndex counts from 1: the log sheet is 1, the summary 2, the check file 3 and the
    // analysis 4. The suffix keeps the file's own letter case.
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
    // SetHandler returns the handler it replaces; this one records the request instead of showing
    // a dialog, and the old handler is put back right after the command.
    auto previous = FileChooser::SetHandler([&](const FileChooser::Request& request) {
        asked = request;
        return FileChooser::Answer{};
    });
    Command(viewer, "KFA")->trigger();
    FileChooser::SetHandler(previous);
    QVERIFY(asked.save);
    // The offered name has no extension; the extension travels in defaultSuffix instead.
    QCOMPARE(asked.fileName, QString::fromStdString(dir / "JA1ABC"));
    QCOMPARE(asked.defaultSuffix, suffix);
    QCOMPARE(asked.filterIndex, filter);
    QCOMPARE(asked.filters.size(), 4);
    // The filters list itself counts from 0, so the summary filter, which is filterIndex 2, sits
    // at filters[1].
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
        // The answer picks copy.sum with filter 3.
        return FileChooser::Answer{true, QString::fromStdString(copy), 3};
    });
    Command(viewer, "KFA")->trigger();
    // Save As writes to the new name only, leaves the opened file as it was, and clears the
    // modified flag.
    QCOMPARE(ReadFile(copy), kDocument + "A");
    QCOMPARE(ReadFile(path), kDocument);
    QVERIFY(!viewer.REdit->document()->isModified());
    // The caption keeps the name the window was opened with.
    QCOMPARE(viewer.windowTitle(), QString::fromStdString(path));

    // The filter the user chose is offered again for a name the filters
    // do not know.
    FileChooser::Request asked;
    // The handler is swapped without keeping the return value, so previous still holds the
    // original handler, restored below.
    FileChooser::SetHandler([&](const FileChooser::Request& request) {
        asked = request;
        return FileChooser::Answer{};
    });
    Command(viewer, "KFA")->trigger();
    QCOMPARE(asked.filterIndex, 2); // .sum again
    FileChooser::SetHandler(previous);

    Edit(viewer, QStringLiteral("B"));
    RecordedMessages boxes;
    boxes.Answer(IdSave);
    viewer.close();
    // The close question now names the Save As path, and the later save goes there too.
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
    // Past the last hit the search goes on from the top.
    QTest::newRow("any case") << "ja1" << false << false << QList<int>{0, 10, 17, 21, 0};
    // Matching case skips ja1abc at 10.
    QTest::newRow("match case") << "JA1" << true << false << QList<int>{0, 17, 21, 0};
    // As a whole word, only the standalone JA1 at 17 matches, so each Find Next lands there again.
    QTest::newRow("whole words") << "JA1" << false << true << QList<int>{17, 17};
    // 東京 starts at 7, after the six letters and the space of JA1ABC.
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

    // No search text has been entered yet, so opening the menu leaves Find Next disabled.
    OpenMenu(viewer, "KS");
    QVERIFY(!Command(viewer, "KSN")->isEnabled());
    viewer.FindDialog->EditFind->setText(what);
    viewer.FindDialog->CBCase->setChecked(matchCase);
    viewer.FindDialog->CBWhole->setChecked(wholeWords);
    // The menu is opened again so its enabled state is recomputed from the text just set.
    OpenMenu(viewer, "KS");
    QVERIFY(Command(viewer, "KSN")->isEnabled());
    for (int hit : hits) {
        Command(viewer, "KSN")->trigger();
        QCOMPARE(viewer.REdit->textCursor().selectionStart(), hit);
        // The selection covers exactly the search text's length starting at the hit.
        QCOMPARE(viewer.REdit->textCursor().selectedText(), viewer.REdit->toPlainText().mid(hit, what.size()));
    }
    // Clicking into the text clears the selection: the search starts again
    // from the top.
    QTextCursor cursor = viewer.REdit->textCursor();
    cursor.clearSelection();
    viewer.REdit->setTextCursor(cursor);
    // The window must be active for the F3 and Ctrl+F shortcuts to reach it.
    QApplication::setActiveWindow(&viewer);
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    viewer.REdit->setFocus();
    QTest::keyClick(viewer.REdit, Qt::Key_F3);
    // With no selection left, the search starts from the top again and finds the row's first hit.
    QCOMPARE(viewer.REdit->textCursor().selectionStart(), hits.first());

    // Find (Ctrl+F) shows the dialog, which kept its text.
    QTest::keyClick(viewer.REdit, Qt::Key_F, Qt::ControlModifier);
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

    // Separators are skipped, so the list lines up with Undo, Cut, Copy, Paste and Select all.
    auto states = [&](QMenu* menu) {
        QList<bool> enabled;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                enabled << a->isEnabled();
        return enabled;
    };
    QMenu* popup = MenuOf(viewer, "PopupMenu");
    // Emitting the signal directly pops the context menu at a point inside the edit, without a
    // mouse event.
    auto contextMenu = [&] { Q_EMIT viewer.REdit->customContextMenuRequested(QPoint(5, 5)); };
    // Undo, Cut, Copy, Paste, Select all.
    OpenMenu(viewer, "KE");
    // Nothing is selected, the clipboard is empty and nothing has been typed, so only Select all
    // is enabled.
    QCOMPARE(states(MenuOf(viewer, "KE")), (QList<bool>{false, false, false, false, true}));
    contextMenu();
    QCOMPARE(states(popup), (QList<bool>{false, false, false, false, true}));
    popup->hide();

    // As a user copies: the menu opens on the selection, then Copy.
    Command(viewer, "KEA")->trigger();
    OpenMenu(viewer, "KE");
    Command(viewer, "KECP")->trigger();
    // Edit moves to the end, which drops the selection, so x is appended. That enables Undo,
    // disables Cut and Copy, and Paste stays on from the copied text.
    Edit(viewer, QStringLiteral("x"));
    OpenMenu(viewer, "KE");
    QCOMPARE(states(MenuOf(viewer, "KE")), (QList<bool>{true, false, false, true, true}));
    Command(viewer, "KEA")->trigger();
    contextMenu();
    // After Select all there is a selection as well as an undo step and clipboard text, so every
    // item is enabled.
    QCOMPARE(states(popup), (QList<bool>{true, true, true, true, true}));
    popup->hide();
    // The context menu's items run the Edit menu's commands, without
    // shortcuts of their own.
    QVERIFY(popup->actions().first()->shortcut().isEmpty());
    // The first item is Undo; it removes the typed x and leaves the text as it was loaded.
    popup->actions().first()->trigger();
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
    // The handler records the path it is asked to open and reports success, so no external program
    // starts.
    auto previous = DesktopOpener::SetHandler([&](const QString& file) {
        opened << file;
        return true;
    });
    RecordedMessages boxes;
    // Even a Cancel to the question about unsaved edits still hands the file on; the unsaved edits
    // are neither written nor lost.
    boxes.Answer(IdCancel);
    Command(viewer, "KFN")->trigger();
    DesktopOpener::SetHandler(previous);
    QVERIFY(viewer.isVisible());
    QCOMPARE(opened, QStringList{QString::fromStdString(path)});
    QCOMPARE(ReadFile(path), kDocument);
}

void FileEditTest::viewerStaysWhenNoEditorCanStart_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");    // the edits are in the file
    QTest::addColumn<bool>("editsShown"); // and in the viewer
    // The answer 0 is never used, because with nothing edited no question is asked.
    QTest::newRow("nothing unsaved") << false << 0 << false << false;
    QTest::newRow("saved") << true << IdSave << true << true;
    QTest::newRow("discarded: the file as it is") << true << IdDiscard << false << false;
    QTest::newRow("cancelled: the edits kept") << true << IdCancel << false << true;
}

// With nothing to open the file with, the viewer stays on show, whatever
// became of its edits, and says what would open it.
void FileEditTest::viewerStaysWhenNoEditorCanStart()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(bool, editsShown);
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile(path.c_str()));
    if (edited)
        Edit(viewer, QStringLiteral("73"));

    // A handler returning false stands for a desktop with no program for the file.
    auto previous = DesktopOpener::SetHandler([](const QString&) { return false; });
    RecordedMessages boxes;
    boxes.Answer(answer);
    Command(viewer, "KFN")->trigger();
    DesktopOpener::SetHandler(previous);
    QVERIFY(viewer.isVisible());
    QCOMPARE(ReadFile(path), written ? kDocument + "73" : kDocument);
    QCOMPARE(viewer.REdit->toPlainText().endsWith(QStringLiteral("73")), editsShown);
    // Both Save and Discard leave the document unmodified; only Cancel keeps the edits pending.
    QCOMPARE(viewer.REdit->document()->isModified(), answer == IdCancel);
    // An edited document shows the question before the error; otherwise the error is the only box.
    QCOMPARE(boxes.Count(), edited ? 2u : 1u);
    QCOMPARE(boxes.Boxes().back().kind, MbError);
    QVERIFY(boxes.Boxes().back().text.rfind("No program to open '" + path + "' was found", 0) == 0);
}

void FileEditTest::questionSpeaksTheViewersLanguage_data()
{
    QTest::addColumn<bool>("viewerEnglish");
    QTest::addColumn<bool>("boxesEnglish"); // what the main window speaks now
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    const QString english = QStringLiteral("Overwrite to the file (%1) ?");
    const QString japanese = QString::fromUtf8("ファイル (%1) に上書きしますか?");
    const QStringList englishButtons{"&Save", "&Discard", "Cancel"};
    const QStringList japaneseButtons{QString::fromUtf8("保存(&S)"), QString::fromUtf8("破棄(&D)"),
                                      QString::fromUtf8("キャンセル")};
    QTest::newRow("Japanese viewer, English since") << false << true << japanese << japaneseButtons;
    QTest::newRow("English viewer, Japanese since") << true << false << english << englishButtons;
    QTest::newRow("Japanese throughout") << false << false << japanese << japaneseButtons;
}

// A viewer keeps the language it was made in: its question speaks it in
// text and buttons alike, and each button does what it says.
void FileEditTest::questionSpeaksTheViewersLanguage()
{
    QFETCH(bool, viewerEnglish);
    QFETCH(bool, boxesEnglish);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    TempDir dir;
    const std::string path = dir / "JA1ABC.sum";
    WriteFile(path, kDocument);
    TFileEdit viewer(nullptr, viewerEnglish);
    // The language is switched after the viewer exists, so the row tests that the viewer's own
    // language wins.
    language.Set(boxesEnglish);
    QVERIFY(viewer.OpenFile(path.c_str()));
    Edit(viewer, QStringLiteral("73"));

    RecordedMessages boxes;
    boxes.Answer(IdSave);
    viewer.close();
    QCOMPARE(boxes.Count(), 1u);
    QCOMPARE(QString::fromStdString(boxes[0].utf8), text.arg(QString::fromStdString(path)));
    QStringList shown;
    for (const std::string& caption : boxes[0].buttons)
        shown << QString::fromStdString(caption);
    QCOMPARE(shown, buttons);
    // The recorded box keeps the language it was asked in, and this must be the viewer's.
    QCOMPARE(boxes[0].english, viewerEnglish);
    // Save wrote the file.
    QCOMPARE(ReadFile(path), kDocument + "73");

    // The real box shows those captions on the buttons that answer so.
    MessageBoxRequest request{MbSaveDiscardCancel, viewerEnglish, "VELKORA", boxes[0].utf8, boxes[0].buttons};
    auto box = QtMessageBoxes::Make(request, nullptr);
    QCOMPARE(box->button(QMessageBox::Save)->text(), buttons[0]);
    QCOMPARE(box->button(QMessageBox::Discard)->text(), buttons[1]);
    QCOMPARE(box->button(QMessageBox::Cancel)->text(), buttons[2]);
    // Save is the default button, so Enter answers with Save.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Save));
}

void FileEditTest::languageIsFixedWhenTheViewerIsMade()
{
    // Both viewers live side by side in one process, which shows the language belongs to each
    // viewer.
    TFileEdit japanese(nullptr, false);
    TFileEdit english(nullptr, true);
    QCOMPARE(MenuOf(japanese, "KF")->title(), QString::fromUtf8("ファイル(&F)"));
    QCOMPARE(Command(japanese, "KSN")->text(), QString::fromUtf8("次を検索(&N)"));
    QCOMPARE(MenuOf(english, "KF")->title(), QStringLiteral("&File"));
    QCOMPARE(Command(english, "KEC")->text(), QStringLiteral("Cu&T"));
}

void FileEditTest::findSaysWhenItWrapsOrFindsNothingAndKeepsTheHitInView()
{
    TempDir dir;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line " + std::to_string(i) + (i == 40 ? " KIRPA" : "") + "\r\n";
    WriteFile(dir / "JA1ABC.txt", text);
    TFileEdit viewer(nullptr, true);
    QVERIFY(viewer.OpenFile((dir / "JA1ABC.txt").c_str()));
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // The find dialog right over the text, as it first comes up.
    Command(viewer, "KSS")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.FindDialog));
    // The dialog is placed over the top-left corner of the text, where it would cover a hit
    // scrolled to the top.
    viewer.FindDialog->move(viewer.REdit->mapToGlobal(QPoint(0, 0)));
    viewer.FindDialog->EditFind->setText(QStringLiteral("KIRPA"));

    Command(viewer, "KSN")->trigger();
    QCOMPARE(viewer.REdit->textCursor().selectedText(), QStringLiteral("KIRPA"));
    QVERIFY(viewer.FindDialog->Note->isHidden());
    // cursorRect is in viewport coordinates, so it is mapped to global ones to compare it with the
    // dialog's frame.
    const QRect hit(viewer.REdit->viewport()->mapToGlobal(viewer.REdit->cursorRect().topLeft()),
                    viewer.REdit->cursorRect().size());
    // The hit must not lie under the dialog once it has been brought into view.
    QVERIFY(!viewer.FindDialog->frameGeometry().intersects(hit));

    // The one hit again, from the top.
    Command(viewer, "KSN")->trigger();
    QCOMPARE(viewer.REdit->textCursor().selectedText(), QStringLiteral("KIRPA"));
    QCOMPARE(viewer.FindDialog->Note->text(), QStringLiteral("Went on from the top."));

    viewer.FindDialog->EditFind->setText(QStringLiteral("JA9"));
    // Changing the search text hides the earlier note.
    QVERIFY(viewer.FindDialog->Note->isHidden());
    Command(viewer, "KSN")->trigger();
    QCOMPARE(viewer.FindDialog->Note->text(), QStringLiteral("\"JA9\" was not found."));
    QVERIFY(viewer.FindDialog->Note->isVisible());
    // The selection stays where it was.
    QCOMPARE(viewer.REdit->textCursor().selectedText(), QStringLiteral("KIRPA"));
}

// QTEST_MAIN creates the application and runs each slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FileEditTest)
#include "FileEditTest.moc"
