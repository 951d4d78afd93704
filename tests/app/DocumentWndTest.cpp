// SPDX-License-Identifier: GPL-3.0-or-later
// The document window: the three documents of a run as tabs of one window
// beside the main window, never over its grid and score line; docked in it
// where the screen has no room beside it. Run on a 1600 x 1000 screen.
#include "MainWndFixture.h"
#include "app/StatusPane.h"
#include "app/TDocumentWnd.h"
#include "app/TFileEdit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

// The rectangle of `widget` on the screen.
QRect OnScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

class DocumentWndTest : public QObject {
    Q_OBJECT
private slots:
    void placedBesideOrNowhere_data();
    void placedBesideOrNowhere();
    void aRunOpensOneWindowOfThreeTabsBesideTheGrid();
    void withoutRoomTheDocumentsDockUnderTheStatusPane();
    void eachTabKeepsItsLanguageAndMenus();
};

void DocumentWndTest::placedBesideOrNowhere_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed"); // empty: no room, the documents dock
    const QRect area(0, 0, 1600, 960);
    QTest::newRow("room on the right") << QRect(100, 100, 640, 480) << area << QRect(740, 100, 720, 600);
    QTest::newRow("more room on the left") << QRect(900, 50, 640, 480) << area << QRect(180, 50, 720, 600);
    QTest::newRow("narrow room: as wide as it is") << QRect(0, 0, 1100, 480) << area << QRect(1100, 0, 500, 600);
    QTest::newRow("low on the screen: moved up") << QRect(0, 700, 640, 200) << area << QRect(640, 360, 720, 600);
    QTest::newRow("no room beside: below") << QRect(0, 0, 1500, 400) << area << QRect(0, 400, 720, 560);
    QTest::newRow("no room beside or below: above") << QRect(50, 500, 1500, 400) << area << QRect(50, 0, 720, 500);
    QTest::newRow("the screen full: none") << QRect(0, 0, 1600, 960) << area << QRect();
    QTest::newRow("small screen, scaled twice") << QRect(80, 50, 640, 400) << QRect(0, 0, 800, 500) << QRect();
    QTest::newRow("a screen not at the origin") << QRect(1700, 100, 640, 480) << QRect(1600, 0, 1600, 960)
                                                << QRect(2340, 100, 720, 600);
}

void DocumentWndTest::placedBesideOrNowhere()
{
    QFETCH(QRect, main);
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    const QRect got = TDocumentWnd::PlaceBeside(main, area, TDocumentWnd::kWanted);
    QCOMPARE(got, placed);
    if (got.isEmpty())
        return;
    QVERIFY(area.contains(got));
    QVERIFY(!got.intersects(main));
    QVERIFY(got.width() >= TDocumentWnd::kMinimum.width() && got.height() >= TDocumentWnd::kMinimum.height());
}

void DocumentWndTest::aRunOpensOneWindowOfThreeTabsBesideTheGrid()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample);
    QVERIFY(f.boxes.Empty());
    TDocumentWnd* documents = w.DocumentWnd;
    QVERIFY(documents && documents->isVisible() && !documents->Docked());
    // One window: the viewers are its tabs, in the documents' order, the
    // summary (opened last) on show.
    QCOMPARE(documents->Tabs->count(), 3);
    QCOMPARE(documents->Tabs->widget(0), static_cast<QWidget*>(w.LogSheetEdit));
    QCOMPARE(documents->Tabs->widget(1), static_cast<QWidget*>(w.SummaryEdit));
    QCOMPARE(documents->Tabs->widget(2), static_cast<QWidget*>(w.AnalysisEdit));
    QCOMPARE(documents->Current(), w.SummaryEdit);
    QCOMPARE(documents->Tabs->tabText(1), QStringLiteral("JA1ZZZ.sum"));
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TFileEdit*>(top) || !top->isVisible());

    // Beside the main window, within the screen.
    QVERIFY(QTest::qWaitForWindowExposed(documents));
    const QRect area = w.screen()->availableGeometry();
    QVERIFY(area.contains(documents->frameGeometry()));
    QVERIFY(area.contains(w.frameGeometry()));
    QVERIFY2(!documents->frameGeometry().intersects(w.frameGeometry()),
             qPrintable(QStringLiteral("documents %1,%2 %3x%4")
                            .arg(documents->x())
                            .arg(documents->y())
                            .arg(documents->width())
                            .arg(documents->height())));

    // View, Log sheet selects its tab again, a fresh copy in the same place.
    const QRect placed = documents->geometry();
    Command(w, "KVL")->trigger();
    QCOMPARE(documents->Tabs->count(), 3);
    QCOMPARE(documents->Current(), w.LogSheetEdit);
    QCOMPARE(documents->Tabs->indexOf(w.LogSheetEdit), 0);
    QCOMPARE(documents->geometry(), placed);

    // A closed tab goes; the last one closed takes the window with it.
    documents->Tabs->tabCloseRequested(0);
    QCOMPARE(documents->Tabs->count(), 2);
    QVERIFY(!documents->Holds(w.LogSheetEdit));
    documents->close();
    QVERIFY(!documents->isVisible());
    QCOMPARE(documents->Tabs->count(), 0);
    Command(w, "KVS")->trigger();
    QVERIFY(documents->isVisible());
    QCOMPARE(documents->Tabs->count(), 1);
}

