#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "contest/LoadReport.h"
#include "contest/RunTotals.h"
#include "contest/TotalizerView.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"

class CDocWriter;
class StrText;

// The contest totaliser: loads a log into the working log, classifies and
// scores its contest QSOs, writes the three documents and applies the
// user's multiplier corrections. It owns the working log and the sequence
// of a load; the totals of the last run are a RunTotals value. The window
// (or velkora-cli, or a test) asks in its own terms - record numbers, line
// numbers, texts - and is told back only through the TotalizerView.
//
// Settings come from the program globals (SYSSET, ProgramFolder, UseEnglish,
// StartTime); the DXCC list from the global CCountry.
class CTotalizer {
public:
    explicit CTotalizer(TotalizerView& view);
    ~CTotalizer();
    CTotalizer(const CTotalizer&) = delete;
    CTotalizer& operator=(const CTotalizer&) = delete;

    // --- Loading and scoring ---------------------------------------------
    // Fills the working log from the log at `path` and totalises it.
    // `convert` false reuses the log converted from a foreign file before.
    // 1 when the run got as far as Totalize; 0 when it stopped early (the
    // user has been told why), leaving the previous run's state.
    int LoadLog(const char* path, bool convert);
    // True when `text` (a his/my slot of QSOREC, at least 7 bytes) is a report
    // and serial number; a serial below 1000 is rewritten with three digits.
    static bool CheckExchange(char* text);
    // One pass over the working log; writes the log sheet, the status text
    // and then the summary sheet, the analysis file and the closing step.
    // `baseName` names the three documents in ProgramFolder.
    void Totalize(const char* baseName);
    // Re-totalise: loads LogPath again, without converting, when Modified.
    // The result of that LoadLog; 0 when nothing was to be done.
    int Retotalize();
    // What the program's shut-down does with the working log: closes it and
    // deletes its file. Nothing happens when no log was ever loaded.
    void CloseWorkLog();

    // --- What the window shows -------------------------------------------
    // The totals of the last run (all zero before the first).
    const RunTotals& Totals() const { return totals_; }
    // The status text last given to the view (CP932, CR LF line ends).
    const std::string& StatusText() const { return status_; }
    // The working-log record named by line `line` (0-based) of the status
    // text; -1 when that line is not a warning line or its QSO number is
    // outside the working log. A line past the last one means the last one.
    int32_t StatusLineRecord(int32_t line) const;
    // The CP932 texts of the grid columns Date, UTC, Band, Call, Sent, Rcvd,
    // Multi and Point of working-log record `record`; false when no log is
    // open or there is no such record.
    bool QsoRowTexts(int32_t record, std::array<std::string, 8>& texts) const;

    // --- Multiplier correction -------------------------------------------
    // Record `n` of the working log for the correction dialog; 0 when no
    // log is loaded or `n` is not a QSO of it.
    int ReadForEdit(int32_t n, QSOREC& record);
    // What OK of the "Edit multi" dialog stores: the first 8 characters of
    // each text, upper-cased.
    static void StoreEditTexts(QSOREC& record, const char* multi, const char* cont);
    // Writes the multiplier and continent texts of `edited` with the edit
    // mark into every QSO of its call in the working log and in the log at
    // LogPath, then redraws the grid. 1 when written, 2 when both texts are
    // unchanged (nothing written), 0 when LogPath could not be opened for
    // update (the user has been told).
    int WriteCorrection(const QSOREC& before, QSOREC& edited);

    // --- Load state ------------------------------------------------------
    // "KIRPA.$$$" in ProgramFolder. Reading a record goes through the log's
    // cache, which changes nothing a reader can see.
    mutable CLogFile WorkLog;
    char LogPath[256] = {}; // the log last loaded (or converted)
    bool Modified = false;  // re-totalising is worthwhile
    // Runs repeated while the log is watched: the closing step neither warns
    // about unknown entities nor opens the documents (the board lists them).
    bool QuietClose = false;
    // What the last load took and passed over; filled as far as the load
    // got (a conversion that took nothing still has its figures).
    LoadReport Report;

private:
    // The part of WriteCorrection that concerns the log at LogPath: the log
    // is replaced whole by a corrected copy, or left as it was. 1 when
    // replaced; 0 after a message.
    int CorrectLoadedLog(const char* call, const QSOREC& edited);
    // Points, multiplier and continent texts of one taken QSO; counts the
    // "*INV*" and "*NOF*" marks.
    void ClassifyQSO(QSOREC& record);
    // The scoring pass: the log sheet's heading, QSO lines and totals, the
    // warning lines and totals of the status text, and the run's totals.
    void ScoreWorkLog(CDocWriter& sheet, StrText& status);
    // Appends one warning line for working-log record `i` (the 99-line
    // limit is kept here).
    void AddWarning(StrText& status, int32_t i, const char* message, const QSOREC& record);
    void SelectQSORow(int32_t record);
    // Unknown entities: a warning box and no viewer; otherwise the analysis
    // file, log sheet and summary sheet are opened in this order.
    void CloseRun();

    TotalizerView& View;
    RunTotals totals_;
    std::string status_;
};
