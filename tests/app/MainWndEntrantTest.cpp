// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as an entrant meets it: edits in the viewers are never
// dropped without a question, the score stays in view, the keyboard
// reaches every correction, the load dialog shows the user's files, and
// the setup is kept as soon as it is confirmed.
#include "EditMultiDriver.h"
#include "MainWndFixture.h"
#include "app/Cp932Edge.h"
#include "app/DesktopOpener.h"
#include "app/LogFilters.h"
#include "app/QsoGridModel.h"
#include "app/StatusPane.h"
#include "app/TDocumentWnd.h"
#include "app/TFileEdit.h"
#include "app/TOptDlgBox.h"
#include "util/Globals.h"
#include "app/MessageBoxes.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

// The ways a viewer of the run on show can go.
enum ViewerWay { ViewAgain, CloseProgram, LoadAnother };

// True when `pattern` (a filter's "(...)" part, as the dialog gets it)
// takes the file name `name`.
bool FilterTakes(const QString& filter, const QString& name)
{
    const QString patterns = filter.section(QLatin1Char('('), -1).chopped(1);
    for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
        if (re.match(name).hasMatch())
            return true;
    }
    return false;
}

} // namespace

class MainWndEntrantTest : public QObject {
    Q_OBJECT
private slots:
    void viewerEditsAreAskedForOnEveryWayOut_data();
    void viewerEditsAreAskedForOnEveryWayOut();
    void loadDialogShowsEveryLogAndRemembersTheFilter();
    void scoreLineSplitterAndColumnsFollowTheWindow();
    void keyboardReachesTheCorrection();
    void setupIsKeptWhenConfirmed();
    void firstLoadSaysTheCallSignIsNeeded();
    void missingTextEditorIsReported();
    void runDecidedMultiplierIsExplainedNotOffered();
    void quitAndAbout();
    void folderAdviceIsTheDesktops();
    void qtsOwnDialogsSpeakTheWindowsLanguage();
};

void MainWndEntrantTest::viewerEditsAreAskedForOnEveryWayOut_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("answer");
    for (const auto& [way, name] : {std::pair{ViewAgain, "view again"}, std::pair{CloseProgram, "close the program"},
                                    std::pair{LoadAnother, "load another log"}}) {
        QTest::addRow("%s, yes", name) << int(way) << IdYes;
        QTest::addRow("%s, no", name) << int(way) << IdNo;
        QTest::addRow("%s, cancel", name) << int(way) << IdCancel;
    }
}

void MainWndEntrantTest::viewerEditsAreAskedForOnEveryWayOut()
{
    QFETCH(int, way);
    QFETCH(int, answer);
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample);
    const std::string summary = f.dir / "JA1ZZZ.sum";
    const std::string saved = ReadFile(summary);
    QPointer<TFileEdit> viewer(w.SummaryEdit);
    QVERIFY(viewer);
    viewer->REdit->appendPlainText(QStringLiteral("my remark"));
    f.boxes.Clear();
    f.boxes.Answer(answer);

    bool closed = false;
    switch (way) {
    case ViewAgain: Command(w, "KVS")->trigger(); break;
    case CloseProgram: closed = w.close(); break;
    case LoadAnother: f.Load(kSample); break;
    }

    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbSaveDiscardCancel);
    QCOMPARE(f.boxes[0].text, "Overwrite to the file (" + summary + ") ?");
    if (answer == IdCancel) {
        // Everything stays: the viewer with its edits, the program, the run.
        QVERIFY(viewer);
        QCOMPARE(w.SummaryEdit, viewer.data());
        QVERIFY(viewer->REdit->toPlainText().endsWith(QStringLiteral("my remark")));
        QVERIFY(!closed);
        QCOMPARE(ReadFile(summary), saved);
        QVERIFY(std::filesystem::exists(f.dir / "KIRPA.$$$"));
        return;
    }
    QVERIFY(viewer.isNull());
    const bool kept = ReadFile(summary).find("my remark") != std::string::npos;
    // A new run writes the document anew, whatever was saved into it.
    QCOMPARE(kept, answer == IdYes && way != LoadAnother);
    if (way == CloseProgram)
        QVERIFY(closed);
    if (way != CloseProgram) {
        // A fresh viewer shows the file as it is now.
        QVERIFY(w.SummaryEdit != nullptr);
        QCOMPARE(w.SummaryEdit->REdit->toPlainText().contains(QStringLiteral("my remark")), kept);
    }
}

