// SPDX-License-Identifier: GPL-3.0-or-later
// A run over the working log: the scoring pass, what its verdicts change in
// the working log and the grid, and the documents and status text made from
// it.
#include "contest/CTotalizer.h"

#include "contest/CDocWriter.h"
#include "contest/CDocumentSet.h"
#include "contest/ScoredRun.h"
#include "contest/internal/AnalysisFile.h"
#include "contest/internal/ScoredRunText.h"
#include "contest/internal/SummarySheet.h"
#include "logstore/QSOREC.h"

#include <utility>
#include <vector>

namespace {

// The warnings the user is led to in the grid: those a correction of the
// multiplier can settle.
bool MovesGrid(QsoVerdict kind)
{
    return kind == QsoVerdict::UnknownEntity || kind == QsoVerdict::DxOn2m;
}

} // namespace

std::vector<QSOREC> CTotalizer::ScoreWorkLog()
{
    const int count = workLog_.RecordCount();
    std::vector<QSOREC> records(static_cast<size_t>(count));
    TellTotalizing(0, count);
    for (int i = 0; i < count; ++i) {
        QSOREC& record = records[static_cast<size_t>(i)];
        workLog_.ReadRecord(i, record);
        TerminateSlots(record);
    }
    // The marks counted while loading carry over into the run.
    scored_ = ScoreRun(records, totals_.InvalidCount, totals_.NoFaceCount);

    // The grid shows the marks from the working log.
    for (int i = 0; i < count; ++i) {
        const QsoVerdict verdict = scored_.qsos[static_cast<size_t>(i)].verdict;
        ApplyVerdict(records[static_cast<size_t>(i)], verdict);
        if (verdict == QsoVerdict::Duplicate)
            workLog_.WriteRecord(i, records[static_cast<size_t>(i)]);
    }
    for (const ScoredWarning& warning : scored_.warnings) {
        if (MovesGrid(warning.kind)) {
            view_.SelectQso(warning.record);
            break;
        }
    }
    return records;
}

void CTotalizer::ShowStatus(const std::vector<QSOREC>& records)
{
    statusBody_ = StatusBodyText(records, scored_);
    status_ = statusBody_ + "\r\nOutput\t" + totals_.LogSheetPath + "   " + totals_.SummaryPath;
    view_.SetStatusText(status_.c_str());
    messagesBeforeStatus_ = messages_.size();
}

RunResult CTotalizer::Totalize(const char* baseName)
{
    return Finish(TotalizeWorkLog(baseName));
}

RunResult CTotalizer::TotalizeWorkLog(const char* baseName)
{
    const std::vector<QSOREC> records = ScoreWorkLog();
    totals_ = RunTotals{};
    static_cast<ScoreTotals&>(totals_) = scored_.totals;
    RunTotals& t = totals_;
    t.LogSheetPath = settings_.ProgramFile(std::string(baseName) + ".txt");
    t.SummaryPath = settings_.ProgramFile(std::string(baseName) + ".sum");
    t.AnalysisPath = settings_.ProgramFile(std::string(baseName) + ".ana");

    // A sheet that cannot be created is reported before the status text is
    // shown, one not completely written after it; the status text and the
    // other documents are made either way, and the documents on disk are
    // replaced only when all three are whole.
    CDocumentSet documents(messages_);
    documents.Write(t.LogSheetPath, [this, &records](CDocWriter& sheet) {
        // The sheet's lines are the pass's long step, as many as its QSOs.
        WriteLogSheet(sheet, settings_.Entrant, records, scored_, [this, &records](std::size_t written) {
            TellTotalizing(static_cast<long>(written), static_cast<long>(records.size()));
        });
        ShowStatus(records);
    });
    WriteSummary(settings_, t, documents);
    WriteAnalysis(settings_, t, workLog_, documents);
    const bool replaced = !documents.Commit().empty();
    t.WriteFailures = documents.Failures();

    TellTotalizing(static_cast<long>(records.size()), static_cast<long>(records.size()));

    RunResult result;
    result.outcome = RunResult::Outcome::Totalized;
    if (replaced)
        result.documents = {t.AnalysisPath, t.LogSheetPath, t.SummaryPath};
    result.writeFailures = t.WriteFailures;
    result.unknownEntities = t.UnknownCount;
    return result;
}
