// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TChartWnd.h"
#include "app/Cp932Edge.h"
#include "app/FileChooser.h"
#include "app/ScreenFit.h"
#include "app/WindowText.h"
#include "util/Globals.h"
#include "app/MessageBoxes.h"

#include <QCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollArea>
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

// Animations are off, so a rebuilt chart shows its final bars at once, also when it is grabbed for
// saving.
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
    // With no QSOs the axis still runs from 0 to 4 instead of collapsing to a single value;
    // applyNiceNumbers then rounds the ends.
    axis->setRange(0, std::max<uint32_t>(highest, 4));
    axis->applyNiceNumbers();
    axis->setMinorTickCount(0);
    return axis;
}

// The least room a chart is readable in.
const QSize kSmallestCharts(960, 440);

} // namespace

// Window texts in the language of Settings.
QString TChartWnd::Tr(TextId id) const
{
    return Text(id, Settings.English());
}

TChartWnd::TChartWnd(QWidget* owner, const RunSettings& settings)
    : QWidget(owner, Qt::Window)
    , Settings(settings)
{
    if (owner)
        setFont(owner->font());

    // Tab order is hours, days, multipliers. ApplyLanguage's tab texts and the file names in
    // SaveBtnClick rely on it.
    Tabs = new QTabWidget(this);
    HourView = new QChartView(this);
    DayView = new QChartView(this);
    MultiView = new QChartView(this);
    for (QChartView* view : {HourView, DayView, MultiView})
        view->setRenderHint(QPainter::Antialiasing);
    // Tabs get their titles in ApplyLanguage.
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
    // Below this the day labels and the legend no longer fit: a smaller
    // window (a small or highly scaled screen) scrolls the charts instead.
    Tabs->setMinimumSize(kSmallestCharts);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(Tabs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    // Sets captions and empty charts, so the window is complete before any run's data arrives.
    SetData(ChartData{});
    ScreenFit::CloseOnEscape(this);
    // Room for 31 day labels side by side and a legend of every band.
    ScreenFit::Place(this, QSize(1000, 620), owner);
}

// Redraws too, because chart titles, axis titles and legend names are built as text in the
// language.
void TChartWnd::ApplyLanguage()
{
    setWindowTitle(Tr(TextId::Charts));
    Tabs->setTabText(0, Tr(TextId::ChartTabHours));
    Tabs->setTabText(1, Tr(TextId::ChartTabDays));
    Tabs->setTabText(2, Tr(TextId::ChartTabMultipliers));
    SaveBtn->setText(Tr(TextId::ChartSavePng));
    CloseBtn->setText(Tr(TextId::Close));
    if (parentWidget())
        setFont(parentWidget()->font());
    Draw();
}

// counts is rows × kBandColumns, row after row: counts[r * kBandColumns + k] is band k in row r.
// The title's %1 is replaced by total.
void TChartWnd::DrawBands(QChartView* view, const QString& title, const QString& axisTitle,
                          const QStringList& categories, const uint32_t* counts, int rows, uint32_t total)
{
    QChart* chart = NewChart(title.arg(total));
    auto* series = new QStackedBarSeries;
    // The tallest stacked bar is the largest row sum. An hour with 3 QSOs on one band and 4 on
    // another stands 7 high, and the count axis is sized to that.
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
        // Legend entry such as "band (12)", using kBandColumnNames.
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
    // The range from -0.5 to n - 0.5 centres category i on value i, under bar i.
    x->setRange(-0.5, categories.size() - 0.5);
    for (qsizetype i = 0; i < categories.size(); ++i)
        x->append(categories[i], static_cast<qreal>(i));
    x->setTitleText(axisTitle);
    x->setGridLineVisible(false);
    // Only the 31-day chart has more than 24 categories; its labels get 2 pixels smaller, but
    // never below 8.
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
    // With no band worked there is no bar set, and the legend is hidden.
    chart->legend()->setVisible(series->count() > 0);

    QChart* old = view->chart();
    view->setChart(chart);
    // setChart releases the previous chart without freeing it. The first call frees the view's
    // initial chart.
    delete old;
}

void TChartWnd::DrawMultipliers(const ChartData& charts)
{
    // With no steps, an all-zero step stands in as the final counts shown in the title and legend.
    const ChartData::MultiStep last = charts.steps.empty() ? ChartData::MultiStep{} : charts.steps.back();
    QChart* chart = NewChart(Tr(TextId::ChartMultiTitle).arg(last.multiplier));
    struct Line {
        QString name;
        // A pointer to member picks which count of a step this line plots.
        uint32_t ChartData::MultiStep::*count;
        QColor colour;
    };
    const Line lines[] = {
        {Tr(TextId::ChartJaAreas), &ChartData::MultiStep::jaAreas, QColor(0xd6, 0x27, 0x28)},
        {Tr(TextId::ChartDxEntities), &ChartData::MultiStep::dxEntities, QColor(0x1f, 0x77, 0xb4)},
        {Tr(TextId::ChartDays), &ChartData::MultiStep::days, QColor(0x2c, 0xa0, 0x2c)},
        {Tr(TextId::ChartMultiplier), &ChartData::MultiStep::multiplier, Qt::black},
    };
    auto* x = new QValueAxis;
    x->setTitleText(Tr(TextId::ChartDayAxis));
    x->setLabelFormat("%d");
    // Day d starts at x = d, so 32 closes the last day, day 31.
    x->setRange(1, 32);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(1);
    // Major ticks fall on days 1, 6, 11 and so on, with four minor ticks between them, one per
    // day.
    x->setTickInterval(5);
    x->setMinorTickCount(4);
    chart->addAxis(x, Qt::AlignBottom);
    // The y axis is scaled to the final multiplier.
    QValueAxis* y = CountAxis(Tr(TextId::ChartCount), last.multiplier);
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
            // Hour 0 maps to day 1 and hour 24 to day 2.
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
    // The data is kept so that ApplyLanguage can redraw it in another language.
    Figures = charts;
    ApplyLanguage();
}

void TChartWnd::Draw()
{
    const ChartData& charts = Figures;
    QStringList hours;
    // Labels "00" to "23"; arg pads with zeros to width 2.
    for (int h = 0; h < 24; ++h)
        hours << QString("%1").arg(h, 2, 10, QChar('0'));
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QString::number(d);
    // perHour is passed flat as 24 rows of kBandColumns, the layout DrawBands indexes.
    DrawBands(HourView, Tr(TextId::ChartHourTitle), Tr(TextId::ChartHourAxis), hours, &charts.perHour[0][0], 24,
              charts.HourTotal());
    DrawBands(DayView, Tr(TextId::ChartDayTitle), Tr(TextId::ChartDayAxis), days, &charts.perDay[0][0], 31,
              charts.DayTotal());
    DrawMultipliers(charts);
}

// "chart.PNG" is kept as it is, "chart" becomes "chart.png", and "chart.jpg" becomes
// "chart.jpg.png".
QString TChartWnd::WithPngSuffix(const QString& path)
{
    // A name typed without the suffix gets it, so the picture opens as one.
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0
               ? path
               : path + QStringLiteral(".png");
}

bool TChartWnd::SavePng(const QString& path) const
{
    // Saves the current tab's chart as it is drawn, at its size on screen. False when the current
    // tab is not a chart view or the file cannot be written.
    auto* view = qobject_cast<QChartView*>(Tabs->currentWidget());
    return view && view->grab().save(path, "PNG");
}

void TChartWnd::SaveBtnClick()
{
    static const char* const kNames[] = {"hours", "days", "multipliers"};
    FileChooser::Request request;
    request.parent = this;
    request.save = true;
    // The suggested name is the current tab's name in the program folder. The clamp keeps the
    // index inside kNames when no tab is current (-1).
    request.fileName =
        Cp932Edge::PathToQt(Settings.ProgramFolder.c_str()) + kNames[std::clamp(Tabs->currentIndex(), 0, 2)];
    request.defaultSuffix = QStringLiteral("png");
    request.filters = FileChooser::SplitFilter(Tr(TextId::ChartPngFilter));
    const FileChooser::Answer answer = FileChooser::Choose(request);
    // A cancelled chooser leaves quietly.
    if (!answer.accepted)
        return;
    // The suffix is checked again here, whatever the chooser returned.
    const QString path = WithPngSuffix(answer.path);
    if (!SavePng(path))
        UpdateFailedBox(FileError{Cp932Edge::PathFromQt(path)});
}
