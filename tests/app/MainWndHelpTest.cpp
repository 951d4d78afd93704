// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Help menu, its charts and a log dropped onto it.
#include "MainWndFixture.h"
#include "app/LogFilters.h"
#include "app/QsoGridModel.h"
#include "app/TChartWnd.h"
#include "app/TTextEditDlg.h"
#include "util/Globals.h"
#include "util/WEBSET.h"

#include <QChart>
#include <QChartView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include <cstdlib>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

// Drags `path` over the window and drops it there as a file manager would.
// Whether the window accepted the drag.
bool DropFile(QWidget& window, const std::string& path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return true;
}

// Sets an environment variable for the length of a test.
struct ScopedEnv {
    ScopedEnv(const char* variable, const QByteArray& value)
        : name(variable)
        , old(qgetenv(variable))
        , had(qEnvironmentVariableIsSet(variable))
    {
        qputenv(variable, value);
    }
    ~ScopedEnv()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
    const char* name;
    QByteArray old;
    bool had;
};

} // namespace

class MainWndHelpTest : public QObject {
    Q_OBJECT

private slots:
    void helpTextOfTheLanguage_data();
    void helpTextOfTheLanguage();
    void webPagesFollowTheWebSection();
    void chartsFollowEveryRun();
    void droppedLogLoadsLikeTheDialog();
};

void MainWndHelpTest::helpTextOfTheLanguage_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("English") << "[Language]\r\nEnglish=1\r\n"
                             << "EVELKORA.TXT"
                             << "VELKORA - help";
    QTest::newRow("Japanese") << "[Language]\r\nEnglish=0\r\n"
                              << "VELKORA.TXT" << QString::fromUtf8("VELKORA ヘルプ");
}

void MainWndHelpTest::helpTextOfTheLanguage()
{
    QFETCH(QString, settings);
    QFETCH(QString, file);
    QFETCH(QString, firstLine);
    MainWndFixture f(settings.toStdString());
    // The program folder holds the help texts as an installed one does.
    for (const char* name : {"VELKORA.TXT", "EVELKORA.TXT"})
        std::filesystem::copy_file(std::string(VELKORA_BIN_DIR) + "/" + name, f.dir / name);
    TMainWnd& w = *f.window;
    QCOMPARE(Command(w, "KHT")->text(), QStringLiteral("VELKORA.TXT"));
    QVERIFY(Command(w, "KHT")->isEnabled());

    bool seen = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TTextEditDlg*>(modal);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->windowTitle(), file);
        dialog->grab();
        QCOMPARE(dialog->Memo->toPlainText().section('\n', 0, 0), firstLine);
        // The buttons take the main window's language through its font.
        QCOMPARE(dialog->font().families().value(0), w.font().families().value(0));
    });
    Command(w, "KHT")->trigger();
    QVERIFY(seen);
    QVERIFY(f.boxes.Empty());
}