void MainWndEntrantTest::loadDialogShowsEveryLogAndRemembersTheFilter()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample, LogFilters::kAdif);
    QCOMPARE(f.asked.size(), size_t(1));
    const QStringList filters = f.asked[0].filters;
    // "All logs" first and chosen by default, "All files" last.
    QCOMPARE(f.asked[0].filterIndex, int(LogFilters::kAllLogs));
    QCOMPARE(filters.size(), 6);
    QVERIFY(filters.first().startsWith(QStringLiteral("All logs")));
    QVERIFY(filters.last().startsWith(QStringLiteral("All files")));
    struct Case {
        int filter;
        const char* name;
        bool shown;
    };
    const Case cases[] = {
        {LogFilters::kAllLogs, "aug.lgd", true},    {LogFilters::kAllLogs, "export.ADIF", true},
        {LogFilters::kAllLogs, "HAMLOG.DBS", true}, {LogFilters::kAllLogs, "notes.txt", false},
        {LogFilters::kAdif, "export.adif", true},   {LogFilters::kAdif, "export.ADIF", true},
        {LogFilters::kAdif, "export.Adi", true},    {LogFilters::kAdif, "aug.lgd", false},
        {LogFilters::kTarno, "AUG.LGD", true},      {LogFilters::kAllFiles, "notes.txt", true},
    };
    for (const Case& c : cases)
        QVERIFY2(FilterTakes(filters[c.filter - 1], QString::fromLatin1(c.name)) == c.shown, c.name);

    // The filter the user left is offered next time, and kept in the file.
    f.Load(kSample, LogFilters::kAdif);
    QCOMPARE(f.asked.size(), size_t(2));
    QCOMPARE(f.asked[1].filterIndex, int(LogFilters::kAdif));
    f.boxes.AnswerAlways(IdNo);
    QVERIFY(w.close());
    QVERIFY(ReadFile(f.dir / "VELKORA.ini").find("Index=3\r\n") != std::string::npos);
}

void MainWndEntrantTest::scoreLineSplitterAndColumnsFollowTheWindow()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    QCOMPARE(w.ScoreLine->text(), QStringLiteral("No log loaded"));
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);
    QVERIFY(w.ScoreLine->isVisible());
    QVERIFY(w.ScoreLine->text().startsWith(QStringLiteral("20 QSOs   Points 20 x Multipliers ")));
    QVERIFY(w.ScoreLine->text().endsWith(QStringLiteral("   Unknown DXCC entities 1")));
    f.Load(kSample);
    QVERIFY(w.ScoreLine->text().startsWith(QStringLiteral("26 QSOs   Points 30 x Multipliers 28 = Score 840")));

    // The divider moves; the pane keeps its height when the window grows.
    // (Without the documents, which a small screen docks below the pane.)
    w.DocumentWnd->close();
    const int paneBefore = w.Memo->height();
    w.Splitter->setSizes({100, 200});
    QTRY_VERIFY(w.Memo->height() > paneBefore);
    const int pane = w.Memo->height();
    const int gridBefore = w.Grid->height();
    w.resize(w.width() + 300, w.height() + 200);
    QTRY_VERIFY(w.Grid->height() > gridBefore);
    QCOMPARE(w.Memo->height(), pane);
    // The columns share the new width in the design's proportions.
    QTRY_COMPARE(w.Grid->horizontalHeader()->length(), w.Grid->viewport()->width());
    QVERIFY(w.Grid->columnWidth(QsoColumn::Call) > QsoGridModel::kColumnWidths[QsoColumn::Call]);
    QVERIFY(w.Grid->columnWidth(QsoColumn::Call) > 2 * w.Grid->columnWidth(0));
}

