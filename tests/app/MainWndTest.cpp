// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user drives it: loading, the grid, the
// status pane, the correction, the menus, setup and shut-down.
#include "EditMultiDriver.h"
#include "MainWndFixture.h"
#include "app/QsoGridModel.h"
#include "app/RadioGroup.h"
#include "app/StatusPane.h"
#include "app/TFileEdit.h"
#include "app/TOptDlgBox.h"
#include "app/TQSODlgBox.h"
#include "util/Globals.h"

#include "VelkoraVersion.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextBlock>
#include <QtTest>

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";
const char kUnknownWarning[] =
    "There are unknown DXCC entities.\r\nDouble click on [DXCC Unknown] in the status window, and then edit the multi.";

QString Cell(const TMainWnd& w, int row, int col)
{
    return w.GridModel->index(row, col).data().toString();
}

// Clicks (or double-clicks) line `line` of the status pane.
void ClickStatusLine(TMainWnd& w, int line, bool twice = false)
{
    // Each status-pane line is one text block, so the block number equals the line number. Moving
    // one character right puts the cursor inside the line's text rather than at its left edge, and
    // the click lands at the centre of that cursor's rectangle.
    QTextCursor cursor(w.Memo->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right);
    const QPoint at = w.Memo->cursorRect(cursor).center();
    // A double click begins with a click, as the user's does.
    QTest::mouseClick(w.Memo->viewport(), Qt::LeftButton, {}, at);
    // With twice set, the pane first receives a single click and then the double click, so a
    // handler that reacts to the first click has already run when the double click arrives.
    if (twice)
        QTest::mouseDClick(w.Memo->viewport(), Qt::LeftButton, {}, at);
}

void DoubleClickGridRow(TMainWnd& w, int row)
{
    // The Call column cell of the row is clicked and then double-clicked at its centre, so the row
    // must be in view. The tests scroll to the top before clicking a low row.
    const QRect cell = w.Grid->visualRect(w.GridModel->index(row, QsoColumn::Call));
    QTest::mouseClick(w.Grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.Grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The multiplier field of record `n` of a log file: its text and whether
// it carries the edit mark.
std::pair<std::string, bool> MultiOf(const std::string& path, int n)
{
    CLogFile log;
    if (!log.OpenLog(path.c_str(), false))
        return {"(cannot open)", false};
    // The record is zero-initialised, so a read that fills nothing gives an empty text without the
    // mark.
    QSOREC r{};
    log.ReadRecord(n, r);
    log.CloseLog();
    const size_t len = strnlen(r.opt1, sizeof r.opt1);
    // The edit mark is the byte right after the text's terminating NUL, and the length check keeps
    // that look inside opt1. For example, "VE" gives len 2, so opt1[3] must be 1 for the mark to
    // count.
    return {std::string(r.opt1, len), len + 1 < sizeof r.opt1 && r.opt1[len + 1] == 1};
}

} // namespace

class MainWndTest : public QObject {
    Q_OBJECT
private slots:
    void loadsTheSampleIntoTheGridAndOpensTheDocuments();
    void gridKeepsEightRowsBelowTheHeading();
    void fileAndViewMenusFollowTheRun();
    void warningLineLeadsToItsQsoAndItsCorrection();
    void correctionChangesNothingWhenCancelledOrUnchanged();
    void correctionOfAReadOnlyLogChangesNothing();
    void correctionRefusesWhatCp932CannotHold();
    void failedLoadKeepsTheLogTheGridShows();
    void loadAsksForTheCallSignFirst();
    void foreignLogOfAnyCaseInANonAsciiFolder();
    void loadDialogOffersTheTextEncoding();
    void setupRoundTripThroughTheSettingsFile();
    void setupAfterALoadOffersToTotalizeAgain_data();
    void setupAfterALoadOffersToTotalizeAgain();
    void closingAsksForViewerEditsAndDeletesTheWorkingLog();
    void readOnlySettingsFileIsReportedOnceOnClosing();
};

void MainWndTest::loadsTheSampleIntoTheGridAndOpensTheDocuments()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("VELKORA Ver " VELKORA_VERSION));
    QCOMPARE(MenuOf(w, "KF")->title(), QStringLiteral("&File"));
    // The file dialog opened at filter 1 of six, yet FilterIndex ends as 2, so the index chosen in
    // the dialog is the one that is kept.
    f.Load(kSample, 2);

    QCOMPARE(f.asked.size(), size_t(1));
    QCOMPARE(f.asked[0].filterIndex, 1);
    QCOMPARE(f.asked[0].filters.size(), 6);
    QVERIFY(f.asked[0].filters[2].startsWith(QStringLiteral("ADIF files(adi, adif, adx) (")));
    QCOMPARE(w.Settings.FilterIndex, 2);
    // The remembered folder keeps its trailing slash.
    QCOMPARE(QString::fromLatin1(w.Settings.LogFolder.c_str()),
             QString::fromStdString(std::string(VELKORA_SOURCE_DIR) + "/data/"));
    QCOMPARE(w.windowTitle(), QString::fromStdString("VELKORA Ver " VELKORA_VERSION " [" + kSample + "]"));
    QVERIFY(f.boxes.Empty());

    // 26 contest QSOs; the first one, 1 August 09:05 Japan time, is
    // 00:05 UTC.
    QCOMPARE(w.GridModel->rowCount(), 26);
    // Nine columns of the first row are compared one by one. Column 8 is the one headed "Point".
    const QStringList first = {"1", "26/08/01", "0005", "7", "JA3CCC", "595009", "595020", "JA3", "1"};
    for (int c = 0; c < 9; ++c)
        QCOMPARE(Cell(w, 0, c), first[c]);
    QCOMPARE(w.GridModel->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Point"));
    // The pane's total line is the product of its two factors: 30 x 28 = 840.
    QVERIFY(w.Memo->toPlainText().contains(QStringLiteral("Total\t30 x 28 = 840\n")));
    QVERIFY(w.Memo->toPlainText().startsWith(QStringLiteral("4    8/01 0200Z   144 JA1ABC")));

    // No unknown entity: the three documents open, the summary sheet last.
    QVERIFY(w.AnalysisEdit && w.LogSheetEdit && w.SummaryEdit);
    QVERIFY(w.SummaryEdit->isVisible());
    QCOMPARE(QString::fromStdString(w.SummaryEdit->FilePath()), QString::fromStdString(f.dir / "JA1ZZZ.sum"));
    QVERIFY(w.SummaryEdit->REdit->toPlainText().contains(QStringLiteral("JA1ZZZ")));
}

