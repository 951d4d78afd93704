// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TChartWnd.h"
#include "contest/CTotalizer.h"
#include "contest/ChartData.h"
#include "contest/TotalizerView.h"
#include "ref/CCountry.h"
#include "util/Globals.h"
#include "util/SYSSET.h"

#include "support/RecordedMessages.h"
#include "support/TempDir.h"

#include <QBarSet>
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

class QuietView : public TotalizerView {
public:
    void SetStatusText(const char*) override {}
    void SetQsoCount(int32_t) override {}
    void SelectQso(int32_t) override {}
    void RedrawGrid() override {}
    void OpenDocument(const char*) override {}
};

// The bundled sample totalised with the shipped DXCC list, as a user's
// first run would be.
ChartData SampleRun(const TempDir& dir)
{
    RunSettings settings;
    settings.ProgramFolder = dir.Path();
    settings.Entrant.Year = 2026;
    settings.Entrant.Call = "JA1ZZZ";
    settings.Dxcc->Load(VELKORA_BIN_DIR "/ARRL.DX");
    std::filesystem::copy_file(VELKORA_SOURCE_DIR "/data/SAMPLE.LGD", dir / "SAMPLE.LGD");
    QuietView view;
    CTotalizer run(view, settings);
    RecordedMessages boxes;
    run.Load(dir / "SAMPLE.LGD");
    ChartData charts = run.Charts();
    run.CloseWorkLog();
    return charts;
}

// Per band name, the values of its bar set in the chart.
QMap<QString, QList<qreal>> BarSets(QChartView* view)
{
    QMap<QString, QList<qreal>> sets;
    for (QAbstractSeries* series : view->chart()->series()) {
        auto* bars = qobject_cast<QStackedBarSeries*>(series);
        if (!bars)
            continue;
        for (QBarSet* set : bars->barSets()) {
            QList<qreal> values;
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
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
};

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
    const ChartData charts = SampleRun(dir);
    QVERIFY(charts.qsos > 0);
    RunSettings settings;
    settings.ProgramFolder = dir.Path();
    settings.UseEnglish = english;

    TChartWnd window(nullptr, settings);
    window.SetData(charts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.HourView->chart()->title(), hourTitle.arg(charts.HourTotal()));
    // Every band worked has its bar set with the figures of each hour and
    // day; bands not worked have none.
    const auto hours = BarSets(window.HourView);
    const auto days = BarSets(window.DayView);
    for (int k = 0; k < kBandColumns; ++k) {
        const QString band = kBandColumnNames[k];
        uint32_t worked = 0;
        for (const auto& day : charts.perDay)
            worked += day[k];
        QCOMPARE(hours.contains(band), worked != 0);
        QCOMPARE(days.contains(band), worked != 0);
        if (!hours.contains(band))
            continue;
        for (int h = 0; h < 24; ++h)
            QCOMPARE(hours[band].at(h), qreal(charts.perHour[h][k]));
        for (int d = 0; d < 31; ++d)
            QCOMPARE(days[band].at(d), qreal(charts.perDay[d][k]));
    }
    // The multiplier lines end at the run's counts.
    const QList<QAbstractSeries*> lines = window.MultiView->chart()->series();
    QCOMPARE(lines.size(), 4);
    const ChartData::MultiStep& last = charts.steps.back();
    const uint32_t ends[] = {last.jaAreas, last.dxEntities, last.days, last.multiplier};
    for (int i = 0; i < 4; ++i) {
        auto* line = qobject_cast<QLineSeries*>(lines[i]);
        QVERIFY(line && line->count() == 2 * int(charts.steps.size()));
        QCOMPARE(line->at(line->count() - 1).y(), qreal(ends[i]));
    }

    window.Tabs->setCurrentIndex(2);
    // Saving writes the chart on show as a PNG of its size.
    const QString png = QString::fromStdString(dir / "multipliers.png");
    QVERIFY(window.SavePng(png));
    QImage image(png);
    QCOMPARE(image.size(), window.MultiView->size() * window.devicePixelRatio());
    QVERIFY(!window.SavePng(QString::fromStdString(dir / "missing-folder/x.png")));
}

void ChartWndTest::emptyRunAndRedraw()
{
    RunSettings settings;
    settings.UseEnglish = 1;
    TChartWnd window(nullptr, settings);
    QCOMPARE(window.HourView->chart()->title(), QString("QSOs per UTC hour: 0"));
    QVERIFY(BarSets(window.DayView).isEmpty());

    // A second run replaces the first one's figures.
    ChartData first;
    first.perHour[5][2] = 3;
    first.perDay[0][2] = 3;
    window.SetData(first);
    QCOMPARE(BarSets(window.HourView).value("14").at(5), qreal(3));
    ChartData second;
    second.perHour[7][8] = 2;
    second.perDay[1][8] = 2;
    window.SetData(second);
    const auto hours = BarSets(window.HourView);
    QCOMPARE(hours.keys(), QStringList{"144"});
    QCOMPARE(hours.value("144").at(7), qreal(2));
    QCOMPARE(window.HourView->chart()->title(), QString("QSOs per UTC hour: 2"));
}

QTEST_MAIN(ChartWndTest)
#include "ChartWndTest.moc"
