// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contest/ChartData.h"
#include "contest/HandCorrections.h"
#include "contest/LoadReport.h"
#include "contest/QsoColumn.h"
#include "contest/RunResult.h"
#include "contest/RunSettings.h"
#include "contest/RunTotals.h"
#include "contest/ScoredRun.h"
#include "contest/TotalizerView.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "util/Texts.h"

// The contest totaliser: loads a log into the working log, classifies and
// scores its contest QSOs, writes the three documents and applies the
// user's multiplier corrections. It owns the working log and the sequence
// of a load; the totals of the last run are a RunTotals value. The window
// (or velkora-cli, or a test) asks in its own terms - record numbers, line
// numbers, texts - and is told back through the TotalizerView while a run
// draws, and by the RunResult it returns: what follows a run (viewers, a
// warning, printed paths) is the front end's to decide.
//
// It reads the settings (and the DXCC list) of the program that made it,
// which outlive it.
//
// States and what moves between them:
//   no log     - nothing loaded yet (or the last load stopped before any run).
//   totalised  - Load took a log into the working log and ran Totalize; the
//                documents and the status text are those of that run.
//   corrected  - WriteCorrection changed the loaded log and the working log;
//                the documents are older than the log (CanRetotalize()).
//                SettingsChanged() moves here too. Retotalize() loads the
//                log again without converting it: totalised.
//   read-only  - a log that cannot be written back: WriteCorrection refuses
//                and says why; the state stays as it was.
// A load that stops early keeps the loaded log it had, with nothing to
// re-totalise.
class CTotalizer {
public:
    // The longest loaded-log path, in bytes (a longer one is refused
    // whole, never cut into the name of another file).
    static constexpr size_t kLogPathMax = 255;

    CTotalizer(TotalizerView& view, const RunSettings& settings);
    ~CTotalizer();
    CTotalizer(const CTotalizer&) = delete;
    CTotalizer& operator=(const CTotalizer&) = delete;

    // --- Loading and scoring ---------------------------------------------
    // The load-log command: `path` (at most kLogPathMax bytes) becomes the
    // loaded log, a foreign log is converted first (the converted log is
    // then the loaded one), and the working log is filled and totalised.
    // Stopped when it stopped early (its messages say why), leaving the
    // previous loaded log and run.
    // `encoding`: that of a foreign log's texts (Auto: decided from the file).
    // A log of which no QSO counts (Report().taken 0) ends the run there
    // (NothingCounted: an empty working log and status text, totals all
    // zero) and writes no document: an entrant's documents are never
    // replaced by ones that score nothing.
    RunResult Load(const std::string& path, TextEncoding encoding = TextEncoding::Auto);
    // Re-totalise: loads the loaded log again, without converting, when
    // CanRetotalize(). The result of that load; Stopped when nothing was to
    // be done.
    RunResult Retotalize();
    // The settings the documents print have changed: re-totalising is
    // worthwhile when a log is loaded.
    void SettingsChanged();
    // One pass over the working log as it is (what a load that took QSOs
    // ends with): writes the log sheet, the status text and then the summary
    // sheet, the analysis file, whatever the working log holds. `baseName`
    // names the three documents in the program folder.
    RunResult Totalize(const char* baseName);
    // True when `text` (a his/my slot of QSOREC, at least 7 bytes) is a report
    // and serial number; a serial below 1000 is rewritten with three digits.
    static bool CheckExchange(char* text);
    // What the program's shut-down does with the working log: closes it and
    // deletes its file. Nothing happens when no log was ever loaded. false
    // when the log could not be closed (`messages` says why).
    bool CloseWorkLog(MessageList& messages);

    // --- What the front ends show ------------------------------------------
    // The log last loaded (for a foreign log, the log converted from it);
    // empty before the first load.
    const char* LoadedLog() const { return logPath_; }
    // The foreign log that the loaded log was converted from, as a full
    // path (the key of its hand corrections); empty for an own-format log.
    const std::string& ForeignLog() const { return foreignLog_; }
    // A log is loaded and its working log is open.
    bool HasLoadedLog() const;
    // Corrected (or the settings changed) since the last run.
    bool CanRetotalize() const { return modified_ && logPath_[0] != '\0'; }
    // The number of QSOs in the working log.
    int32_t QsoCount() const;
    // The working-log record `n` as stored; false when it cannot be read.
    bool ReadQso(int32_t n, QSOREC& record) const;
    // The totals of the last run (all zero before the first).
    const RunTotals& Totals() const { return totals_; }
    // What the last load took and passed over; filled as far as the load
    // got (a conversion that took nothing still has its figures).
    const LoadReport& Report() const { return report_; }
    // The figures of the charts for the last run (the analysis file's).
    ChartData Charts() const;
    // The status text last given to the view (CP932, CR LF line ends): the
    // body, then the line naming the log sheet and the summary sheet.
    const std::string& StatusText() const { return status_; }
    // The status text without its last line, the one naming the documents
    // (which the front ends other than the window show in their own way);
    // no line end after its last line.
    const std::string& StatusBody() const { return statusBody_; }
    // The working-log record of which line `line` (0-based) of the status
    // text (or of its body) warns; -1 when that line is not a warning line
    // or its QSO is outside the working log. A line past the last one means
    // the last one.
    int32_t StatusLineRecord(int32_t line) const;
    // The CP932 texts of the grid columns Date to Point (QsoColumn) of
    // working-log record `record`, Number left empty; false when no log is
    // open or there is no such record.
    bool QsoRowTexts(int32_t record, QsoRowText& texts) const;

