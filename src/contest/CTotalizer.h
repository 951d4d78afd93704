#pragma once

#include <cstddef>
#include <cstdint>

#include "contest/CMULT.h"
#include "contest/TotalizerView.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"

class StrText;

// The contest totaliser: loads a log into the working log, classifies and
// scores its contest QSOs, writes the three documents and applies the
// user's multiplier corrections. It owns the run state that the main window
// shows; the window (or velkora-cli, or a test) reaches it through the
// public members and talks back only through the TotalizerView.
//
// Settings come from the program globals (SYSSET, ProgramFolder, UseEnglish,
// StartTime); the DXCC list from the global CCountry.
class CTotalizer {
public:
    explicit CTotalizer(TotalizerView& view);
    ~CTotalizer();
    CTotalizer(const CTotalizer&) = delete;
    CTotalizer& operator=(const CTotalizer&) = delete;

    // --- Loading and classification -------------------------------------
    // Fills the working log from the log at `path` and totalises it.
    // `convert` false reuses the log converted from a foreign file before.
    // 1 when the run got as far as Totalize; 0 when it stopped early (the
    // user has been told why), leaving the previous run's state.
    int LoadLog(const char* path, bool convert);
    // True when `text` (a his/my slot of QSOREC, at least 7 bytes) is a report
    // and serial number; a serial below 1000 is rewritten with three digits.
    static bool CheckExchange(char* text);
    // Points, multiplier and continent texts of one taken QSO; counts the
    // "*INV*" and "*NOF*" marks.
    void ClassifyQSO(QSOREC& record);

    // --- Scoring, log sheet and status text ------------------------------
    // One pass over the working log; writes the log sheet, the status text
    // and then the summary sheet, the analysis file and the closing step.
    // `baseName` names the three documents in ProgramFolder.
    void Totalize(const char* baseName);
    // Appends one warning line for working-log record `i` (the 99-line
    // limit is kept here).
    void AddWarning(StrText& status, int32_t i, const char* message, const QSOREC& record);
    // Selects grid row `record` + 1.
    void SelectQSORow(int32_t record);

    // --- Documents (defined in SummarySheet.cpp and AnalysisFile.cpp) ----
    // Both run after the log sheet inside Totalize. A document that cannot
    // be created is reported with UpdateFailedBox and counted in
    // WriteFailures; the run goes on.
    void WriteSummary();
    void WriteAnalysis();

    // --- Closing step, warning navigation, correction --------------------
    // Unknown entities: a warning box and no viewer; otherwise the analysis
    // file, log sheet and summary sheet are opened in this order.
    void CloseRun();
    // The working-log record named by the status-pane line that holds
    // character `caret` of `text`; -1 when that line is not a warning line
    // or its QSO number is outside the working log.
    int32_t StatusLineRecord(const char* text, size_t caret) const;
    // A click in the status pane: selects the QSO of a warning line and
    // sets LineSelected. Returns LineSelected.
    bool MemoClick(const char* text, size_t caret);
    // Record `n` of the working log for the correction dialog; 0 when no
    // log is loaded or `n` is not a QSO row.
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
    // The part of WriteCorrection that concerns the log at LogPath: the log
    // is replaced whole by a corrected copy, or left as it was. 1 when
    // replaced; 0 after a message.
    int CorrectLoadedLog(const char* call, const QSOREC& edited);
    // Re-totalise: loads LogPath again, without converting, when Modified.
    // The result of that LoadLog; 0 when nothing was to be done.
    int KFRClick();
    // Text of grid cell (col, row) as the grid shows it; empty where a row
    // has no QSO.
    void GridCellText(int32_t col, int32_t row, char* out, size_t size);

    // --- Run state --------------------------------------------------------
    TotalizerView& View;
    CLogFile WorkLog;                 // "KIRPA.$$$" in ProgramFolder
    char LogPath[256] = {};           // the log last loaded (or converted)
    bool Modified = false;            // re-totalising is worthwhile
    bool LineSelected = false;        // last status-pane click chose a QSO

    uint32_t DupCount = 0;
    uint32_t InvalidCount = 0;
    uint32_t NoFaceCount = 0;
    uint32_t UnknownCount = 0;
    uint32_t Dx2mCount = 0;
    uint32_t WarningLines = 0;
    uint32_t DayCount = 0;            // UTC days, not capped
    uint32_t HfCount = 0;             // QSOs worth 1, 2 and 3 points
    uint32_t VuCount = 0;
    uint32_t ShfCount = 0;

    CMULT JaAreas;
    CMULT DxEntities;
    CMULT DayCalls;

    char LogSheetPath[256] = {};
    char SummaryPath[256] = {};
    char AnalysisPath[256] = {};

    // Totals of the last run, for the summary sheet.
    uint32_t TotalPoints = 0;
    uint32_t JaTotal = 0;             // distinct JA areas
    uint32_t DxTotal = 0;             // distinct DXCC entities
    uint32_t DaysCounted = 0;         // DayCount capped at 10
    uint32_t Multiplier = 0;          // JaTotal + DxTotal + DaysCounted
    uint32_t Score = 0;               // TotalPoints * Multiplier

    // Documents of the last run that could not be written (each one has
    // been reported with UpdateFailedBox).
    int32_t WriteFailures = 0;
};
