// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/ChartData.h"
#include "contest/RunSettings.h"

#include <QWidget>

class QChartView;
enum class TextId;
class QPushButton;
class QTabWidget;

// The charts of the last run: counted QSOs per UTC hour and per UTC day,
// stacked by band, and the course of the multipliers over the contest.
// A window of its own beside the main window; it follows the language of
// the settings (ApplyLanguage). The figures are those of the analysis file
// (ChartData). Pictures are saved in the settings' program folder.
class TChartWnd : public QWidget {
    Q_OBJECT
public:
    TChartWnd(QWidget* owner, const RunSettings& settings);

    // Draws the charts anew from a run's figures (after every run,
    // Re-totalize included).
    void SetData(const ChartData& charts);
    // Titles, tabs and buttons in the program's language, the charts drawn
    // again with it.
    void ApplyLanguage();
    // `path` with ".png" added unless it ends in it (any case).
    static QString WithPngSuffix(const QString& path);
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
    void Draw();
    // A text in the settings' language.
    QString Tr(TextId id) const;
    void DrawBands(QChartView* view, const QString& title, const QString& axisTitle, const QStringList& categories,
                   const uint32_t* counts, int rows, uint32_t total);
    void DrawMultipliers(const ChartData& charts);

    ChartData Figures; // of the run on show
    const RunSettings& Settings;
};