void MainWndHelpTest::webPagesFollowTheWebSection()
{
    // The browser: touch, which makes a file named as the address.
    ScopedEnv browser("BROWSER", "touch");
    MainWndFixture f("[Language]\r\nEnglish=1\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    TMainWnd& w = *f.window;
    OpenMenu(w, "KH");
    for (const char* code : {"KHM", "KHR", "KHW"})
        QVERIFY2(!Command(w, code)->isEnabled(), code);

    const std::string home = f.dir / "home page";
    const std::string japanese = f.dir / "reflector ja";
    WriteFile(f.dir / "VELKORA.ini",
              "[Language]\r\nEnglish=1\r\n[Web]\r\nHome=" + home + "\r\nReflectorJapanese=" + japanese + "\r\n");
    f.Start();
    TMainWnd& again = *f.window;
    OpenMenu(again, "KH");
    QVERIFY(Command(again, "KHW")->isEnabled());
    // The reflector has an address only in Japanese.
    QVERIFY(!Command(again, "KHR")->isEnabled());
    again.Settings.Interface = Language::Japanese;
    OpenMenu(again, "KH");
    QVERIFY(Command(again, "KHR")->isEnabled());
    QVERIFY(!Command(again, "KHM")->isEnabled());

    Command(again, "KHW")->trigger();
    Command(again, "KHR")->trigger();
    QTRY_VERIFY(QFileInfo::exists(QString::fromStdString(home)));
    QTRY_VERIFY(QFileInfo::exists(QString::fromStdString(japanese)));
    QVERIFY(f.boxes.Empty());
}

void MainWndHelpTest::chartsFollowEveryRun()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    OpenMenu(w, "KV");
    QVERIFY(!Command(w, "KVG")->isEnabled());
    QCOMPARE(Command(w, "KVG")->text(), QStringLiteral("Charts..."));

    // Q1ABC's entity is unknown: its QSO counts but is no multiplier, and
    // no document opens.
    WriteLog(f.dir / "u.lgd", UnknownEntityLog());
    f.Load(f.dir / "u.lgd");
    OpenMenu(w, "KV");
    QVERIFY(Command(w, "KVG")->isEnabled());
    Command(w, "KVG")->trigger();
    QVERIFY(w.ChartWnd && w.ChartWnd->isVisible());
    const auto title = [&w](QChartView* view) { return view->chart()->title(); };
    // 20 QSOs, K1ABC once a day on two days; DX: K only.
    QCOMPARE(title(w.ChartWnd->HourView), QStringLiteral("QSOs per UTC hour: 20"));
    QCOMPARE(w.RunCharts.steps.back().dxEntities, 1u);
    const uint32_t multiplierBefore = w.RunCharts.steps.back().multiplier;
    QCOMPARE(multiplierBefore, w.Totalizer.Totals().Multiplier);

    // Correct Q1ABC to DL and re-totalise: the open charts follow.
    QSOREC record;
    QVERIFY(w.Totalizer.ReadForEdit(11, record));
    const QSOREC before = record;
    CTotalizer::StoreEditTexts(record, "DL", "EU");
    QCOMPARE(w.Totalizer.WriteCorrection(before, record).outcome, CTotalizer::Correction::Written);
    Command(w, "KFR")->trigger();
    QCOMPARE(w.RunCharts.steps.back().dxEntities, 2u);
    QCOMPARE(w.RunCharts.steps.back().multiplier, multiplierBefore + 1);
    QCOMPARE(w.RunCharts.steps.back().multiplier, w.Totalizer.Totals().Multiplier);
    QVERIFY(w.ChartWnd->MultiView->chart()->title().endsWith(QString::number(multiplierBefore + 1)));

    // Another log: the same window shows the new run.
    f.Load(kSample);
    QCOMPARE(title(w.ChartWnd->HourView), QString("QSOs per UTC hour: %1").arg(w.RunCharts.HourTotal()));
    QVERIFY(w.RunCharts.HourTotal() != 20);
}

void MainWndHelpTest::droppedLogLoadsLikeTheDialog()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const int emptyRows = w.GridModel->rowCount();
    w.Settings.FilterIndex = LogFilters::kLog200;
    const std::string other = f.dir / "notes.txt";
    WriteFile(other, "not a log");
    QVERIFY(!DropFile(w, other));
    QCOMPARE(w.GridModel->rowCount(), emptyRows);

    std::filesystem::create_directories(f.dir / "logs");
    std::filesystem::copy_file(kSample, f.dir / "logs/AUG.LGD");
    QVERIFY(DropFile(w, f.dir / "logs/AUG.LGD"));
    QCOMPARE(w.GridModel->rowCount(), 26);
    QCOMPARE(QString::fromLatin1(w.Totalizer.LoadedLog()), QString::fromStdString(f.dir / "logs/AUG.LGD"));
    QCOMPARE(QString::fromLatin1(w.Settings.LogFolder.c_str()), QString::fromStdString(f.dir / "logs/"));
    // The next dialog shows the log's folder with a filter that shows it;
    // "All logs" already does.
    QCOMPARE(w.Settings.FilterIndex, int(LogFilters::kTarno));
    QVERIFY(w.windowTitle().endsWith(QString::fromStdString("[" + f.dir / "logs/AUG.LGD]")));
    QVERIFY(f.asked.empty()); // no file dialog
    w.Settings.FilterIndex = LogFilters::kAllLogs;
    QVERIFY(DropFile(w, f.dir / "logs/AUG.LGD"));
    QCOMPARE(w.Settings.FilterIndex, int(LogFilters::kAllLogs));

    // Without a call sign the setup dialog comes first; left without one,
    // nothing is loaded.
    MainWndFixture noCall("[Language]\r\nEnglish=1\r\n");
    bool setupShown = false;
    WhenModal([&](QWidget* modal) {
        setupShown = modal != nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    QVERIFY(DropFile(*noCall.window, f.dir / "logs/AUG.LGD"));
    QVERIFY(setupShown);
    QCOMPARE(noCall.window->Totalizer.LoadedLog()[0], '\0');
}

QTEST_MAIN(MainWndHelpTest)
#include "MainWndHelpTest.moc"
