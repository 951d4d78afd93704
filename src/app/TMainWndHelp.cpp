// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's additions around the run: the Help menu (help text and
// web pages), the charts window and loading a log dropped onto the window.
#include "app/TMainWnd.h"

#include "app/Cp932Edge.h"
#include "app/LogDrop.h"
#include "app/LogFilters.h"
#include "app/ShowHelpText.h"
#include "app/TChartWnd.h"
#include "app/WindowText.h"
#include "contest/ChartData.h"
#include "util/Globals.h"
#include "app/MessageBoxes.h"
#include "util/ProgramFolder.h"
#include "VelkoraVersion.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <string>

namespace {

const std::string& DownloadPage(const RunSettings& settings)
{
    return settings.English() ? settings.Web.DownloadEnglish : settings.Web.DownloadJapanese;
}

const std::string& ReflectorPage(const RunSettings& settings)
{
    return settings.English() ? settings.Web.ReflectorEnglish : settings.Web.ReflectorJapanese;
}

} // namespace

void TMainWnd::onHelpMenuShow()
{
    downloadAction_->setEnabled(!DownloadPage(Settings).empty());
    reflectorAction_->setEnabled(!ReflectorPage(Settings).empty());
    homePageAction_->setEnabled(!Settings.Web.Home.empty());
}

void TMainWnd::onHelpText()
{
    ShowHelpText(this, Settings, Settings.English() ? kHelpTextEn : kHelpTextJa);
}

void TMainWnd::onDownloadPage()
{
    WebRef.OpenUrl(DownloadPage(Settings).c_str());
}

void TMainWnd::onReflectorPage()
{
    WebRef.OpenUrl(ReflectorPage(Settings).c_str());
}

void TMainWnd::onHomePage()
{
    WebRef.OpenUrl(Settings.Web.Home.c_str());
}

void TMainWnd::onAbout()
{
    const QString text = Text(TextId::About, Settings.English()).arg(QString::fromLatin1(VELKORA_VERSION));
    InfoBox("%s", Cp932Edge::ToCp932(text).c_str());
}

void TMainWnd::onCharts()
{
    if (!ChartWnd) {
        ChartWnd = new TChartWnd(this, Settings);
        ChartWnd->SetData(RunCharts);
    }
    ChartWnd->show();
    ChartWnd->raise();
    ChartWnd->activateWindow();
}

void TMainWnd::UpdateCharts()
{
    RunCharts = Totalizer.Charts();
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
    if (!HaveCallSign())
        return;
    // The next dialog shows the dropped log's folder with a filter that
    // shows it.
    if (!LogFilters::Shows(Settings.FilterIndex, drop.filterIndex))
        Settings.FilterIndex = drop.filterIndex;
    LoadChosenLog(Cp932Edge::PathFromQt(drop.path));
}
