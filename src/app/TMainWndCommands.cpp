// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: the File and View menus, the status pane's
// warning navigation, the multiplier correction from the grid and the list
// of hand corrections.
#include "app/TMainWnd.h"

#include "app/Cp932Edge.h"
#include "app/FileChooser.h"
#include "app/LogFilters.h"
#include "app/LogWatchTimer.h"
#include "app/QsoGridModel.h"
#include "app/StatusPane.h"
#include "app/TDocumentWnd.h"
#include "app/TFileEdit.h"
#include "app/THandCorrectionsDlg.h"
#include "app/TOptDlgBox.h"
#include "app/TQSODlgBox.h"
#include "app/WindowText.h"
#include "util/Texts.h"
#include "util/Globals.h"
#include "app/MessageBoxes.h"
#include "util/PathUtil.h"
#include "contest/SettingsFile.h"

#include <QAction>
#include <QFileInfo>
#include <QLocale>
#include <QStatusBar>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// The encodings the load dialog offers for a foreign log's texts, in the
// order of its choice.
const TextEncoding kEncodingChoices[] = {TextEncoding::Auto, TextEncoding::Cp932, TextEncoding::Utf8};

// How long a correction's information stays in the status bar.
constexpr int kCorrectionNoteMs = 15000;

// The folder of a path with its separator, the empty text when it has none.
std::string FolderOf(const std::string& path)
{
    for (size_t end = path.size(); end > 0; --end)
        if (IsPathSeparator(path[end - 1]))
            return path.substr(0, end);
    return std::string();
}

// A QSO record's call as the corrections are keyed: without the blanks
// after it.
std::string CallKey(const char* call)
{
    std::string key(call);
    key.erase(key.find_last_not_of(' ') + 1);
    return key;
}

// The correction kept for `call` of `log` in the corrections file `file`.
std::optional<HandCorrection> KeptCorrection(const std::string& file, const std::string& log, const std::string& call)
{
    HandCorrections kept(file);
    // Lines of the file that are not corrections are named when OK keeps
    // the correction; here they would be named twice.
    MessageList unread;
    if (!kept.Read(unread))
        return std::nullopt;
    const HandCorrection* found = kept.Find(log, call);
    return found ? std::optional<HandCorrection>(*found) : std::nullopt;
}

} // namespace

void TMainWnd::onFileMenuShow()
{
    setupAction_->setEnabled(true);
    loadLogAction_->setEnabled(true);
    retotalizeAction_->setEnabled(Totalizer.CanRetotalize());
    watchLogAction_->setEnabled(!OpenedPath.empty() || watchLogAction_->isChecked());
}

void TMainWnd::onSetup()
{
    RunSetup(false);
}

bool TMainWnd::HaveCallSign()
{
    if (Settings.Entrant.Call.empty())
        RunSetup(true);
    return !Settings.Entrant.Call.empty();
}

void TMainWnd::RunSetup(bool callRequired)
{
    const Language wasLanguage = Settings.Interface;
    bool confirmed = false;
    {
        TOptDlgBox dialog(this, Settings);
        if (callRequired)
            dialog.RequireCall();
        confirmed = dialog.Execute();
    }
    if (Settings.Interface != wasLanguage)
        ApplyLanguage();
    // The entrant's details are kept at once, not only by a normal exit.
    if (confirmed)
        WriteSettings();
    if (!confirmed || !Totalizer.HasLoadedLog())
        return;
    // Re-totalize stays usable when the user declines now.
    Totalizer.SettingsChanged();
    const int answer = YesNoBox("%s", TextCp932(TextId::AgainQuestion, Settings.English()));
    if (answer != IdYes)
        return;
    RunRetotalize();
}

