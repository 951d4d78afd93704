// SPDX-License-Identifier: GPL-3.0-or-later
// What a run leaves behind in the main window: a run that counts nothing
// says why and keeps the documents, a load that fails changes nothing, and
// no viewer of an older run outlives a new one.
#include "EditMultiDriver.h"
#include "MainWndFixture.h"
#include "app/Cp932Edge.h"
#include "app/QsoGridModel.h"
#include "app/StatusPane.h"
#include "app/TFileEdit.h"
#include "util/Globals.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

// An ADIF line of one SSTV QSO on 20 m.
std::string AdifQso(const char* call, const char* date, int serial)
{
    const std::string stx = std::to_string(serial);
    return std::string("<CALL:") + std::to_string(std::strlen(call)) + ">" + call + " <QSO_DATE:8>" + date +
           " <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 <RST_SENT:3>595 <STX:" + std::to_string(stx.size()) + ">" +
           stx + " <RST_RCVD:3>595 <SRX:3>003 <EOR>\r\n";
}

std::string Documents(const MainWndFixture& f)
{
    return ReadFile(f.dir / "JA1ZZZ.txt") + ReadFile(f.dir / "JA1ZZZ.sum") + ReadFile(f.dir / "JA1ZZZ.ana");
}

} // namespace

class MainWndRunTest : public QObject {
    Q_OBJECT
private slots:
    void runThatCountsNothingSaysWhyAndKeepsTheDocuments_data();
    void runThatCountsNothingSaysWhyAndKeepsTheDocuments();
    void failedImportKeepsTheConvertedLogAndItsCorrections();
    void newRunLeavesNoViewerOfTheOldOne();
};

void MainWndRunTest::runThatCountsNothingSaysWhyAndKeepsTheDocuments_data()
{
    QTest::addColumn<QString>("dates"); // of the log's QSOs, space-separated
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("months");
    QTest::addColumn<int>("offered"); // the contest year offered, 0 for none
    QTest::newRow("August 2025, declined") << "20250805 20250806" << IdNo << "August 2025" << 2025;
    QTest::newRow("August 2025, taken") << "20250805 20250806" << IdYes << "August 2025" << 2025;
    QTest::newRow("July only") << "20260710" << IdNo << "July 2026" << 0;
}

void MainWndRunTest::runThatCountsNothingSaysWhyAndKeepsTheDocuments()
{
    QFETCH(QString, dates);
    QFETCH(int, answer);
    QFETCH(QString, months);
    QFETCH(int, offered);
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample);
    const std::string documents = Documents(f);
    std::string adif = "<ADIF_VER:5>3.1.4 <EOH>\r\n";
    int serial = 1;
    for (const QString& date : dates.split(QLatin1Char(' ')))
        adif += AdifQso(serial % 2 ? "K1ABC" : "JA1ABC", date.toLatin1().constData(), serial), ++serial;
    const std::string log = f.dir / "other-year.adi";
    WriteFile(log, adif);
    f.boxes.Clear();
    f.boxes.Answer(answer);
    f.Load(log);

    // One box says why, names the months with SSTV QSOs and, when another
    // August has them, offers its year.
    QCOMPARE(f.boxes.Count(), 1u);
    const std::string& text = f.boxes[0].text;
    QCOMPARE(f.boxes[0].kind, offered ? MbYesNo : MbInfo);
    QVERIFY2(text.rfind("No QSO of this log counts for the 2026 contest", 0) == 0, text.c_str());
    QVERIFY2(text.find("The log has SSTV QSOs in " + months.toStdString() + ".") != std::string::npos, text.c_str());
    QCOMPARE(text.find("Totalize it for the " + std::to_string(offered) + " contest?") != std::string::npos,
             offered != 0);
    // The caption names the log that was loaded.
    QVERIFY(w.windowTitle().contains(QString::fromStdString(log)));
    if (answer == IdYes) {
        // Totalised for that year: its documents, its viewers.
        QCOMPARE(w.Settings.Entrant.Year, offered);
        QCOMPARE(w.GridModel->index(0, QsoColumn::Call).data().toString(), QStringLiteral("K1ABC"));
        QVERIFY(w.SummaryEdit != nullptr);
        QVERIFY(Documents(f) != documents);
        QVERIFY(w.ScoreLine->text().startsWith(QStringLiteral("2 QSOs")));
        return;
    }
    // The documents of the sample stay, no viewer shows a document of
    // another run, and the window shows the empty run truly.
    QCOMPARE(Documents(f), documents);
    QVERIFY(!w.SummaryEdit && !w.LogSheetEdit && !w.AnalysisEdit);
    QCOMPARE(w.Settings.Entrant.Year, 2026);
    QCOMPARE(w.GridModel->index(0, QsoColumn::Call).data().toString(), QString());
    QVERIFY(w.Memo->toPlainText().startsWith(QStringLiteral("No QSO of this log counts")));
    QVERIFY(w.ScoreLine->text().startsWith(QStringLiteral("0 QSOs   Points 0 x Multipliers 0 = Score 0")));
    OpenMenu(w, "KV");
    QVERIFY(!Command(w, "KVS")->isEnabled());
}

