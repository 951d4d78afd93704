// SPDX-License-Identifier: GPL-3.0-or-later
// File > Watch log and View > Multiplier board: the score while the contest
// runs, totalised again whenever the logger saves the log.
#include "app/TMainWnd.h"
#include "app/MessageBoxes.h"

#include "app/LogWatchTimer.h"
#include "app/TBoardWnd.h"
#include "app/TDocumentWnd.h"
#include "app/TFileEdit.h"
#include "contest/MultiplierBoard.h"
#include "util/PathUtil.h"

#include <QAction>
#include <QDate>
#include <QDateTime>

#include <utility>

void TMainWnd::onWatchLog(bool on)
{
    if (!on) {
        LogWatch->Stop();
        return;
    }
    if (OpenedPath.empty()) {
        // Nothing loaded yet: the next log loaded is watched.
        return;
    }
    LogWatch->Watch(OpenedPath);
}

void TMainWnd::WatchRun()
{
    // The logger's file is read as the load-log command reads it, and only
    // read. A viewer with edits asks first (Cancel skips this run; the next
    // save tries again); the viewers on show follow the new documents, and
    // the status pane, the grid, the charts and the board show the new run.
    if (!ConfirmViewersClose()) {
        // Said until a run brings the grid level with the log again.
        watchBehind_ = true;
        UpdateScoreLine();
        return;
    }
    const std::string path = LogWatch->Path();
    // Neither viewers nor the unknown-entities warning: the board lists them.
    const RunResult run = Totalizer.Load(path, ChosenEncoding);
    ShowMessages(run.messages);
    if (run.Ran()) {
        UpdateCharts();
        RefreshViewers();
    }
    UpdateCaption();
}

void TMainWnd::RefreshViewers()
{
    // None may show a run older than the files: a tab on show reads its
    // file again, a closed one goes.
    const RunTotals& totals = Totalizer.Totals();
    const std::pair<TFileEdit**, const std::string*> viewers[] = {
        {&LogSheetEdit, &totals.LogSheetPath}, {&SummaryEdit, &totals.SummaryPath}, {&AnalysisEdit, &totals.AnalysisPath}};
    for (const auto& [viewer, path] : viewers) {
        if (*viewer == nullptr)
            continue;
        if (DocumentWnd->Holds(*viewer) && !path->empty() && FileExists(path->c_str()) &&
            (*viewer)->OpenFile(path->c_str()))
            continue;
        delete *viewer;
        *viewer = nullptr;
    }
}

void TMainWnd::onBoard()
{
    if (!BoardWnd)
        BoardWnd = new TBoardWnd(this, Settings.English());
    UpdateBoard();
    BoardWnd->show();
    BoardWnd->raise();
    BoardWnd->activateWindow();
}

void TMainWnd::UpdateBoard()
{
    if (!BoardWnd)
        return;
    const QDate today = QDateTime::currentDateTimeUtc().date();
    BoardWnd->SetBoard(BuildMultiplierBoard(Totalizer, static_cast<int>(Settings.Entrant.Year), today.year(),
                                            today.month(), today.day()));
}