void MainWndTest::gridKeepsEightRowsBelowTheHeading()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    // Before any load: ten rows with the heading, numbered, empty.
    QCOMPARE(w.GridModel->rowCount(), 9);
    QCOMPARE(Cell(w, 8, 0), QStringLiteral("9"));
    QCOMPARE(Cell(w, 8, 4), QString());

    WriteLog(f.dir / "three.lgd", {{"JA1AAA", 805, 12}, {"JA2BBB", 805, 6}, {"JA3CCC", 806, 4}});
    f.Load(f.dir / "three.lgd");
    // With three QSOs the grid shows eight numbered rows. Rows 3 to 7 hold only their number, and
    // row 7 is numbered "8".
    QCOMPARE(w.GridModel->rowCount(), 8);
    QCOMPARE(Cell(w, 0, 1), QStringLiteral("26/08/05"));
    QCOMPARE(Cell(w, 0, 3), QStringLiteral("144"));
    QCOMPARE(Cell(w, 2, 4), QStringLiteral("JA3CCC"));
    QCOMPARE(Cell(w, 7, 0), QStringLiteral("8"));
    for (int c = 1; c < 9; ++c)
        QCOMPARE(Cell(w, 3, c), QString());

    // A double click on a row without a QSO, or with no log, opens nothing.
    // The look for a dialog may outlast a fixed wait on a slow machine, so
    // the test waits for its answer, which it shares rather than lends.
    auto opened = std::make_shared<std::optional<bool>>();
    // The callback sees nullptr when no modal dialog appears, so opened ends holding false.
    WhenModal([opened](QWidget* modal) { *opened = modal != nullptr; }, 20);
    DoubleClickGridRow(w, 5);
    QTRY_VERIFY(opened->has_value());
    QVERIFY(!**opened);
}

