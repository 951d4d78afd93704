// SPDX-License-Identifier: GPL-3.0-or-later
// File > Watch log and View > Multiplier board: the score while the contest
// runs, totalised again whenever the logger saves the log.
#include "app/TMainWnd.h"

#include "app/LogWatchTimer.h"
#include "app/TBoardWnd.h"
#include "contest/MultiplierBoard.h"

#include <QAction>
#include <QDate>
#include <QDateTime>

void TMainWnd::KFWClick(bool on)
{
    if (!on) {
        LogWatch->Stop();
        return;
    }
    if (ChosenLog.empty()) {
        // Nothing loaded yet: the next log loaded is watched.
        return;
    }
    LogWatch->Watch(ChosenLog);
}

void TMainWnd::WatchRun()
{
    // The logger's file is read as the load-log command reads it, and only
    // read. The viewers stay as they are; the status pane, the grid, the
    // charts and the board show the new run.
    const std::string path = LogWatch->Path();
    Totalizer.SetQuietClose(true);
    const int loaded = Totalizer.Load(path, ChosenEncoding);
    Totalizer.SetQuietClose(false);
    if (loaded)
        UpdateCharts();
    UpdateCaption();
}

void TMainWnd::KVBClick()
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
