// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TChartWnd.h"
#include "app/Cp932Edge.h"
#include "app/FileChooser.h"
#include "util/Globals.h"
#include "util/MessageBox.h"

#include <QCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// One colour per band column, from the low bands (warm) to the high ones.
const QColor kBandColours[kBandColumns] = {
    QColor(0x8c, 0x1d, 0x18), QColor(0xd6, 0x27, 0x28), QColor(0xff, 0x7f, 0x0e), QColor(0xe3, 0xb5, 0x05),
    QColor(0xbc, 0xbd, 0x22), QColor(0x2c, 0xa0, 0x2c), QColor(0x17, 0xbe, 0xcf), QColor(0x1f, 0x77, 0xb4),
    QColor(0x39, 0x3b, 0x79), QColor(0x94, 0x67, 0xbd), QColor(0xe3, 0x77, 0xc2), QColor(0x7f, 0x7f, 0x7f),
};

QChart* NewChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Beside the plot, one band a line: a bottom row cuts a long legend.
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

// A count axis with whole numbers and some room above the highest value.
QValueAxis* CountAxis(const QString& title, uint32_t highest)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat("%d");
    axis->setRange(0, std::max<uint32_t>(highest, 4));
    axis->applyNiceNumbers();
    axis->setMinorTickCount(0);
    return axis;
}

} // namespace

QString TChartWnd::Tr(const char* english, const char* japanese) const
{
    return QString::fromUtf8(Settings.English() ? english : japanese);
}

TChartWnd::TChartWnd(QWidget* owner, const RunSettings& settings)
    : QWidget(owner, Qt::Window)
    , Settings(settings)
{
    if (owner)
        setFont(owner->font());
    // Room for 31 day labels side by side and a legend of every band.
    resize(1000, 620);

    Tabs = new QTabWidget(this);
    HourView = new QChartView(this);
    DayView = new QChartView(this);
    MultiView = new QChartView(this);
    for (QChartView* view : {HourView, DayView, MultiView})
        view->setRenderHint(QPainter::Antialiasing);
    Tabs->addTab(HourView, QString());
    Tabs->addTab(DayView, QString());
    Tabs->addTab(MultiView, QString());

    SaveBtn = new QPushButton(this);
    CloseBtn = new QPushButton(this);
    connect(SaveBtn, &QPushButton::clicked, this, &TChartWnd::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveBtn);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tabs);
    layout->addLayout(buttons);

    SetData(ChartData{});
}

void TChartWnd::ApplyLanguage()
{
    setWindowTitle(Tr("Charts", "グラフ"));
    Tabs->setTabText(0, Tr("QSOs per hour", "時間別 QSO 数"));
    Tabs->setTabText(1, Tr("QSOs per day", "日別 QSO 数"));
    Tabs->setTabText(2, Tr("Multipliers", "マルチ"));
    SaveBtn->setText(Tr("Save as PNG...", "PNG で保存..."));
    CloseBtn->setText(Tr("Close", "閉じる"));
    if (parentWidget())
        setFont(parentWidget()->font());
    Draw();
}