void MainWndTest::fileAndViewMenusFollowTheRun()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    // Both menus are opened before their items are read, because the items' enabled states are
    // checked only after a menu has been opened. The order is Setup, Load and Re-totalize of File,
    // then the three viewers of View.
    auto states = [&] {
        OpenMenu(w, "KF");
        OpenMenu(w, "KV");
        QList<bool> enabled;
        for (const char* code : {"KFS", "KFL", "KFR", "KVL", "KVS", "KVA"})
            enabled.append(Command(w, code)->isEnabled());
        return enabled;
    };
    // Before a load only Setup and Load are enabled.
    QCOMPARE(states(), (QList<bool>{true, true, false, false, false, false}));
    f.Load(kSample);
    // After a load the three viewers are enabled. Re-totalize stays disabled until a correction is
    // written.
    QCOMPARE(states(), (QList<bool>{true, true, false, true, true, true}));
    // A document deleted meanwhile disables its item.
    std::filesystem::remove(f.dir / "JA1ZZZ.sum");
    // Only the fifth item, the summary viewer, follows the deleted file.
    QCOMPARE(states(), (QList<bool>{true, true, false, true, false, true}));

    // Viewing a document twice replaces the viewer; its edits go only when
    // the user says so.
    Command(w, "KVL")->trigger();
    TFileEdit* first = w.LogSheetEdit;
    QVERIFY(first != nullptr);
    QPointer<TFileEdit> watch(first);
    // The appended text makes the viewer differ from its file, so replacing it must ask one
    // Save/Discard/Cancel question.
    first->REdit->appendPlainText(QStringLiteral("edit"));
    f.boxes.Answer(IdNo);
    Command(w, "KVL")->trigger();
    // Answering No discards the text. The old viewer is destroyed, and the new one shows the file
    // without the edit.
    QVERIFY(watch.isNull());
    QVERIFY(!w.LogSheetEdit->REdit->toPlainText().contains(QStringLiteral("edit")));
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbSaveDiscardCancel);
}

void MainWndTest::warningLineLeadsToItsQsoAndItsCorrection()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);

    // The run ends with the warning instead of the documents.
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbWarning);
    QCOMPARE(f.boxes[0].title, std::string("Warning"));
    QCOMPARE(f.boxes[0].text, std::string(kUnknownWarning));
    QVERIFY(!w.SummaryEdit);
    // The first unknown entity moved the grid to its QSO.
    QCOMPARE(w.SelectedRecord(), 11);
    QCOMPARE(w.Memo->document()->findBlockByNumber(0).text().left(3), QStringLiteral("12 "));

    // Clicking the summary line selects nothing, and its double click
    // opens nothing.
    w.Grid->verticalScrollBar()->setValue(0);
    // With row 0 selected and in view, the later asserts show that a click on the summary line
    // moves nothing.
    w.Grid->selectRow(0);
    ClickStatusLine(w, 1);
    QVERIFY(!w.LineSelected);
    ClickStatusLine(w, 1, true);
    QCOMPARE(w.SelectedRecord(), 0);

    // Clicking the warning line of QSO 12 selects it and, as it was out of
    // view, makes it the top row.
    ClickStatusLine(w, 0);
    QVERIFY(w.LineSelected);
    QCOMPARE(w.SelectedRecord(), 11);
    QCOMPARE(w.TopRecord(), 11);

    // Its double click opens the correction for that QSO.
    QString shown;
    WhenEditMulti([&](EditMulti& d) {
        shown = d.shown->text();
        QCOMPARE(d.multi->text(), QString());
        // The multiplier is typed in lower case and the continent with a trailing blank, and
        // Return accepts the dialog. The grid and the log file then hold "VE" in upper case.
        d.multi->setText(QStringLiteral("ve"));
        d.continent->setEditText(QStringLiteral("na "));
        QTest::keyClick(d.multi, Qt::Key_Return);
    });
    ClickStatusLine(w, 0, true);
    QCOMPARE(shown, QStringLiteral("14  8/07 0300 Q1ABC 595031"));
    QCOMPARE(Cell(w, 11, 7), QStringLiteral("VE"));
    // The correction reaches the log file itself, with the edit mark set.
    QCOMPARE(MultiOf(log, 11), std::make_pair(std::string("VE"), true));
    OpenMenu(w, "KF");
    // A written correction enables Re-totalize.
    QVERIFY(Command(w, "KFR")->isEnabled());

    // Correcting K1ABC changes both of its QSOs, in both logs.
    WhenEditMulti([&](EditMulti& d) {
        d.multi->setText(QStringLiteral("W"));
        d.dialog->accept();
    });
    w.Grid->scrollToTop();
    // K1ABC's QSOs are rows 2 and 9, and one correction updates both rows and both records.
    DoubleClickGridRow(w, 2);
    QCOMPARE(Cell(w, 2, 7), QStringLiteral("W"));
    QCOMPARE(Cell(w, 9, 7), QStringLiteral("W"));
    QCOMPARE(MultiOf(log, 2), std::make_pair(std::string("W"), true));
    QCOMPARE(MultiOf(log, 9), std::make_pair(std::string("W"), true));

    // Re-totalize counts the corrections: no unknown entity is left, the
    // documents open, and the command is disabled again.
    f.boxes.Clear();
    Command(w, "KFR")->trigger();
    QVERIFY(f.boxes.Empty());
    QVERIFY(w.SummaryEdit != nullptr);
    QCOMPARE(Cell(w, 2, 7), QStringLiteral("W"));
    QCOMPARE(Cell(w, 11, 7), QStringLiteral("VE"));
    OpenMenu(w, "KF");
    // After Re-totalize there is nothing left to count again, so the command is disabled.
    QVERIFY(!Command(w, "KFR")->isEnabled());
}

