// The main window's additions around the run: the Help menu (help text and
// web pages), the charts window and loading a log dropped onto the window.
#include "app/TMainWnd.h"

#include "app/Cp932Edge.h"
#include "app/LogDrop.h"
#include "app/ShowHelpText.h"
#include "app/TChartWnd.h"
#include "contest/ChartData.h"
#include "util/Globals.h"
#include "util/ProgramFolder.h"
#include "util/SYSSET.h"
#include "util/WEBSET.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <string>

namespace {

const std::string& DownloadPage()
{
    return UseEnglish != 0 ? webset.DownloadEnglish : webset.DownloadJapanese;
}

const std::string& ReflectorPage()
{
    return UseEnglish != 0 ? webset.ReflectorEnglish : webset.ReflectorJapanese;
}

} // namespace

void TMainWnd::KHClick()
{
    KHM->setEnabled(!DownloadPage().empty());
    KHR->setEnabled(!ReflectorPage().empty());
    KHW->setEnabled(!webset.Home.empty());
}

void TMainWnd::KHTClick()
{
    ShowHelpText(this, UseEnglish != 0 ? kHelpTextEn : kHelpTextJa);
}

void TMainWnd::KHMClick()
{
    WebRef.OpenUrl(DownloadPage().c_str());
}

void TMainWnd::KHRClick()
{
    WebRef.OpenUrl(ReflectorPage().c_str());
}

void TMainWnd::KHWClick()
{
    WebRef.OpenUrl(webset.Home.c_str());
}

void TMainWnd::KVGClick()
{
    if (!ChartWnd) {
        ChartWnd = new TChartWnd(this);
        ChartWnd->SetData(RunCharts);
    }
    ChartWnd->show();
    ChartWnd->raise();
    ChartWnd->activateWindow();
}

void TMainWnd::UpdateCharts()
{
    RunCharts = ChartData::Collect(Totalizer.WorkLog, Totalizer.Totals());
    if (ChartWnd)
        ChartWnd->SetData(RunCharts);
    UpdateBoard();
}

void TMainWnd::dragEnterEvent(QDragEnterEvent* event)
{
    LogDrop drop;
    if (LogDrop::FromMime(event->mimeData(), drop))
        event->acceptProposedAction();
}

void TMainWnd::dropEvent(QDropEvent* event)
{
    LogDrop drop;
    if (!LogDrop::FromMime(event->mimeData(), drop))
        return;
    event->acceptProposedAction();
    // As the log-file dialog: no log without a call sign.
    if (sys.Call.empty()) {
        KFSClick();
        if (sys.Call.empty())
            return;
    }
    FilterIndex = drop.filterIndex;
    LoadChosenLog(Cp932Edge::PathFromQt(drop.path));
}
