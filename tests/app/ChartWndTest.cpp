// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileChooser.h"
#include "app/TChartWnd.h"
#include "contest/CTotalizer.h"
#include "contest/ChartData.h"
#include "contest/TotalizerView.h"
#include "ref/CCountry.h"
#include "util/Globals.h"
#include "util/SYSSET.h"

#include "support/RecordedMessages.h"
#include "support/TempDir.h"

#include <QCategoryAxis>
#include <QBarSet>
#include <QLegend>
#include <QPushButton>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QtTest>

#include <cstdio>
#include <filesystem>

namespace {

// A view whose callbacks do nothing, so a CTotalizer can run with no window behind it.
class QuietView : public TotalizerView {
public:
    void SetStatusText(const char*) override {}
    void SetQsoCount(int32_t) override {}
    void SelectQso(int32_t) override {}
    void RedrawGrid() override {}
};

// The bundled sample totalised with the shipped DXCC list, as a user's
// first run would be.
ChartData SampleRun(const TempDir& dir)
{
    RunSettings settings;
    settings.ProgramFolder = dir.Path();
    settings.Entrant.Year = 2026;
    settings.Entrant.Call = "JA1ZZZ";
    // The DXCC list is the one the build puts in its output folder.
    settings.Dxcc->Load(VELKORA_BIN_DIR "/ARRL.DX");
    std::filesystem::copy_file(VELKORA_SOURCE_DIR "/data/SAMPLE.LGD", dir / "SAMPLE.LGD");
    QuietView view;
    CTotalizer run(view, settings);
    run.Load(dir / "SAMPLE.LGD");
    // The figures are taken into a local value before CloseWorkLog ends the run. The closing
    // messages are dropped.
    ChartData charts = run.Charts();
    MessageList closing;
    run.CloseWorkLog(closing);
    return charts;
}

// Per band name, the values of its bar set in the chart.
QMap<QString, QList<qreal>> BarSets(QChartView* view)
{
    // Sets that share a first label word overwrite one another, so each band appears once in the
    // result.
    QMap<QString, QList<qreal>> sets;
    for (QAbstractSeries* series : view->chart()->series()) {
        // Other series, such as the multiplier chart's lines, are skipped.
        auto* bars = qobject_cast<QStackedBarSeries*>(series);
        if (!bars)
            continue;
        for (QBarSet* set : bars->barSets()) {
            QList<qreal> values;
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
            // The key is the label's first space-separated word, compared later with names from
            // kBandColumnNames such as "14".
            sets[set->label().section(' ', 0, 0)] = values;
        }
    }
    return sets;
}

} // namespace

class ChartWndTest : public QObject {
    Q_OBJECT

private slots:
    void drawsTheRunsFigures_data();
    void drawsTheRunsFigures();
    void emptyRunAndRedraw();
    void followsTheProgramsLanguage();
    void dayLabelsLegendAndPngSuffix();
};

// Each row gives the language flag and the expected hour-chart title; %1 is filled with the run's
// hour total.
void ChartWndTest::drawsTheRunsFigures_data()
{
    QTest::addColumn<int>("english");
    QTest::addColumn<QString>("hourTitle");
    QTest::newRow("English") << 1 << "QSOs per UTC hour: %1";
    QTest::newRow("Japanese") << 0 << QString::fromUtf8("UTC 時間別の QSO 数: %1");
}