void TChartWnd::DrawBands(QChartView* view, const QString& title, const QString& axisTitle,
                          const QStringList& categories, const uint32_t* counts, int rows, uint32_t total)
{
    QChart* chart = NewChart(title.arg(total));
    auto* series = new QStackedBarSeries;
    uint32_t highest = 0;
    for (int r = 0; r < rows; ++r) {
        uint32_t sum = 0;
        for (int k = 0; k < kBandColumns; ++k)
            sum += counts[r * kBandColumns + k];
        highest = std::max(highest, sum);
    }
    // Only the bands worked get a bar set (and a line in the legend).
    for (int k = 0; k < kBandColumns; ++k) {
        uint32_t bandTotal = 0;
        for (int r = 0; r < rows; ++r)
            bandTotal += counts[r * kBandColumns + k];
        if (bandTotal == 0)
            continue;
        auto* set = new QBarSet(QString("%1 (%2)").arg(kBandColumnNames[k]).arg(bandTotal));
        set->setColor(kBandColours[k]);
        set->setBorderColor(kBandColours[k]);
        for (int r = 0; r < rows; ++r)
            *set << counts[r * kBandColumns + k];
        series->append(set);
    }
    series->setBarWidth(0.8);
    chart->addSeries(series);
    // A label at each bar's centre: a bar-category axis cuts a label wider
    // than its bar to an ellipsis, which left days 10 to 31 unreadable.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setRange(-0.5, categories.size() - 0.5);
    for (qsizetype i = 0; i < categories.size(); ++i)
        x->append(categories[i], static_cast<qreal>(i));
    x->setTitleText(axisTitle);
    x->setGridLineVisible(false);
    if (categories.size() > 24) {
        QFont small = x->labelsFont();
        small.setPixelSize(std::max(8, QFontInfo(small).pixelSize() - 2));
        x->setLabelsFont(small);
    }
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y = CountAxis("QSO", highest);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setVisible(series->count() > 0);

    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

void TChartWnd::DrawMultipliers(const ChartData& charts)
{
    const ChartData::MultiStep last = charts.steps.empty() ? ChartData::MultiStep{} : charts.steps.back();
    QChart* chart = NewChart(Tr("Multipliers: %1", "マルチ: %1").arg(last.multiplier));
    struct Line {
        QString name;
        uint32_t ChartData::MultiStep::*count;
        QColor colour;
    };
    const Line lines[] = {
        {Tr("JA areas (%1)", "JA エリア (%1)"), &ChartData::MultiStep::jaAreas, QColor(0xd6, 0x27, 0x28)},
        {Tr("DX entities (%1)", "DX エンティティ (%1)"), &ChartData::MultiStep::dxEntities, QColor(0x1f, 0x77, 0xb4)},
        {Tr("Days (%1)", "日数 (%1)"), &ChartData::MultiStep::days, QColor(0x2c, 0xa0, 0x2c)},
        {Tr("Multiplier (%1; 10 days at most)", "マルチ合計 (%1、日数は最大 10)"), &ChartData::MultiStep::multiplier,
         Qt::black},
    };
    auto* x = new QValueAxis;
    x->setTitleText(Tr("Day of August (UTC)", "8 月の日 (UTC)"));
    x->setLabelFormat("%d");
    x->setRange(1, 32);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(1);
    x->setTickInterval(5);
    x->setMinorTickCount(4);
    chart->addAxis(x, Qt::AlignBottom);
    QValueAxis* y = CountAxis(Tr("Count", "数"), last.multiplier);
    chart->addAxis(y, Qt::AlignLeft);
    for (const Line& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.name.arg(last.*line.count));
        QPen pen(line.colour);
        pen.setWidth(2);
        series->setPen(pen);
        // Steps: a count keeps its value until the QSO that raised it.
        uint32_t before = 0;
        for (const ChartData::MultiStep& step : charts.steps) {
            const double day = 1 + step.hour / 24;
            series->append(day, before);
            series->append(day, step.*line.count);
            before = step.*line.count;
        }
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    QChart* old = MultiView->chart();
    MultiView->setChart(chart);
    delete old;
}

void TChartWnd::SetData(const ChartData& charts)
{
    Figures = charts;
    ApplyLanguage();
}

void TChartWnd::Draw()
{
    const ChartData& charts = Figures;
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << QString("%1").arg(h, 2, 10, QChar('0'));
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QString::number(d);
    DrawBands(HourView, Tr("QSOs per UTC hour: %1", "UTC 時間別の QSO 数: %1"), Tr("Hour (UTC)", "時 (UTC)"), hours,
              &charts.perHour[0][0], 24, charts.HourTotal());
    DrawBands(DayView, Tr("QSOs per UTC day: %1", "UTC 日別の QSO 数: %1"), Tr("Day of August (UTC)", "8 月の日 (UTC)"),
              days, &charts.perDay[0][0], 31, charts.DayTotal());
    DrawMultipliers(charts);
}

QString TChartWnd::WithPngSuffix(const QString& path)
{
    // A name typed without the suffix gets it, so the picture opens as one.
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0
               ? path
               : path + QStringLiteral(".png");
}

bool TChartWnd::SavePng(const QString& path) const
{
    auto* view = qobject_cast<QChartView*>(Tabs->currentWidget());
    return view && view->grab().save(path, "PNG");
}

void TChartWnd::SaveBtnClick()
{
    static const char* const kNames[] = {"hours", "days", "multipliers"};
    FileChooser::Request request;
    request.parent = this;
    request.save = true;
    request.fileName =
        Cp932Edge::PathToQt(Settings.ProgramFolder.c_str()) + kNames[std::clamp(Tabs->currentIndex(), 0, 2)];
    request.defaultSuffix = QStringLiteral("png");
    request.filters = FileChooser::SplitFilter(Tr("PNG images|*.png", "PNG 画像|*.png"));
    const FileChooser::Answer answer = FileChooser::Choose(request);
    if (!answer.accepted)
        return;
    const QString path = WithPngSuffix(answer.path);
    if (!SavePng(path))
        UpdateFailedBox(FileError{Cp932Edge::PathFromQt(path)});
}