void MainWndEntrantTest::keyboardReachesTheCorrection()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);
    w.activateWindow();
    w.Grid->setFocus();
    QTRY_VERIFY(w.Grid->hasFocus());

    // Enter and F2 on a row open its correction.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        w.Grid->selectRow(2);
        QString shown;
        WhenEditMulti([&](EditMulti& d) {
            shown = d.shown->text();
            d.dialog->reject();
        });
        QTest::keyClick(w.Grid, key);
        QVERIFY2(shown.contains(QStringLiteral("K1ABC")), qPrintable(shown));
    }

    // Tab goes on to the status pane; the chosen row stays marked.
    QApplication::setActiveWindow(&w);
    w.Grid->setFocus();
    QTRY_VERIFY(w.Grid->hasFocus());
    QTest::keyClick(w.Grid, Qt::Key_Tab);
    QTRY_VERIFY(w.Memo->hasFocus());
    const QPalette colours = w.Grid->palette();
    QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
             colours.color(QPalette::Active, QPalette::Highlight));

    // There the arrows move through the lines, a warning line chooses its
    // QSO, and Enter opens its correction.
    w.Memo->moveCursor(QTextCursor::Start);
    QTest::keyClick(w.Memo, Qt::Key_Down);
    QVERIFY(!w.LineSelected); // the summary line names no QSO
    QTest::keyClick(w.Memo, Qt::Key_Up);
    QVERIFY(w.LineSelected);
    QCOMPARE(w.SelectedRecord(), 11);
    WhenEditMulti([](EditMulti& d) {
        d.multi->setText(QStringLiteral("VE"));
        d.dialog->accept();
    });
    QTest::keyClick(w.Memo, Qt::Key_Return);
    QCOMPARE(w.GridModel->index(11, QsoColumn::Multi).data().toString(), QStringLiteral("VE"));
}

void MainWndEntrantTest::setupIsKeptWhenConfirmed()
{
    MainWndFixture f;
    WhenModal([](QWidget* modal) {
        Child<QLineEdit>(modal, "EditName")->setText(QStringLiteral("Taro"));
        static_cast<QDialog*>(modal)->accept();
    });
    Command(*f.window, "KFS")->trigger();
    // Written now, before any exit: a killed program keeps it.
    QVERIFY(ReadFile(f.dir / "VELKORA.ini").find("Name=Taro\r\n") != std::string::npos);
    const std::string before = ReadFile(f.dir / "VELKORA.ini");
    RejectModal();
    Command(*f.window, "KFS")->trigger();
    QCOMPARE(ReadFile(f.dir / "VELKORA.ini"), before);
}

void MainWndEntrantTest::firstLoadSaysTheCallSignIsNeeded()
{
    MainWndFixture f("[Language]\r\nEnglish=1\r\n");
    // A log named on the command line waits for the call sign as well.
    RejectModal();
    f.window->LoadChosenLog(kSample);
    QCOMPARE(f.window->Totalizer.LoadedLog()[0], '\0');
    QVERIFY(!std::filesystem::exists(f.dir / ".sum"));
    bool noteShown = false;
    bool stayedOpen = false;
    WhenModal([&](QWidget* modal) {
        auto* note = Child<QLabel>(modal, "CallNote");
        QVERIFY(note);
        noteShown = note->isVisible() && note->text().contains(QStringLiteral("call sign is needed"));
        // OK without a call: the dialog stays and says why.
        QTest::mouseClick(Child<QPushButton>(modal, "OKBtn"), Qt::LeftButton);
        stayedOpen = modal->isVisible();
        QCOMPARE(modal->focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(modal, "EditCall")));
        Child<QLineEdit>(modal, "EditCall")->setText(QStringLiteral("ja1xyz"));
        QTest::mouseClick(Child<QPushButton>(modal, "OKBtn"), Qt::LeftButton);
    });
    f.Load(kSample);
    QVERIFY(noteShown);
    QVERIFY(stayedOpen);
    QCOMPARE(f.asked.size(), size_t(1));
    QCOMPARE(f.window->Settings.Entrant.Call, std::string("JA1XYZ"));

    // The setup command itself does not insist.
    bool noteHidden = false;
    WhenModal([&](QWidget* modal) {
        noteHidden = !Child<QLabel>(modal, "CallNote")->isVisible();
        static_cast<QDialog*>(modal)->reject();
    });
    Command(*f.window, "KFS")->trigger();
    QVERIFY(noteHidden);
}