void DocumentWndTest::withoutRoomTheDocumentsDockUnderTheStatusPane()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    // The main window as wide as the screen: no room beside it.
    const QRect area = w.screen()->availableGeometry();
    w.setGeometry(area);
    QTest::qWait(20);
    f.Load(kSample);
    TDocumentWnd* documents = w.DocumentWnd;
    QVERIFY(documents && documents->Docked() && documents->isVisible());
    QCOMPARE(documents->Tabs->count(), 3);
    QCOMPARE(documents->parentWidget(), static_cast<QWidget*>(w.Splitter));
    QTest::qWait(20);
    // Under the grid and the status pane, above the score line; every
    // column of the grid still in view.
    const QRect docs = OnScreen(documents);
    QVERIFY(!docs.intersects(OnScreen(w.Grid)));
    QVERIFY(!docs.intersects(OnScreen(w.Memo)));
    QVERIFY(!docs.intersects(OnScreen(w.statusBar())));
    QVERIFY(OnScreen(w.centralWidget()).contains(docs));
    QVERIFY(w.Grid->height() > 0 && documents->height() >= w.Splitter->height() / 3);
    // Its menu bar acts on the tab on show.
    QCOMPARE(documents->menuBar()->actions().size(), 3);
}

void DocumentWndTest::eachTabKeepsItsLanguageAndMenus()
{
    // A Japanese run, then the main window in English: the Japanese
    // documents keep their menus and question, a new one is English.
    MainWndFixture f("[Language]\r\nEnglish=0\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    TMainWnd& w = *f.window;
    f.Load(kSample);
    TDocumentWnd* documents = w.DocumentWnd;
    QVERIFY(documents);
    QCOMPARE(documents->menuBar()->actions().value(0)->text(), QString::fromUtf8("ファイル(&F)"));

    w.Settings.Interface = Language::English;
    w.ApplyLanguage();
    Command(w, "KVA")->trigger();
    QCOMPARE(documents->Current(), w.AnalysisEdit);
    QCOMPARE(documents->menuBar()->actions().value(0)->text(), QStringLiteral("&File"));
    documents->Tabs->setCurrentWidget(w.SummaryEdit);
    QCOMPARE(documents->menuBar()->actions().value(0)->text(), QString::fromUtf8("ファイル(&F)"));

    // Its question: Japanese text, Japanese buttons; Discard drops the edits.
    const std::string path = w.SummaryEdit->FilePath();
    const std::string before = ReadFile(path);
    w.SummaryEdit->REdit->appendPlainText(QStringLiteral("edit"));
    f.boxes.Clear();
    f.boxes.Answer(IdDiscard);
    documents->Tabs->tabCloseRequested(documents->Tabs->indexOf(w.SummaryEdit));
    QCOMPARE(f.boxes.Count(), 1u);
    QCOMPARE(f.boxes[0].kind, MbSaveDiscardCancel);
    QVERIFY(!f.boxes[0].english);
    QCOMPARE(QString::fromStdString(f.boxes[0].utf8),
             QString::fromUtf8("ファイル (%1) に上書きしますか?").arg(QString::fromStdString(path)));
    QCOMPARE(f.boxes[0].buttons, (std::vector<std::string>{"保存(&S)", "破棄(&D)", "キャンセル"}));
    QVERIFY(!documents->Holds(w.SummaryEdit));
    QCOMPARE(ReadFile(path), before);
}

// A screen of 1600 x 1000 (the offscreen platform's default is 800 x 600,
// too small for the documents beside the main window).
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1600, "height": 1000,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    DocumentWndTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "DocumentWndTest.moc"