    // --- Multiplier correction -------------------------------------------
    // Record `n` of the working log for the correction dialog; false when
    // no log is loaded or `n` is not a QSO of it.
    bool ReadForEdit(int32_t n, QSOREC& record);
    // What OK of the "Edit multi" dialog stores: the first 8 characters of
    // each text, upper-cased.
    static void StoreEditTexts(QSOREC& record, const char* multi, const char* cont);
    // Writes the multiplier and continent texts of `edited` with the edit
    // mark into every QSO of its call in the working log and in the loaded
    // log, then redraws the grid. For a converted foreign log the
    // correction is first kept in the corrections file, so that each later
    // conversion of that log is corrected alike. Unchanged when both texts are as they
    // were (nothing written); RunDecided when the run marked the QSO
    // (IsRunDecided: the next run would put the mark back); Failed when the
    // loaded log could not be updated (`messages` says why).
    enum class Correction { Written, Unchanged, RunDecided, Failed };
    struct CorrectionResult {
        Correction outcome = Correction::Failed;
        MessageList messages;
    };
    CorrectionResult WriteCorrection(const QSOREC& before, QSOREC& edited);
    // True when a correction of `call` (CP932, no blanks) is kept apart for
    // later conversions: the loaded log is a converted foreign log and the
    // call is not Japanese (every run works a Japanese call's area out).
    bool KeepsCorrectionOf(const char* call) const;
    // Why no hand correction can change a multiplier text that the run
    // itself decided: a duplicate, an invalid exchange or a picture without
    // a face ("*DUP*", "*INV*", "*NOF*"); nothing for any other text.
    static std::optional<TextId> RunDecidedReason(const char* multiText);

private:
    // Fills the working log from the log at `path` and totalises it.
    // `convert` false reuses the log converted from a foreign file before.
    RunResult LoadLog(const char* path, bool convert, TextEncoding encoding);
    // Totalize without handing the run's messages over.
    RunResult TotalizeWorkLog(const char* baseName);
    // Hands the messages met since the last result over to `result`.
    RunResult Finish(RunResult result);
    // The part of WriteCorrection that concerns the loaded log: the log is
    // replaced whole by a corrected copy, or left as it was. false after a
    // message.
    bool CorrectLoadedLog(const char* call, const QSOREC& edited);
    // Writes the kept corrections of the foreign log into its conversion at
    // `convertedPath`, counting them in the report. false after a message.
    bool ApplyHandCorrections(const char* convertedPath);
    // Keeps `correction` in the corrections file (`before`: the one it
    // replaced), and puts the file back as it was. false after a message.
    bool KeepHandCorrection(const HandCorrection& correction, std::optional<HandCorrection>& before);
    void TakeBackHandCorrection(const HandCorrection& correction, const std::optional<HandCorrection>& before);
    // Points, multiplier and continent texts of one taken QSO; counts the
    // "*INV*" and "*NOF*" marks.
    void ClassifyQSO(QSOREC& record);
    // Scores the working log into scored_, writes the duplicates' marks
    // back and moves the grid to the first QSO a correction could settle.
    // The QSOs as the run left them.
    std::vector<QSOREC> ScoreWorkLog();
    // Makes the status text of scored_ and gives it to the view.
    void ShowStatus(const std::vector<QSOREC>& records);
    // The view's progress of reading the own-format log (its `count`
    // records, `taken` of them so far) and of totalising: 0 from its start
    // (the sort, the scoring), then `done` of `total` QSOs on the log sheet,
    // all of them once the documents are written.
    void TellReading(long taken, long count);
    void TellTotalizing(long done, long total);

    TotalizerView& view_;
    const RunSettings& settings_;
    // What the operation under way has to tell the user, in the order met;
    // declared before the logs that add to it.
    MessageList messages_;
    std::size_t messagesBeforeStatus_ = 0;
    // "KIRPA.$$$" in the program folder. Reading a record goes through the
    // log's cache, which changes nothing a reader can see.
    mutable CLogFile workLog_;
    char logPath_[kLogPathMax + 1] = {}; // the loaded log
    std::string foreignLog_;             // what it was converted from
    bool modified_ = false;              // re-totalising is worthwhile
    LoadReport report_;
    RunTotals totals_;
    ScoredRun scored_; // of the last run; its warnings are the status text's
    std::string status_;
    std::string statusBody_;
};
