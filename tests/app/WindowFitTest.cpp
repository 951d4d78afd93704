// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program lies within the screen's available area,
// whatever the scale factor makes of the sizes it asks for, and every
// secondary window closes on Escape. Run on the offscreen platform's own
// screen, and (a second ctest entry) on a 1600x1000 screen at
// QT_SCALE_FACTOR=2, where the logical screen is 800x500.
#include "EditMultiDriver.h"
#include "MainWndFixture.h"
#include "Screenshot.h"
#include "app/ScreenFit.h"
#include "app/TBoardWnd.h"
#include "app/TChartWnd.h"
#include "app/TDocumentWnd.h"
#include "app/TFileEdit.h"
#include "app/TFindDlg.h"
#include "logstore/QSOREC.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <cstdio>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

// Where the windows are: the scale factor and the language in the
// pictures' names.
QString ShotName(const char* window, bool english)
{
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    return QStringLiteral("fit-%1-%2%3")
        .arg(QLatin1String(window), english ? QStringLiteral("en") : QStringLiteral("ja"),
             scale.isEmpty() ? QString() : QStringLiteral("-x") + scale);
}

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void frameWithin_data();
    void frameWithin();
    void everyWindowWithinTheScreen_data();
    void everyWindowWithinTheScreen();
    void continentCompletedByOneEnter();

private:
    // The window's frame lies within the available area of the main
    // window's screen; it is saved as a picture too.
    void CheckWithin(QWidget* window, const TMainWnd& main, const char* name, bool english);
    // Escape closes the (shown, modeless) window.
    void CheckEscapeCloses(QWidget* window, const char* name);
    // For a modal dialog: the action runs inside it, checks it, and then
    // Escape must close it (a dialog left open fails the test, closed).
    void WhenModalChecked(const TMainWnd& main, const char* name, bool english);
};

void WindowFitTest::CheckWithin(QWidget* window, const TMainWnd& main, const char* name, bool english)
{
    QVERIFY2(window != nullptr, name);
    QVERIFY2(window->isVisible(), name);
    const QRect area = ScreenFit::Area(&main);
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1: frame %2 outside %3")
                                                  .arg(QLatin1String(name), Describe(frame), Describe(area))));
    SaveScreenshot(window, ShotName(name, english));
}

void WindowFitTest::CheckEscapeCloses(QWidget* window, const char* name)
{
    // As the user presses it: in the window, on the control with the focus.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
    QVERIFY2(!window->isVisible(), qPrintable(QStringLiteral("%1 stays open on Escape").arg(QLatin1String(name))));
}

void WindowFitTest::WhenModalChecked(const TMainWnd& main, const char* name, bool english)
{
    WhenModal([this, &main, name, english](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        QVERIFY2(dialog != nullptr, name);
        // A failed check returns early: the dialog is closed in any case.
        auto closeAnyway = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        modal->grab(); // the first paint (the help text is put in then)
        CheckWithin(modal, main, name, english);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(modal, Qt::Key_Escape);
        QVERIFY2(!modal->isVisible(), qPrintable(QStringLiteral("%1 stays open on Escape").arg(QLatin1String(name))));
    });
}

void WindowFitTest::frameWithin_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("frame");
    // The 1600x1000 screen at scale 2 less a 30-pixel panel.
    const QRect scaled(0, 15, 800, 485);
    QTest::newRow("charts 1000x620 on it") << QSize(1000, 620) << scaled.center() << scaled << scaled;
    QTest::newRow("board 720x560: width kept") << QSize(720, 560) << scaled.center() << scaled << QRect(40, 15, 720, 485);
    QTest::newRow("fits: centred") << QSize(400, 300) << QPoint(399, 257) << scaled << QRect(200, 108, 400, 300);
    QTest::newRow("over a main window at the right edge") << QSize(400, 300) << QPoint(790, 490) << scaled
                                                          << QRect(400, 200, 400, 300);
    QTest::newRow("over one at the top left") << QSize(400, 300) << QPoint(0, 0) << scaled << QRect(0, 15, 400, 300);
    // A second screen to the left of the first.
    const QRect left(-1280, 0, 1280, 1024);
    QTest::newRow("second screen") << QSize(1000, 1200) << QPoint(-641, 512) << left << QRect(-1140, 0, 1000, 1024);
}

void WindowFitTest::frameWithin()
{
    QFETCH(QSize, wanted);
    QFETCH(QPoint, centre);
    QFETCH(QRect, area);
    QFETCH(QRect, frame);
    const QRect placed = ScreenFit::FrameWithin(wanted, centre, area);
    QCOMPARE(placed, frame);
    QVERIFY(area.contains(placed));
}