void MainWndTest::correctionChangesNothingWhenCancelledOrUnchanged()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);
    const std::string before = ReadFile(log);

    w.Grid->scrollToTop();
    WhenEditMulti([](EditMulti& d) {
        d.multi->setText(QStringLiteral("DL"));
        // Escape cancels the dialog, so the DL typed before it is never written.
        QTest::keyClick(d.multi, Qt::Key_Escape);
    });
    DoubleClickGridRow(w, 2);
    // Only trailing blanks added: nothing to write.
    WhenEditMulti([](EditMulti& d) {
        // Trailing blanks are ignored when the old and new texts are compared, so accepting writes
        // nothing.
        d.multi->setText(d.multi->text() + QStringLiteral("  "));
        d.dialog->accept();
    });
    DoubleClickGridRow(w, 2);

    QCOMPARE(ReadFile(log), before);
    // Since nothing was written, Re-totalize stays unavailable, and the grid still shows the
    // original K.
    QVERIFY(!w.Totalizer.CanRetotalize());
    QCOMPARE(Cell(w, 2, 7), QStringLiteral("K"));
}

void MainWndTest::correctionOfAReadOnlyLogChangesNothing()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    // The file is made read-only after it is written but before it is loaded, so only the
    // correction meets the read-only file.
    chmod(log.c_str(), 0444);
    f.Load(log);
    f.boxes.Clear();
    const std::string before = ReadFile(log);

    WhenEditMulti([](EditMulti& d) {
        d.multi->setText(QStringLiteral("VE"));
        d.dialog->accept();
    });
    ClickStatusLine(w, 0, true);
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbError);
    // The error box names the file in quotes. The file, the grid cell and the Re-totalize state
    // all stay as before.
    QCOMPARE(f.boxes[0].text, "'" + log + "' is read-only.");
    QCOMPARE(ReadFile(log), before);
    QCOMPARE(Cell(w, 11, 7), QString());
    QVERIFY(!w.Totalizer.CanRetotalize());
}

void MainWndTest::correctionRefusesWhatCp932CannotHold()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);
    f.boxes.Clear();
    bool stayed = false;
    WhenEditMulti([&](EditMulti& d) {
        // é cannot be held in CP932, so accepting is refused and the dialog stays open with the
        // text kept. A single error box names the character by its code point.
        d.continent->setEditText(QString::fromUtf8("Eé"));
        d.dialog->accept();
        stayed = d.dialog->isVisible();
        QCOMPARE(d.continent->currentText(), QString::fromUtf8("Eé"));
        // The second accept, with "eu", succeeds. The record stores "EU" in upper case, and the
        // multiplier column keeps K.
        d.continent->setEditText(QStringLiteral("eu"));
        d.dialog->accept();
    });
    w.SelectQso(2);
    w.GridDblClick();
    QVERIFY(stayed);
    QCOMPARE(f.boxes.Count(), 1u);
    QVERIFY(f.boxes[0].text.find("U+00E9") != std::string::npos);
    QCOMPARE(Cell(w, 2, 7), QStringLiteral("K"));
    CLogFile loaded;
    QVERIFY(loaded.OpenLog(log.c_str(), false));
    QSOREC r{};
    loaded.ReadRecord(2, r);
    QCOMPARE(std::string(r.opt2), std::string("EU"));
}

