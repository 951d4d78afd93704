// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CWebRef.h"
#include "contest/CTotalizer.h"
#include "contest/RunSettings.h"
#include "contest/ChartData.h"
#include "contest/TotalizerView.h"
#include "util/TextEncoding.h"

#include <QMainWindow>

#include <cstdint>
#include <string>

class QAction;
class QMenu;
class LogWatchTimer;
class QTableView;
class QsoGridModel;
class StatusPane;
class TBoardWnd;
class TChartWnd;
class TFileEdit;

// The main window: the QSO grid above, the status pane below, the File,
// View and Help menus. It owns the totaliser's run (through CTotalizer)
// and the document viewers, and it is the totaliser's view.
class TMainWnd : public QMainWindow, public TotalizerView {
    Q_OBJECT
public:
    // Start-up: the program's start-up for the folder of `programFile`, the
    // language, the DXCC list. No log is loaded.
    explicit TMainWnd(const char* programFile);
    ~TMainWnd() override;

    // "VELKORA Ver " and the release number, e.g. "VELKORA Ver 1.0.0"
    static const char* const TitleText;

    // --- Settings, language, caption ------------------------------------
    void ReadSettings();
    void WriteSettings();
    void ApplyLanguage();
    void UpdateCaption();

    // --- Commands -----------------------------------------------------------
    void KFClick();
    void KFSClick();
    void KFLClick();
    void KFRClick();
    void KVClick();
    void KVLClick();
    void KVSClick();
    void KVAClick();
    // View, Charts...: the charts window of the last run, drawn afresh.
    void KVGClick();
    // File, Watch log (checkable): totalise the loaded log again whenever it
    // changes on disk, without opening the viewers (TMainWndWatch.cpp).
    void KFWClick(bool on);
    // View, Multiplier board...: the board of the last run, kept up to date.
    void KVBClick();
    // Help menu opens: a web page item is enabled when its address is set.
    void KHClick();
    void KHTClick();
    void KHMClick();
    void KHRClick();
    void KHWClick();
    // Loads a log as if the user had chosen it in the log-file dialog (the
    // log named on the command line).
    // `encoding`: that of a foreign log's texts (Auto: decided from the file).
    void LoadChosenLog(const std::string& path, TextEncoding encoding = TextEncoding::Auto);

    // --- Grid and status pane -------------------------------------------
    void MemoClick();
    void MemoDblClick();
    void GridDblClick();
    // The QSO record of the selected grid row, -1 on no row.
    int32_t SelectedRecord() const;
    // The first QSO row shown at the top of the grid.
    int32_t TopRecord() const;

    // --- TotalizerView --------------------------------------------------------
    void SetStatusText(const char* text) override;
    void SetQsoCount(int32_t count) override;
    void SelectQso(int32_t record) override;
    void RedrawGrid() override;
    void OpenDocument(const char* path) override;

    RunSettings Settings; // read at start-up, written when the program ends
    CTotalizer Totalizer;
    bool LineSelected = false; // the last status-pane click chose a QSO
    TFileEdit* LogSheetEdit = nullptr;
    TFileEdit* SummaryEdit = nullptr;
    TFileEdit* AnalysisEdit = nullptr;
    TChartWnd* ChartWnd = nullptr; // made by the first Charts..., then kept
    ChartData RunCharts;           // the figures of the last run
    TBoardWnd* BoardWnd = nullptr; // made by the first Multiplier board..., then kept
    LogWatchTimer* LogWatch;
    std::string ChosenLog; // the log last loaded as the user chose it: what Watch log watches
    CWebRef WebRef;        // the browser, read once at start-up
    // The encoding ChosenLog was loaded with, kept for the watch's runs.
    TextEncoding ChosenEncoding = TextEncoding::Auto;

    QTableView* Grid;
    QsoGridModel* GridModel;
    StatusPane* Memo;
    QMenu* KF;
    QAction* KFS;
    QAction* KFL;
    QAction* KFR;
    QAction* KFW;
    QMenu* KV;
    QAction* KVL;
    QAction* KVS;
    QAction* KVA;
    QAction* KVG;
    QAction* KVB;
    QMenu* KH;
    QAction* KHT;
    QAction* KHM;
    QAction* KHR;
    QAction* KHW;

protected:
    // The close query: the working log closed and deleted, the settings
    // written, the viewers destroyed without their question. Always closes.
    void closeEvent(QCloseEvent* event) override;
    // A log file dropped onto the window loads like one chosen in the
    // log-file dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    // A view command: replaces the viewer of `member` by a fresh one on
    // `path` (none when the path is empty).
    void ViewDocument(TFileEdit*& member, const std::string& path);
    void DestroyViewers();
    // After a load that totalised: the figures of the new run, shown at once
    // when the charts window is open. Taken right after the run, so a
    // correction made later shows only after Re-totalize, as in the
    // documents.
    void UpdateCharts();
    // A run of Watch log after the log changed.
    void WatchRun();
    void UpdateBoard();
};
