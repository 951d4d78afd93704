// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: the File and View menus, the status pane's
// warning navigation and the multiplier correction from the grid.
#include "app/TMainWnd.h"

#include "app/Cp932Edge.h"
#include "app/FileChooser.h"
#include "app/LogWatchTimer.h"
#include "app/QsoGridModel.h"
#include "app/StatusPane.h"
#include "app/TFileEdit.h"
#include "app/TOptDlgBox.h"
#include "app/TQSODlgBox.h"
#include "util/Globals.h"
#include "util/MessageBox.h"
#include "util/PathUtil.h"
#include "contest/SettingsFile.h"

#include <QAction>
#include <QFileInfo>
#include <QTableView>

#include <cstring>
#include <iterator>

namespace {

const char kLogFilterEn[] = "TARNO data files(lgd)|*.lgd|ADIF files(adi, adx)|*.adi;*.adif;*.adx|LOG200 files(l2)|*.l2|"
                            "Turbo HAMLOG files(dbs)|*.dbs";
const char kLogFilterJa[] = "TARNOデータファイル(lgd)|*.lgd|ADIF ファイル(adi, adx)|*.adi;*.adif;*.adx|"
                            "LOG200 ファイル(l2)|*.l2|Turbo HAMLOG ファイル(dbs)|*.dbs";

// The encodings the load dialog offers for a foreign log's texts, in the
// order of its choice.
const TextEncoding kEncodingChoices[] = {TextEncoding::Auto, TextEncoding::Cp932, TextEncoding::Utf8};

// The folder of a path with its separator, the empty text when it has none.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of(kPathSeparator);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void TMainWnd::KFClick()
{
    KFS->setEnabled(true);
    KFL->setEnabled(true);
    KFR->setEnabled(Totalizer.CanRetotalize());
    KFW->setEnabled(!ChosenLog.empty() || KFW->isChecked());
}

void TMainWnd::KFSClick()
{
    const int32_t wasEnglish = Settings.UseEnglish;
    bool confirmed = false;
    {
        TOptDlgBox dialog(this, Settings);
        confirmed = dialog.Execute();
    }
    if (Settings.UseEnglish != wasEnglish)
        ApplyLanguage();
    if (!confirmed || !Totalizer.HasLoadedLog())
        return;
    // Re-totalize stays usable when the user declines now.
    Totalizer.SettingsChanged();
    const int answer = Settings.UseEnglish != 0
                           ? YesNoBox("Does totalize once again?")
                           : YesNoBox("%s", Cp932Edge::ToCp932(QString::fromUtf8("集計しなおしますか ?")).c_str());
    if (answer != IdYes)
        return;
    if (Totalizer.Retotalize())
        UpdateCharts();
}

void TMainWnd::KFLClick()
{
    if (Settings.Entrant.Call.empty()) {
        KFSClick();
        if (Settings.Entrant.Call.empty())
            return;
    }
    FileChooser::Request request;
    request.parent = this;
    request.folder = Cp932Edge::PathToQt(Settings.LogFolder.c_str());
    request.filters =
        FileChooser::SplitFilter(QString::fromUtf8(Settings.UseEnglish != 0 ? kLogFilterEn : kLogFilterJa));
    request.filterIndex = Settings.FilterIndex;
    const bool english = Settings.UseEnglish != 0;
    request.choiceLabel = english ? QStringLiteral("ADIF text encoding:") : QString::fromUtf8("ADIF の文字コード:");
    request.choices = {english ? QStringLiteral("Decide from the file") : QString::fromUtf8("ファイルから判定"),
                       english ? QStringLiteral("CP932 (Shift-JIS)") : QString::fromUtf8("CP932 (シフト JIS)"),
                       QStringLiteral("UTF-8")};
    const FileChooser::Answer answer = FileChooser::Choose(request);
    if (!answer.accepted)
        return;
    Settings.FilterIndex = answer.filterIndex;
    const bool known = answer.choice >= 0 && answer.choice < static_cast<int>(std::size(kEncodingChoices));
    LoadChosenLog(Cp932Edge::PathFromQt(answer.path), known ? kEncodingChoices[answer.choice] : TextEncoding::Auto);
}

void TMainWnd::LoadChosenLog(const std::string& path, TextEncoding encoding)
{
    const std::string folder = FolderOf(path);
    // A folder too long to remember is not remembered cut.
    if (folder.size() <= kLogFolderMax)
        Settings.LogFolder = folder;
    if (path.size() > CTotalizer::kLogPathMax) {
        if (Settings.UseEnglish != 0)
            ErrorBox("Cannot open '%s'.", path.c_str());
        else
            ErrorBox("%s",
                     Cp932Edge::ToCp932(QString::fromUtf8("'%1' を開けません.").arg(Cp932Edge::PathToQt(path.c_str())))
                         .c_str());
        return;
    }
    if (Totalizer.Load(path, encoding)) {
        ChosenLog = path;
        ChosenEncoding = encoding;
        if (KFW->isChecked())
            LogWatch->Watch(path);
        UpdateCharts();
    }
    UpdateCaption();
}

void TMainWnd::KFRClick()
{
    if (Totalizer.Retotalize())
        UpdateCharts();
}

void TMainWnd::KVClick()
{
    const RunTotals& totals = Totalizer.Totals();
    KVL->setEnabled(!totals.LogSheetPath.empty() && FileExists(totals.LogSheetPath.c_str()));
    KVS->setEnabled(!totals.SummaryPath.empty() && FileExists(totals.SummaryPath.c_str()));
    KVA->setEnabled(!totals.AnalysisPath.empty() && FileExists(totals.AnalysisPath.c_str()));
    // The charts are usable once a run has been totalised, whatever became
    // of its documents.
    KVG->setEnabled(!totals.AnalysisPath.empty());
    KVB->setEnabled(!totals.AnalysisPath.empty());
}

void TMainWnd::ViewDocument(TFileEdit*& member, const std::string& path)
{
    // The old viewer goes without its question: the view shows the file as
    // it is on disk.
    delete member;
    member = nullptr;
    if (path.empty())
        return;
    member = new TFileEdit(this, Settings.English());
    member->OpenFile(path.c_str());
}

void TMainWnd::KVLClick()
{
    ViewDocument(LogSheetEdit, Totalizer.Totals().LogSheetPath);
}

void TMainWnd::KVSClick()
{
    ViewDocument(SummaryEdit, Totalizer.Totals().SummaryPath);
}

void TMainWnd::KVAClick()
{
    ViewDocument(AnalysisEdit, Totalizer.Totals().AnalysisPath);
}

void TMainWnd::MemoClick()
{
    LineSelected = false;
    if (Memo->document()->isEmpty())
        return;
    const int32_t record = Totalizer.StatusLineRecord(Memo->CaretLine());
    if (record < 0)
        return;
    SelectQso(record);
    LineSelected = true;
}

void TMainWnd::MemoDblClick()
{
    if (LineSelected)
        GridDblClick();
}

void TMainWnd::GridDblClick()
{
    QSOREC edited;
    if (!Totalizer.ReadForEdit(SelectedRecord(), edited))
        return;
    const QSOREC before = edited;
    TQSODlgBox dialog(this, Settings.English());
    if (dialog.Execute(edited))
        Totalizer.WriteCorrection(before, edited);
    RedrawGrid();
}
