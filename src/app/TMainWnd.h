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
class QLabel;
class QSplitter;
class QMenu;
class LogWatchTimer;
class QTableView;
class QsoGridModel;
class StatusPane;
class TBoardWnd;
class TChartWnd;
class TDocumentWnd;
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
    // Says, once the window is up, that the program folder is not the
    // user's to write (and so settings are neither read nor kept).
    void TellFolderUnwritable();
    void WriteSettings();
    void ApplyLanguage();
    void UpdateCaption();
    // Ends the program as File > Quit does but asks nothing (a signal asked
    // for the end): a box or dialog that is open is cancelled first, unsaved
    // viewer edits are dropped; the working log still goes and the settings
    // are still written.
    void QuitWithoutQuestions();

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

    RunSettings Settings; // read at start-up, written when the program ends
    CTotalizer Totalizer;
    bool LineSelected = false; // the last status-pane click chose a QSO
    TFileEdit* LogSheetEdit = nullptr;
    TFileEdit* SummaryEdit = nullptr;
    TFileEdit* AnalysisEdit = nullptr;
    // The window whose tabs the three viewers are; made by the first view.
    TDocumentWnd* DocumentWnd = nullptr;
    TChartWnd* ChartWnd = nullptr; // made by the first Charts..., then kept
    ChartData RunCharts;           // the figures of the last run
    TBoardWnd* BoardWnd = nullptr; // made by the first Multiplier board..., then kept
    LogWatchTimer* LogWatch;
    CWebRef WebRef; // the browser, read once at start-up
    // The log the user chose for the run on show (a foreign log's own
    // path, where LoadedLog() names its conversion); empty before the first.
    std::string OpenedPath;
    // The program folder cannot be written: no per-user folder could be
    // made, so it may be anybody's.
    bool FolderUnwritable = false;
    // Set by QuitWithoutQuestions: the close asks nothing.
    bool NoQuestions = false;
    // The encoding OpenedPath was loaded with, kept for the watch's runs.
    TextEncoding ChosenEncoding = TextEncoding::Auto;

    QSplitter* Splitter;
    QTableView* Grid;
    QsoGridModel* GridModel;
    StatusPane* Memo;
    QLabel* ScoreLine; // the totals of the run on show, in the status bar

protected:
    // The close query: each viewer with unsaved edits asks first (Cancel
    // keeps the program running); then the working log is closed and
    // deleted, the settings written and the viewers destroyed.
    void closeEvent(QCloseEvent* event) override;
    // A log file dropped onto the window loads like one chosen in the
    // log-file dialog.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The grid's keys (Enter, F2) and its width (the columns follow it).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- Commands (the menus' items; each has its code as objectName) ----
    void onFileMenuShow();
    void onSetup();
    void onLoadLog();
    void onRetotalize();
    void onViewMenuShow();
    void onViewLogSheet();
    void onViewSummary();
    void onViewAnalysis();
    // View, Charts...: the charts window of the last run, drawn afresh.
    void onCharts();
    // File, Watch log (checkable): totalise the loaded log again whenever it
    // changes on disk, without opening the viewers (TMainWndWatch.cpp).
    void onWatchLog(bool on);
    // View, Multiplier board...: the board of the last run, kept up to date.
    void onBoard();
    // View, Hand corrections...: the kept corrections of foreign logs, with
    // Remove; the loaded foreign log is loaded again when one of its own
    // went.
    void onHandCorrections();
    // Help menu opens: a web page item is enabled when its address is set.
    void onHelpMenuShow();
    void onHelpText();
    void onDownloadPage();
    void onReflectorPage();
    void onHomePage();
    // Help, About: the version and the licence.
    void onAbout();

    QMenu* fileMenu_;
    QAction* setupAction_;
    QAction* loadLogAction_;
    QAction* retotalizeAction_;
    QAction* watchLogAction_;
    QAction* quitAction_;
    QMenu* viewMenu_;
    QAction* logSheetAction_;
    QAction* summaryAction_;
    QAction* analysisAction_;
    QAction* chartsAction_;
    QAction* boardAction_;
    QAction* handCorrectionsAction_;
    QMenu* helpMenu_;
    QAction* helpTextAction_;
    QAction* downloadAction_;
    QAction* reflectorAction_;
    QAction* homePageAction_;
    QAction* aboutAction_;
    // Beside the score line while the grid is older than the watched log
    // (a run of Watch log was cancelled at a viewer's question).
    QLabel* watchNote_ = nullptr;
    bool watchBehind_ = false;

    void BuildMenus();
    // The score line from the run on show, in the window's language.
    void UpdateScoreLine();
    void WidenForScoreLine();
    void FitColumns();
    // The setup command; `callRequired` when a log waits for the call sign.
    void RunSetup(bool callRequired);
    // True when a call sign is set, after asking for one in the setup
    // dialog when none was.
    bool HaveCallSign();
    // A view command: replaces the viewer of `member` by a fresh one on
    // `path` (none when the path is empty), the document window's tab of
    // `slot` (TDocumentWnd::Slot).
    void ViewDocument(TFileEdit*& member, const std::string& path, int slot);
    // A load of `path` that replaces the run on show: the viewers' close
    // questions first (false on Cancel), then the load; false when it
    // stopped (the user has been told).
    bool RunLoad(const std::string& path, TextEncoding encoding);
    // The same for re-totalising the loaded log; false also when there is
    // nothing to re-totalise.
    bool RunRetotalize();
    // The viewers' close questions, then no viewer; false on Cancel.
    bool ReadyForRun();
    // After a run: its documents in viewers (or the request to correct
    // unknown entities first), the charts, and why nothing counted when
    // nothing did.
    void RunDone(const RunResult& run);
    // After a run that counted nothing: says why, with the months that do
    // hold SSTV QSOs, and offers the contest year of the latest August
    // among them.
    void TellNothingCounted(const RunResult& run);
    // The close question of every viewer with unsaved edits; false when the
    // user kept one (Cancel, or its save failed).
    bool ConfirmViewersClose();
    void DestroyViewers();
    // After a watched run: the open viewers show the new documents.
    void RefreshViewers();
    // After a load that totalised: the figures of the new run, shown at once
    // when the charts window is open. Taken right after the run, so a
    // correction made later shows only after Re-totalize, as in the
    // documents.
    void UpdateCharts();
    // What a correction from the grid says: its information in the status
    // bar (the Edit multi dialog said it before), the rest in boxes.
    void ShowCorrectionMessages(const MessageList& messages);
    // A run of Watch log after the log changed.
    void WatchRun();
    void UpdateBoard();
};