void MainWndTest::failedLoadKeepsTheLogTheGridShows()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);
    f.boxes.Clear();
    // The bad file lies in another folder, so the test can tell which folder is remembered.
    const std::string bad = f.dir / "other/notalog.lgd";
    std::filesystem::create_directory(f.dir / "other");
    WriteFile(bad, "this is not a log");
    f.Load(bad);

    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbError);
    // The dialog's folder is remembered all the same.
    QCOMPARE(f.window->Settings.LogFolder, f.dir / "other/");
    // The caption and the grid still show the first log.
    QCOMPARE(w.windowTitle(), QString::fromStdString("VELKORA Ver " VELKORA_VERSION " [" + log + "]"));
    QCOMPARE(Cell(w, 11, 4), QStringLiteral("Q1ABC"));
    // A correction still goes to the log the grid shows.
    WhenEditMulti([](EditMulti& d) {
        d.multi->setText(QStringLiteral("VE"));
        d.dialog->accept();
    });
    w.SelectQso(11);
    w.GridDblClick();
    QCOMPARE(MultiOf(log, 11), std::make_pair(std::string("VE"), true));
    // The failed file is left untouched, and the correction goes to the shown log.
    QCOMPARE(ReadFile(bad), std::string("this is not a log"));
}

void MainWndTest::loadAsksForTheCallSignFirst()
{
    MainWndFixture f("[Language]\r\nEnglish=1\r\n");
    TMainWnd& w = *f.window;
    // Left without a call sign: no file dialog.
    RejectModal();
    f.Load(kSample);
    QVERIFY(f.asked.empty());

    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TOptDlgBox*>(modal);
        QVERIFY(dialog != nullptr);
        // The call sign is typed in lower case and stored in upper case. The documents are then
        // named after the new call.
        Child<QLineEdit>(dialog, "EditCall")->setText(QStringLiteral("jr2xyz"));
        dialog->accept();
    });
    f.Load(kSample);
    QCOMPARE(w.Settings.Entrant.Call, std::string("JR2XYZ"));
    QCOMPARE(f.asked.size(), size_t(1));
    QVERIFY(w.SummaryEdit != nullptr);
    QCOMPARE(QString::fromStdString(w.SummaryEdit->FilePath()), QString::fromStdString(f.dir / "JR2XYZ.sum"));
}

void MainWndTest::foreignLogOfAnyCaseInANonAsciiFolder()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string folder = f.dir / "ログ";
    std::filesystem::create_directory(folder);
    // An upper-case extension inside a folder with a non-ASCII name is still read as ADIF.
    const std::string adif = folder + "/contest.ADI";
    WriteFile(adif, "<ADIF_VER:5>3.1.4 <EOH>\r\n"
                    "<CALL:6>JA1ABC <QSO_DATE:8>20260815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 "
                    "<RST_SENT:3>595 <STX:3>001 <RST_RCVD:3>595 <SRX:3>003 <EOR>\r\n"
                    "<CALL:5>Q1ABC <QSO_DATE:8>20260816 <TIME_ON:4>0100 <MODE:4>SSTV <BAND:2>2m "
                    "<RST_SENT:3>595 <STX:1>2 <RST_RCVD:3>575 <SRX:2>10 <EOR>\r\n");
    f.Load(adif, 2);
    // The converted log is what is loaded, shown and corrected.
    // The caption names the file the user chose, and its conversion.
    QCOMPARE(w.windowTitle(),
             QString::fromStdString("VELKORA Ver " VELKORA_VERSION " [" + adif + " (converted into VELKORA.LGD)]"));
    QCOMPARE(std::string(w.Totalizer.LoadedLog()), std::string(f.dir / "VELKORA.LGD"));
    QCOMPARE(Cell(w, 0, 4), QStringLiteral("JA1ABC"));
    // The sent report joins RST 595 and the serial 2, padded to three digits, into 595002.
    QCOMPARE(Cell(w, 1, 5), QStringLiteral("595002"));
    // The folder is kept as UTF-8 bytes, so it compares equal only when decoded as UTF-8.
    QCOMPARE(QString::fromUtf8(w.Settings.LogFolder.c_str()), QString::fromStdString(folder + "/"));
    QCOMPARE(f.boxes.Count(), 1u); // the unknown entity of Q1ABC
}