void MainWndRunTest::failedImportKeepsTheConvertedLogAndItsCorrections()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string adif = f.dir / "contest.adi";
    WriteFile(adif, AdifQso("JA1ABC", "20260815", 1) + AdifQso("Q1ABC", "20260816", 2));
    f.Load(adif);
    const std::string converted = f.dir / "VELKORA.LGD";
    WhenEditMulti([](EditMulti& d) {
        d.multi->setText(QStringLiteral("VE"));
        d.dialog->accept();
    });
    w.SelectQso(1);
    w.GridDblClick();
    const std::string corrected = ReadFile(converted);
    const QString caption = w.windowTitle();

    // Bytes that are no ADIF file at all, named as an ADIF log.
    std::string junk(200 * 1024, '\0');
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<char>((i * 7919) % 253);
    const std::string bad = f.dir / "junk.adi";
    WriteFile(bad, junk);
    f.boxes.Clear();
    f.Load(bad);
    QCOMPARE(f.boxes.Count(), 1u);
    QVERIFY2(f.boxes[0].text.find("is not an ADIF file") != std::string::npos, f.boxes[0].text.c_str());

    // Nothing changed: the converted log with its correction, the caption,
    // the grid, and a correction still reaches that log.
    QCOMPARE(ReadFile(converted), corrected);
    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE(w.GridModel->index(1, QsoColumn::Multi).data().toString(), QStringLiteral("VE"));
    f.boxes.Clear();
    bool opened = false;
    WhenEditMulti([&](EditMulti& d) {
        opened = true;
        d.dialog->reject();
    });
    w.SelectQso(0);
    w.GridDblClick();
    QVERIFY(opened);
    QVERIFY(f.boxes.Empty());
    // Re-totalize counts the correction.
    Command(w, "KFR")->trigger();
    QVERIFY(f.boxes.Empty());
    QCOMPARE(w.GridModel->index(1, QsoColumn::Multi).data().toString(), QStringLiteral("VE"));
}

void MainWndRunTest::newRunLeavesNoViewerOfTheOldOne()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample);
    QPointer<TFileEdit> summary(w.SummaryEdit);
    QPointer<TFileEdit> sheet(w.LogSheetEdit);
    // A viewer closed by the user is gone with its run too.
    sheet->close();
    QVERIFY(summary && sheet);

    // A run whose documents do not open (an unknown entity): the viewers of
    // the sample are gone, and View opens the new documents.
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.boxes.Clear();
    f.Load(log);
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbWarning);
    QVERIFY(summary.isNull() && sheet.isNull());
    QVERIFY(!w.SummaryEdit && !w.LogSheetEdit && !w.AnalysisEdit);
    Command(w, "KVS")->trigger();
    QVERIFY(w.SummaryEdit != nullptr);
    const QString written =
        Cp932Edge::ToQt(ReadFile(f.dir / "JA1ZZZ.sum").c_str()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(w.SummaryEdit->REdit->toPlainText(), written);
}

QTEST_MAIN(MainWndRunTest)
#include "MainWndRunTest.moc"