void MainWndEntrantTest::missingTextEditorIsReported()
{
    MainWndFixture f;
    f.Load(kSample);
    auto previous = DesktopOpener::SetHandler([](const QString&) { return false; });
    f.boxes.Clear();
    TFileEdit* viewer = f.window->SummaryEdit;
    viewer->findChild<QAction*>(QStringLiteral("KFN"))->trigger();
    DesktopOpener::SetHandler(previous);
    // The viewer stays: nothing else would show the document.
    QVERIFY(f.window->DocumentWnd->Holds(viewer) && viewer->isVisible());
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbError);
    QVERIFY(f.boxes[0].text.find("No program to open '" + std::string(f.dir / "JA1ZZZ.sum") + "'") == 0);
    QVERIFY(f.boxes[0].text.find("xdg-utils") != std::string::npos);
}

void MainWndEntrantTest::runDecidedMultiplierIsExplainedNotOffered()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "marks.lgd";
    // QSO 2 says NOF in its remark; QSO 3 is JA1AAA again on the same day.
    WriteLog(log, {{"JA1AAA", 801, 6}, {"K1ABC", 801, 6}, {"JA1AAA", 801, 6}});
    {
        CLogFile file;
        QVERIFY(file.OpenLog(log.c_str(), true));
        QSOREC r{};
        file.ReadRecord(1, r);
        std::snprintf(r.rem, sizeof r.rem, "NOF");
        QVERIFY(file.WriteRecord(1, r));
        QVERIFY(file.CloseLog());
    }
    f.Load(log);
    const std::string before = ReadFile(log);
    struct Case {
        int row;
        const char* mark;
    };
    for (const Case& c : {Case{1, "*NOF*"}, Case{2, "*DUP*"}}) {
        QCOMPARE(w.GridModel->index(c.row, QsoColumn::Multi).data().toString(), QString::fromLatin1(c.mark));
        QString note;
        bool locked = false;
        WhenEditMulti([&](EditMulti& d) {
            note = d.runNote->isVisible() ? d.runNote->text() : QString();
            locked = !d.ok->isEnabled() && d.multi->isReadOnly();
            QTest::keyClick(d.dialog, Qt::Key_Escape);
        });
        w.SelectQso(c.row);
        w.GridDblClick();
        QVERIFY2(note.startsWith(QString::fromLatin1(c.mark)), qPrintable(note));
        QVERIFY(note.contains(QStringLiteral("Every run marks this QSO again")));
        QVERIFY(locked);
    }
    QCOMPARE(ReadFile(log), before);
    // Any other QSO is corrected as before.
    WhenEditMulti([](EditMulti& d) {
        QVERIFY(d.runNote->isHidden());
        QVERIFY(d.ok->isEnabled());
        d.dialog->reject();
    });
    w.SelectQso(0);
    w.GridDblClick();
}

void MainWndEntrantTest::quitAndAbout()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    Command(w, "KHA")->trigger();
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbInfo);
    QVERIFY(f.boxes[0].text.rfind(std::string("VELKORA ") + VELKORA_VERSION + "\r\n", 0) == 0);
    QVERIFY(f.boxes[0].text.find("GPL-3.0-or-later") != std::string::npos);
    QCOMPARE(Command(w, "KFX")->shortcut(), QKeySequence(QKeySequence::Quit));
    Command(w, "KFX")->trigger();
    QVERIFY(!w.isVisible());
}

void MainWndEntrantTest::folderAdviceIsTheDesktops()
{
    MainWndFixture f;
    for (bool english : {true, false}) {
        SetMessageLanguage(english);
        f.boxes.Clear();
        ShowMessages({Message::FolderRefused("/srv/logs", 0)});
        QCOMPARE(f.boxes.Count(), 1u);
        const QString text = Cp932Edge::ToQt(f.boxes[0].text.c_str());
        QVERIFY2(!text.contains(QStringLiteral("velkora-cli")), qPrintable(text));
        QVERIFY2(text.contains(english ? QStringLiteral("copy the log there and load it from there")
                                       : QString::fromUtf8("書き込めるフォルダにログをコピーし")),
                 qPrintable(text));
    }
}

void MainWndEntrantTest::qtsOwnDialogsSpeakTheWindowsLanguage()
{
    MainWndFixture f("[Language]\r\nEnglish=0\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    // The file dialog's own label, as Qt's Japanese translation has it.
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    QVERIFY2(lookIn != QStringLiteral("Look in:") && !lookIn.isEmpty(), qPrintable(lookIn));
    f.window->Settings.Interface = Language::English;
    f.window->ApplyLanguage();
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

QTEST_MAIN(MainWndEntrantTest)
#include "MainWndEntrantTest.moc"