void TMainWnd::onLoadLog()
{
    if (!HaveCallSign())
        return;
    FileChooser::Request request;
    request.parent = this;
    request.folder = Cp932Edge::PathToQt(Settings.LogFolder.c_str());
    request.filters = LogFilters::Dialog(Settings.English());
    request.filterIndex = Settings.FilterIndex;
    const bool english = Settings.English();
    request.choiceLabel = Text(TextId::Encoding, english);
    request.choices = {Text(TextId::EncodingAuto, english), Text(TextId::EncodingCp932, english),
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
    // Also for a log named on the command line: the documents are named
    // after the call sign.
    if (!HaveCallSign())
        return;
    const std::string folder = FolderOf(path);
    // A folder too long to remember is not remembered cut.
    if (folder.size() <= kLogFolderMax)
        Settings.LogFolder = folder;
    if (path.size() > CTotalizer::kLogPathMax) {
        Cp932Edge::ReportCannotOpen(path, Settings.English());
        return;
    }
    if (RunLoad(path, encoding)) {
        OpenedPath = path;
        ChosenEncoding = encoding;
        if (watchLogAction_->isChecked())
            LogWatch->Watch(path);
    }
    UpdateCaption();
}

bool TMainWnd::RunLoad(const std::string& path, TextEncoding encoding)
{
    if (!ReadyForRun())
        return false;
    const RunResult run = Totalizer.Load(path, encoding);
    if (!run.Ran()) {
        ShowMessages(run.messages);
        return false;
    }
    RunDone(run);
    return true;
}

bool TMainWnd::RunRetotalize()
{
    if (!Totalizer.CanRetotalize() || !ReadyForRun())
        return false;
    const RunResult run = Totalizer.Retotalize();
    if (!run.Ran()) {
        ShowMessages(run.messages);
        return false;
    }
    RunDone(run);
    return true;
}

bool TMainWnd::ReadyForRun()
{
    // The viewers show the documents of the run before: edits in them are
    // saved or dropped first (Cancel keeps everything as it is), and none
    // of them outlives that run.
    if (!ConfirmViewersClose())
        return false;
    DestroyViewers();
    return true;
}

void TMainWnd::RunDone(const RunResult& run)
{
    ShowMessages(run.messages);
    if (run.AsksForCorrection())
        WarningBox("%s", TextCp932(TextId::UnknownEntities, Settings.English()));
    else if (run.ShowsDocuments()) {
        onViewAnalysis();
        onViewLogSheet();
        onViewSummary();
    }
    UpdateCharts();
    if (run.outcome == RunResult::Outcome::NothingCounted)
        TellNothingCounted(run);
}

void TMainWnd::TellNothingCounted(const RunResult& run)
{
    const bool english = Settings.English();
    QString text = QString::fromStdString(Totalizer.Report().NothingCountedText(run.contestYear, Settings.Interface));
    // The pane says it too, where the warnings and totals would be.
    SetStatusText(Cp932Edge::ToCp932(text).c_str());
    const int other = run.otherYear;
    if (other == 0) {
        InfoBox("%s", Cp932Edge::ToCp932(text).c_str());
        return;
    }
    text += Text(TextId::SwitchYear, english).arg(other);
    if (YesNoBox("%s", Cp932Edge::ToCp932(text).c_str()) != IdYes)
        return;
    // For this session, as the setup dialog's year; the documents are of
    // that contest.
    Settings.Entrant.Year = other;
    Totalizer.SettingsChanged();
    RunRetotalize();
}

void TMainWnd::onRetotalize()
{
    RunRetotalize();
}

void TMainWnd::onViewMenuShow()
{
    const RunTotals& totals = Totalizer.Totals();
    logSheetAction_->setEnabled(!totals.LogSheetPath.empty() && FileExists(totals.LogSheetPath.c_str()));
    summaryAction_->setEnabled(!totals.SummaryPath.empty() && FileExists(totals.SummaryPath.c_str()));
    analysisAction_->setEnabled(!totals.AnalysisPath.empty() && FileExists(totals.AnalysisPath.c_str()));
    // The charts are usable once a run has been totalised, whatever became
    // of its documents.
    chartsAction_->setEnabled(!totals.AnalysisPath.empty());
    boardAction_->setEnabled(!totals.AnalysisPath.empty());
}

void TMainWnd::ViewDocument(TFileEdit*& member, const std::string& path, int slot)
{
    // The view shows the file as it is on disk; edits in the old viewer are
    // saved or discarded first, as the user answers, or the old viewer
    // stays.
    if (member && !member->ConfirmClose())
        return;
    delete member;
    member = nullptr;
    if (path.empty())
        return;
    if (!DocumentWnd)
        DocumentWnd = new TDocumentWnd(this, Splitter);
    member = DocumentWnd->Open(path, Settings.English(), static_cast<TDocumentWnd::Slot>(slot));
}

void TMainWnd::onViewLogSheet()
{
    ViewDocument(LogSheetEdit, Totalizer.Totals().LogSheetPath, TDocumentWnd::LogSheet);
}

void TMainWnd::onViewSummary()
{
    ViewDocument(SummaryEdit, Totalizer.Totals().SummaryPath, TDocumentWnd::Summary);
}

void TMainWnd::onViewAnalysis()
{
    ViewDocument(AnalysisEdit, Totalizer.Totals().AnalysisPath, TDocumentWnd::Analysis);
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
    const std::string call = CallKey(edited.call);
    if (Totalizer.KeepsCorrectionOf(call.c_str())) {
        const std::string& foreign = Totalizer.ForeignLog();
        dialog.ShowKeeping(foreign, KeptCorrection(Settings.ProgramFile(kCorrectionsFile), foreign, call));
    }
    if (dialog.Execute(edited))
        ShowCorrectionMessages(Totalizer.WriteCorrection(before, edited).messages);
    RedrawGrid();
}

void TMainWnd::ShowCorrectionMessages(const MessageList& messages)
{
    // A box after each correction would only repeat the dialog's line.
    const std::string advice = TextUtf8(TextId::DesktopFolderAdvice, Settings.English());
    MessageList boxes;
    for (const Message& message : messages) {
        if (message.kind != MessageKind::Info) {
            boxes.push_back(message);
            continue;
        }
        statusBar()->showMessage(QString::fromStdString(MessageUtf8(message, Settings.Interface, advice)),
                                 kCorrectionNoteMs);
    }
    ShowMessages(boxes);
}

void TMainWnd::onHandCorrections()
{
    const std::string loaded = Totalizer.ForeignLog();
    std::vector<HandCorrection> removed;
    {
        THandCorrectionsDlg dialog(this, Settings.English(), Settings.ProgramFile(kCorrectionsFile), loaded);
        removed = dialog.Execute();
    }
    const bool ofLoaded = !loaded.empty() && std::any_of(removed.begin(), removed.end(),
                                                         [&](const HandCorrection& c) { return c.log == loaded; });
    if (!ofLoaded || OpenedPath.empty())
        return;
    // The converted log still holds the correction: a new conversion is
    // made without it, as the load-log command makes one.
    RunLoad(OpenedPath, ChosenEncoding);
    UpdateCaption();
}