void ChartWndTest::drawsTheRunsFigures()
{
    QFETCH(int, english);
    QFETCH(QString, hourTitle);
    TempDir dir;
    // The window gets its own fresh settings, with only the folder and language set; the sample
    // run's settings are not passed on.
    const ChartData charts = SampleRun(dir);
    QVERIFY(charts.qsos > 0);
    RunSettings settings;
    settings.ProgramFolder = dir.Path();
    settings.Interface = LanguageOf(english);

    TChartWnd window(nullptr, settings);
    window.SetData(charts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.HourView->chart()->title(), hourTitle.arg(charts.HourTotal()));
    // Every band worked has its bar set with the figures of each hour and
    // day; bands not worked have none.
    const auto hours = BarSets(window.HourView);
    const auto days = BarSets(window.DayView);
    // A band counts as worked when its per-day column sums to more than zero. Both charts must
    // then have its set, and neither may have one otherwise.
    for (int k = 0; k < kBandColumns; ++k) {
        const QString band = kBandColumnNames[k];
        uint32_t worked = 0;
        for (const auto& day : charts.perDay)
            worked += day[k];
        QCOMPARE(hours.contains(band), worked != 0);
        QCOMPARE(days.contains(band), worked != 0);
        if (!hours.contains(band))
            continue;
        // Each worked band's set is compared value by value: 24 hourly values and 31 daily values.
        for (int h = 0; h < 24; ++h)
            QCOMPARE(hours[band].at(h), qreal(charts.perHour[h][k]));
        for (int d = 0; d < 31; ++d)
            QCOMPARE(days[band].at(d), qreal(charts.perDay[d][k]));
    }
    // The multiplier lines end at the run's counts.
    const QList<QAbstractSeries*> lines = window.MultiView->chart()->series();
    // Four lines, in the same order as the ends array below.
    QCOMPARE(lines.size(), 4);
    const ChartData::MultiStep& last = charts.steps.back();
    const uint32_t ends[] = {last.jaAreas, last.dxEntities, last.days, last.multiplier};
    for (int i = 0; i < 4; ++i) {
        auto* line = qobject_cast<QLineSeries*>(lines[i]);
        // The test expects two points per multiplier step.
        QVERIFY(line && line->count() == 2 * int(charts.steps.size()));
        // The last point's height must equal the final step's count for that line.
        QCOMPARE(line->at(line->count() - 1).y(), qreal(ends[i]));
    }

    // Tab 2 is the multiplier chart; SavePng writes whichever chart is on show.
    window.Tabs->setCurrentIndex(2);
    // Saving writes the chart on show as a PNG of its size.
    const QString png = QString::fromStdString(dir / "multipliers.png");
    QVERIFY(window.SavePng(png));
    QImage image(png);
    // The PNG is in device pixels. For example, a view of 800 x 600 at ratio 2 gives a 1600 x 1200
    // image.
    QCOMPARE(image.size(), window.MultiView->size() * window.devicePixelRatio());
    // A folder that does not exist makes SavePng return false rather than write a file.
    QVERIFY(!window.SavePng(QString::fromStdString(dir / "missing-folder/x.png")));
}

void ChartWndTest::emptyRunAndRedraw()
{
    RunSettings settings;
    settings.Interface = Language::English;
    TChartWnd window(nullptr, settings);
    // Before any SetData the hour title reads 0 and neither chart has a bar set.
    QCOMPARE(window.HourView->chart()->title(), QString("QSOs per UTC hour: 0"));
    QVERIFY(BarSets(window.DayView).isEmpty());

    // A second run replaces the first one's figures.
    ChartData first;
    // Band column 2 is the one labelled "14", as the check below shows.
    first.perHour[5][2] = 3;
    first.perDay[0][2] = 3;
    window.SetData(first);
    QCOMPARE(BarSets(window.HourView).value("14").at(5), qreal(3));
    ChartData second;
    second.perHour[7][8] = 2;
    second.perDay[1][8] = 2;
    window.SetData(second);
    const auto hours = BarSets(window.HourView);
    // Only "144" (column 8) remains, so the first run's "14" set was removed, not kept beside the
    // new one.
    QCOMPARE(hours.keys(), QStringList{"144"});
    QCOMPARE(hours.value("144").at(7), qreal(2));
    // The title's total now comes from the second run alone: 2.
    QCOMPARE(window.HourView->chart()->title(), QString("QSOs per UTC hour: 2"));
}

