// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/ChartData.h"
#include "contest/RunSettings.h"

#include <QWidget>

class QChartView;
class QPushButton;
class QTabWidget;

// The charts of the last run: counted QSOs per UTC hour and per UTC day,
// stacked by band, and the course of the multipliers over the contest.
// A window of its own beside the main window; its language is the
// settings' when it is made. The figures are those of the analysis file
// (ChartData). Pictures are saved in the settings' program folder.
class TChartWnd : public QWidget {
    Q_OBJECT
public:
    TChartWnd(QWidget* owner, const RunSettings& settings);

    // Draws the charts anew from a run's figures (after every run,
    // Re-totalize included).
    void SetData(const ChartData& charts);
    // Saves the chart on show as a PNG picture at path (UTF-8). false when
    // it could not be written.
    bool SavePng(const QString& path) const;

    QTabWidget* Tabs = nullptr;
    QChartView* HourView = nullptr;
    QChartView* DayView = nullptr;
    QChartView* MultiView = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

private slots:
    void SaveBtnClick();

private:
    // A text in the settings' language.
    QString Tr(const char* english, const char* japanese) const;
    void DrawBands(QChartView* view, const QString& title, const QString& axisTitle, const QStringList& categories,
                   const uint32_t* counts, int rows, uint32_t total);
    void DrawMultipliers(const ChartData& charts);

    const RunSettings& Settings;
};