// The name ﾐｷ in CP932 is also a Cyrillic letter in UTF-8: decided from the
// file it stays as written; chosen in the dialog, UTF-8 holds.
void MainWndTest::loadDialogOffersTheTextEncoding()
{
    MainWndFixture f;
    const std::string adif = f.dir / "contest.adi";
    WriteFile(adif, "<CALL:6>JA1ABC <QSO_DATE:8>20260815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 "
                    "<RST_SENT:6>595001 <RST_RCVD:6>595003 <NAME:2>\xd0\xb7 <EOR>\r\n");
    const struct {
        int choice;
        const char* name; // CP932
    } cases[] = {{0, "\xd0\xb7"}, {2, "\x84\x78"}, {1, "\xd0\xb7"}};
    for (const auto& c : cases) {
        // asked is cleared for each case, so each load must show the dialog exactly once, with
        // three encodings offered.
        f.asked.clear();
        f.answerChoice = c.choice;
        f.Load(adif, 2);
        QCOMPARE(f.asked.size(), size_t(1));
        QCOMPARE(f.asked[0].choiceLabel, QStringLiteral("ADIF text encoding:"));
        QCOMPARE(f.asked[0].choices.size(), 3);
        CLogFile converted;
        // Each load overwrites the same converted log, VELKORA.LGD, and the first record of that
        // log is read for each case.
        QVERIFY(converted.OpenLog((f.dir / "VELKORA.LGD").c_str(), false));
        QSOREC record;
        QVERIFY(converted.ReadRecord(0, record));
        QCOMPARE(QByteArray(record.name), QByteArray(c.name));
        converted.CloseLog();
    }
}

void MainWndTest::setupRoundTripThroughTheSettingsFile()
{
    MainWndFixture f;
    // A raw pointer is kept because f.Start() later replaces f.window; after that point the new
    // window is read only through f.window.
    TMainWnd* w = f.window.get();
    // Cancel keeps the language, even after switching it in the dialog.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TOptDlgBox*>(modal);
        QVERIFY(dialog != nullptr);
        // In the dialog, item 0 of RGL is Japanese, and the dialog's own caption turns Japanese at
        // once. Rejecting restores English in the settings and in the menus.
        Child<RadioGroup>(dialog, "RGL")->Item(0)->click();
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8("セットアップ"));
        dialog->reject();
    });
    Command(*w, "KFS")->trigger();
    QCOMPARE(w->Settings.English(), true);
    QCOMPARE(MenuOf(*w, "KF")->title(), QStringLiteral("&File"));

    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TOptDlgBox*>(modal);
        QVERIFY(dialog != nullptr);
        Child<RadioGroup>(dialog, "RGL")->Item(0)->click();
        Child<QLineEdit>(dialog, "EditName")->setText(QString::fromUtf8("山田 太郎"));
        // Index 0 of CBTSize is stored as TSize=0.
        Child<QComboBox>(dialog, "CBTSize")->setCurrentIndex(0);
        dialog->accept();
    });
    Command(*w, "KFS")->trigger();
    // The menus follow at once; no question without a loaded log.
    QCOMPARE(w->Settings.English(), false);
    QCOMPARE(MenuOf(*w, "KF")->title(), QString::fromUtf8("ファイル(&F)"));
    QCOMPARE(Command(*w, "KFR")->text(), QString::fromUtf8("再集計(&R)"));
    QVERIFY(f.boxes.Empty());
    OpenMenu(*w, "KF");
    // No log is loaded, so Re-totalize stays disabled after the language switch.
    QVERIFY(!Command(*w, "KFR")->isEnabled());

    // Closing writes the settings file. Its contents are then checked line by line, each line
    // ending in CR LF.
    w->close();
    const std::string ini = ReadFile(f.dir / "VELKORA.ini");
    QVERIFY(ini.find("English=0\r\n") != std::string::npos);
    // The name typed as Unicode is stored as these bytes, and the new window reads the same bytes
    // back into Entrant.Name.
    QVERIFY(ini.find("Name=\x8e\x52\x93\x63 \x91\xbe\x98\x59\r\n") != std::string::npos);
    QVERIFY(ini.find("TSize=0\r\n") != std::string::npos);

    // A new window starts from the settings file alone.
    f.Start();
    QCOMPARE(f.window->Settings.English(), false);
    QCOMPARE(f.window->Settings.Entrant.TSize, 0);
    QCOMPARE(MenuOf(*f.window, "KV")->title(), QString::fromUtf8("表示(&V)"));
    QCOMPARE(QByteArray::fromStdString(f.window->Settings.Entrant.Name),
             QByteArray("\x8e\x52\x93\x63 \x91\xbe\x98\x59"));
}