void ChartWndTest::followsTheProgramsLanguage()
{
    RunSettings settings;
    settings.Interface = Language::English;
    TChartWnd window(nullptr, settings);
    ChartData run;
    run.perHour[5][2] = 3;
    run.perDay[0][2] = 3;
    window.SetData(run);
    QCOMPARE(window.Tabs->tabText(1), QStringLiteral("QSOs per day"));
    // The setup dialog switched the program to Japanese: everything follows,
    // tabs and buttons as well as the charts.
    settings.Interface = Language::Japanese;
    // The window reads this same settings object again, so changing Interface and then calling
    // ApplyLanguage is all a language switch needs.
    window.ApplyLanguage();
    QCOMPARE(window.windowTitle(), QString::fromUtf8("グラフ"));
    QCOMPARE(window.Tabs->tabText(0), QString::fromUtf8("時間別 QSO 数"));
    QCOMPARE(window.Tabs->tabText(1), QString::fromUtf8("日別 QSO 数"));
    QCOMPARE(window.Tabs->tabText(2), QString::fromUtf8("マルチ"));
    QCOMPARE(window.SaveBtn->text(), QString::fromUtf8("PNG で保存..."));
    QCOMPARE(window.CloseBtn->text(), QString::fromUtf8("閉じる"));
    QCOMPARE(window.HourView->chart()->title(), QString::fromUtf8("UTC 時間別の QSO 数: 3"));
    // The run's figures are kept.
    QCOMPARE(BarSets(window.HourView).value("14").at(5), qreal(3));
    settings.Interface = Language::English;
    window.ApplyLanguage();
    QCOMPARE(window.Tabs->tabText(2), QStringLiteral("Multipliers"));
}

void ChartWndTest::dayLabelsLegendAndPngSuffix()
{
    RunSettings settings;
    settings.Interface = Language::English;
    settings.ProgramFolder = "/tmp/";
    TChartWnd window(nullptr, settings);
    ChartData run;
    for (int k = 0; k < kBandColumns; ++k)
        run.perDay[30][k] = run.perHour[0][k] = 1;
    window.SetData(run);
    // A label for each of the 31 days at its bar, the legend beside the
    // plot with every band.
    auto* days = qobject_cast<QCategoryAxis*>(window.DayView->chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(days != nullptr);
    QCOMPARE(days->categoriesLabels().size(), 31);
    QCOMPARE(days->categoriesLabels().last(), QStringLiteral("31"));
    // The category labelled "31" ends at 30, the position of the 31st bar counted from 0.
    QCOMPARE(days->endValue(QStringLiteral("31")), qreal(30));
    QCOMPARE(window.DayView->chart()->legend()->alignment(), Qt::AlignRight);
    QCOMPARE(BarSets(window.DayView).size(), kBandColumns);

    // ".png" is added unless the name already ends in it, in any letter case. A dot in a folder
    // name does not count, and a different extension is kept with ".png" appended after it.
    const std::pair<const char*, const char*> names[] = {
        {"/tmp/days", "/tmp/days.png"},         {"/tmp/days.png", "/tmp/days.png"},
        {"/tmp/DAYS.PNG", "/tmp/DAYS.PNG"},     {"/tmp/v1.2/days", "/tmp/v1.2/days.png"},
        {"/tmp/days.jpg", "/tmp/days.jpg.png"},
    };
    for (const auto& [typed, expected] : names)
        QCOMPARE(TChartWnd::WithPngSuffix(QString::fromLatin1(typed)), QString::fromLatin1(expected));

    // Save as PNG with a name typed without the suffix.
    TempDir dir;
    const QString typed = QString::fromStdString(dir / "my-days");
    // The chooser is answered only for a save that asks for the png suffix, and it returns the
    // name without a suffix. The handler it replaces is restored once the click is done.
    auto previous = FileChooser::SetHandler([&](const FileChooser::Request& request) {
        return FileChooser::Answer{request.save && request.defaultSuffix == QLatin1String("png"), typed, 1};
    });
    // Tab 1 is the per-day chart.
    window.Tabs->setCurrentIndex(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.SaveBtn->click();
    FileChooser::SetHandler(previous);
    // The file must exist under the typed name with ".png" added by WithPngSuffix.
    QVERIFY(QImage(typed + QStringLiteral(".png")).width() > 0);
}

QTEST_MAIN(ChartWndTest)
#include "ChartWndTest.moc"
