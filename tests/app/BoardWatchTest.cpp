// SPDX-License-Identifier: GPL-3.0-or-later
// View > Multiplier board and File > Watch log: the board of the sample in
// both languages (pictures in screenshots/), and a watched ADIF log that the
// "logger" replaces and then rewrites in place.
#include "MainWndFixture.h"
#include "Screenshot.h"
#include "app/StatusPane.h"
#include "app/TBoardWnd.h"
#include "app/TFileEdit.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include <cstdio>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

} // namespace

class BoardWatchTest : public QObject {
    Q_OBJECT
private slots:
    void boardOfTheSample_data();
    void boardOfTheSample();
    void watchedLogIsTotalisedAgain();
    void watchWaitsWhileABoxIsOpen();
    void cancelledWatchRunIsSaid();
};

void BoardWatchTest::boardOfTheSample_data()
{
    QTest::addColumn<int>("english");
    QTest::newRow("en") << 1;
    QTest::newRow("ja") << 0;
}

void BoardWatchTest::boardOfTheSample()
{
    QFETCH(int, english);
    MainWndFixture f(std::string("[Language]\r\nEnglish=") + (english ? "1" : "0") + "\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    TMainWnd& w = *f.window;
    f.Load(kSample);
    OpenMenu(w, "KV");
    QVERIFY(Command(w, "KVB")->isEnabled());
    Command(w, "KVB")->trigger();
    QVERIFY(w.BoardWnd != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(w.BoardWnd));
    QCOMPARE(w.BoardWnd->windowTitle(), english ? QStringLiteral("Multiplier board") : QStringLiteral("マルチ表"));
    const QString text = w.BoardWnd->BoardText->toPlainText();
    QVERIFY2(text.contains(english ? QStringLiteral("JA areas") : QStringLiteral("JAエリア")), qPrintable(text));
    // The worked areas are the board's, box by box.
    for (int i = 0; i < 10; ++i) {
        const bool worked = text.contains(QStringLiteral("%1(").arg(QLatin1String(MultiplierBoard::kJaAreas[i])));
        QCOMPARE(w.BoardWnd->AreaBoxes[static_cast<size_t>(i)]->styleSheet().contains(QStringLiteral("#7fd17f")),
                 worked);
    }
    SaveScreenshot(w.BoardWnd, english ? QStringLiteral("board-en") : QStringLiteral("board-ja"));
}

void BoardWatchTest::watchedLogIsTotalisedAgain()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    OpenMenu(w, "KF");
    QVERIFY(!Command(w, "KFW")->isEnabled()); // nothing loaded, nothing to watch
    QVERIFY(!Command(w, "KFW")->isChecked());
    const std::string log = f.dir / "log.adi";
    WriteFile(log, Adif("JA1AAA", 3));
    f.Load(log, 2);
    QVERIFY(w.Memo->toPlainText().contains(QStringLiteral("Total\t1 x 2 = 2")));
    // The score line says how the foreign log's texts were read; its tip is the load report.
    QVERIFY2(w.ScoreLine->text().endsWith(QStringLiteral("   Texts read as CP932")), qPrintable(w.ScoreLine->text()));
    QVERIFY2(w.ScoreLine->toolTip().endsWith(QStringLiteral("1 taken; texts read as CP932")),
             qPrintable(w.ScoreLine->toolTip()));
    TFileEdit* const summary = w.SummaryEdit;
    QVERIFY(summary != nullptr);
    Command(w, "KVB")->trigger();
    OpenMenu(w, "KF");
    QVERIFY(Command(w, "KFW")->isEnabled());
    Command(w, "KFW")->setChecked(true);

    // Saved beside and renamed over the log.
    WriteFile(f.dir / "log.adi.tmp", Adif("JA1AAA", 3) + Adif("JA2BBB", 4));
    QCOMPARE(std::rename((f.dir / "log.adi.tmp").c_str(), log.c_str()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(w.Memo->toPlainText().contains(QStringLiteral("Total\t2 x 4 = 8")), 5000);
    QVERIFY(w.BoardWnd->BoardText->toPlainText().contains(QStringLiteral("JA1(1) JA2(1)")));
    QCOMPARE(w.SummaryEdit, summary); // no viewer opened again
    // ... and the one on show reads the new summary sheet.
    QVERIFY(summary->REdit->toPlainText().contains(QStringLiteral("Total Points : 2 x 4 = 8 points")));

    // Written in place.
    WriteFile(log, Adif("JA1AAA", 3) + Adif("JA2BBB", 4) + Adif("W1AW", 5));
    QTRY_VERIFY_WITH_TIMEOUT(w.Memo->toPlainText().contains(QStringLiteral("Total\t3 x 6 = 18")), 5000);
    QCOMPARE(w.SummaryEdit, summary);
    QVERIFY(f.boxes.Empty());

    // Off: a further save changes nothing.
    Command(w, "KFW")->setChecked(false);
    WriteFile(log, Adif("JA3CCC", 6));
    QTest::qWait(1600);
    QVERIFY(w.Memo->toPlainText().contains(QStringLiteral("Total\t3 x 6 = 18")));
}

// A save while the user answers a box (here any modal dialog) is totalised
// only once the box is closed: a run inside it would change the log and the
// viewers under the question.
void BoardWatchTest::watchWaitsWhileABoxIsOpen()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "log.adi";
    WriteFile(log, Adif("JA1AAA", 3));
    f.Load(log, 2);
    QVERIFY(w.Memo->toPlainText().contains(QStringLiteral("Total\t1 x 2 = 2")));
    Command(w, "KFW")->setChecked(true);

    QDialog box(&w);
    box.setModal(true);
    box.open();
    QTRY_VERIFY(QApplication::activeModalWidget() == &box);
    WriteFile(log, Adif("JA1AAA", 3) + Adif("JA2BBB", 4));
    QTest::qWait(1800);
    QVERIFY(w.Memo->toPlainText().contains(QStringLiteral("Total\t1 x 2 = 2")));
    box.close();
    QTRY_VERIFY_WITH_TIMEOUT(w.Memo->toPlainText().contains(QStringLiteral("Total\t2 x 4 = 8")), 5000);
}

// Cancel at a viewer's question skips a watched run: the grid is older than
// the log, and the status bar says so until a later save is totalised.
void BoardWatchTest::cancelledWatchRunIsSaid()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "log.adi";
    WriteFile(log, Adif("JA1AAA", 3));
    f.Load(log, 2);
    QVERIFY(w.SummaryEdit != nullptr);
    Command(w, "KFW")->setChecked(true);
    auto* note = w.findChild<QLabel*>(QStringLiteral("WatchNote"));
    QVERIFY(note != nullptr);
    QVERIFY(!note->isVisible());

    w.SummaryEdit->REdit->appendPlainText(QStringLiteral("my remark"));
    f.boxes.Answer(IdCancel);
    WriteFile(log, Adif("JA1AAA", 3) + Adif("JA2BBB", 4));
    QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 5000);
    QVERIFY(w.Memo->toPlainText().contains(QStringLiteral("Total\t1 x 2 = 2")));
    QVERIFY2(note->text().contains(QStringLiteral("not totalized")), qPrintable(note->text()));

    // The next save, the edits discarded this time, catches up.
    f.boxes.Answer(IdNo);
    WriteFile(log, Adif("JA1AAA", 3) + Adif("JA2BBB", 4) + Adif("JA3CCC", 6));
    QTRY_VERIFY_WITH_TIMEOUT(w.Memo->toPlainText().contains(QStringLiteral("Total\t3 x 6 = 18")), 5000);
    QVERIFY(!note->isVisible());
}

QTEST_MAIN(BoardWatchTest)
#include "BoardWatchTest.moc"