void MainWndTest::setupAfterALoadOffersToTotalizeAgain_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("retotalizeEnabled");
    // No leaves Re-totalize enabled so the run can still be redone. Yes redoes the run at once,
    // which disables the command.
    QTest::newRow("no") << IdNo << true;
    QTest::newRow("yes") << IdYes << false;
}

void MainWndTest::setupAfterALoadOffersToTotalizeAgain()
{
    QFETCH(int, answer);
    QFETCH(bool, retotalizeEnabled);
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample);
    // The summary is deleted first, so a rerun is seen in the file coming back.
    std::filesystem::remove(f.dir / "JA1ZZZ.sum");
    f.boxes.Clear();
    f.boxes.Answer(answer);
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TOptDlgBox*>(modal);
        QVERIFY(dialog != nullptr);
        dialog->accept();
    });
    Command(w, "KFS")->trigger();
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbYesNo);
    QCOMPARE(f.boxes[0].text, std::string("Does totalize once again?"));
    OpenMenu(w, "KF");
    QCOMPARE(Command(w, "KFR")->isEnabled(), retotalizeEnabled);
    // Yes runs the load again, which writes the documents again.
    QCOMPARE(std::filesystem::exists(f.dir / "JA1ZZZ.sum"), answer == IdYes);
}

void MainWndTest::closingAsksForViewerEditsAndDeletesTheWorkingLog()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample);
    const std::string summary = f.dir / "JA1ZZZ.sum";
    const std::string saved = ReadFile(summary);
    w.SummaryEdit->REdit->appendPlainText(QStringLiteral("unsaved"));
    // KIRPA.$$$ exists while a log is loaded, and closing deletes it.
    QVERIFY(std::filesystem::exists(f.dir / "KIRPA.$$$"));
    f.boxes.Clear();
    // No to the Save/Discard/Cancel question discards the viewer's text, so the summary file keeps
    // its saved contents.
    f.boxes.Answer(IdNo);

    QVERIFY(w.close());
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbSaveDiscardCancel);
    QVERIFY(w.SummaryEdit == nullptr);
    QCOMPARE(ReadFile(summary), saved);
    QVERIFY(!std::filesystem::exists(f.dir / "KIRPA.$$$"));
    // Closing still writes the settings, including the call sign.
    QVERIFY(ReadFile(f.dir / "VELKORA.ini").find("Call=JA1ZZZ\r\n") != std::string::npos);
}

void MainWndTest::readOnlySettingsFileIsReportedOnceOnClosing()
{
    MainWndFixture f("[Language]\r\nEnglish=0\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    // The settings file is made read-only, yet closing still succeeds. It shows one error box in
    // Japanese, and the file keeps its old contents.
    chmod((f.dir / "VELKORA.ini").c_str(), 0444);
    const std::string before = ReadFile(f.dir / "VELKORA.ini");
    QVERIFY(f.window->close());
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbError);
    QCOMPARE(f.boxes[0].title, std::string("\xb4\xd7\xb0"));
    QCOMPARE(f.boxes[0].text, std::string("VELKORA.INI\x82\xf0\x8dX\x90V\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1."));
    QCOMPARE(ReadFile(f.dir / "VELKORA.ini"), before);
}

QTEST_MAIN(MainWndTest)
#include "MainWndTest.moc"