void WindowFitTest::everyWindowWithinTheScreen_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("en") << true;
    QTest::newRow("ja") << false;
}

void WindowFitTest::everyWindowWithinTheScreen()
{
    QFETCH(bool, english);
    MainWndFixture f(std::string("[Language]\r\nEnglish=") + (english ? "1" : "0") + "\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    TMainWnd& w = *f.window;
    for (const char* name : {"VELKORA.TXT", "EVELKORA.TXT"})
        std::filesystem::copy_file(std::string(VELKORA_BIN_DIR) + "/" + name, f.dir / name);
    f.Load(kSample);
    QVERIFY(w.Totalizer.QsoCount() > 0);
    CheckWithin(&w, w, "main", english);

    // The documents, in a window of their own or docked in the main one.
    QVERIFY(w.SummaryEdit != nullptr);
    TDocumentWnd* documents = w.DocumentWnd;
    QVERIFY(documents != nullptr);
    if (!documents->Docked()) {
        CheckWithin(documents, w, "documents", english);
        QVERIFY2(!documents->frameGeometry().intersects(w.frameGeometry()), "the documents cover the main window");
    }
    documents->Tabs->setCurrentWidget(w.SummaryEdit);
    w.SummaryEdit->FindDialog->EditFind->setText(QStringLiteral("JA1"));
    w.SummaryEdit->findChild<QAction*>(QStringLiteral("KSS"))->trigger();
    CheckWithin(w.SummaryEdit->FindDialog, w, "find", english);
    CheckEscapeCloses(w.SummaryEdit->FindDialog, "find");

    Command(w, "KVG")->trigger();
    CheckWithin(w.ChartWnd, w, "charts", english);
    // Smaller than its charts' least size, the window scrolls them.
    QVERIFY(w.ChartWnd->Tabs->parentWidget() != nullptr);
    QVERIFY(qobject_cast<QScrollArea*>(w.ChartWnd->Tabs->parentWidget()->parentWidget()) != nullptr);
    CheckEscapeCloses(w.ChartWnd, "charts");

    Command(w, "KVB")->trigger();
    CheckWithin(w.BoardWnd, w, "board", english);
    // The long lines wrap: nothing to scroll sideways.
    QVERIFY(!w.BoardWnd->BoardText->horizontalScrollBar()->isVisible());
    CheckEscapeCloses(w.BoardWnd, "board");

    if (!documents->Docked())
        CheckEscapeCloses(documents, "documents");

    WhenModalChecked(w, "help", english);
    Command(w, "KHT")->trigger();
    WhenModalChecked(w, "setup", english);
    Command(w, "KFS")->trigger();
    WhenModalChecked(w, "editmulti", english);
    w.SelectQso(2);
    w.GridDblClick();
    WhenModalChecked(w, "handcorrections", english);
    Command(w, "KVH")->trigger();
    QVERIFY(!QApplication::activeModalWidget());
}

void WindowFitTest::continentCompletedByOneEnter()
{
    // "O" completes inline to "OC"; one Enter takes it and confirms.
    TQSODlgBox dialog(nullptr, true);
    QSOREC record{};
    record.band = 6;
    record.date = 805;
    std::snprintf(record.call, sizeof record.call, "VK2ABC");
    std::snprintf(record.my, sizeof record.my, "595003");
    bool stayedOpen = false;
    WhenEditMulti([&](EditMulti& d) {
        d.multi->setText(QStringLiteral("VK"));
        d.continent->setEditText(QString());
        d.dialog->activateWindow();
        d.continent->setFocus();
        QTRY_VERIFY(d.continent->lineEdit()->hasFocus());
        QTest::keyClicks(d.continent->lineEdit(), QStringLiteral("O"));
        QCOMPARE(d.continent->currentText(), QStringLiteral("OC"));
        QTest::keyClick(d.continent->lineEdit(), Qt::Key_Return);
        stayedOpen = d.dialog->isVisible();
        if (stayedOpen)
            d.dialog->reject();
    });
    const bool confirmed = dialog.Execute(record);
    QVERIFY2(!stayedOpen, "a second Enter was needed");
    QVERIFY(confirmed);
    QCOMPARE(QByteArray(record.opt2), QByteArray("OC"));
    QCOMPARE(QByteArray(record.opt1), QByteArray("VK"));
}

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
