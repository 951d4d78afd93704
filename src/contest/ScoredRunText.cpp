// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/internal/ScoredRunText.h"

#include "contest/CDocWriter.h"
#include "contest/internal/StrText.h"
#include "import/ImportDriver.h"
#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/SYSSET.h"

#include <cassert>
#include <cstdio>

namespace {

// The status text is built in a StrText of this many bytes.
constexpr size_t kStatusCapacity = 32768;

// What a warning line says after its QSO.
std::string WarningMessage(const QSOREC& record, QsoVerdict kind)
{
    // The default case covers Duplicate, Invalid, NoFace and Marked, and prints opt1 as the record
    // holds it.
    switch (kind) {
    case QsoVerdict::UnknownEntity: return std::string("DXCC Unknown [") + record.opt1 + "]";
    case QsoVerdict::DxOn2m: return "DX on 2m & down";
    default: return record.opt1; // the mark itself
    }
}

// The Multi. column of a sheet line: a mark, or a multiplier where it was
// first worked.
const char* SheetMulti(const QSOREC& record, const ScoredQso& qso)
{
    // Marks and duplicates always show opt1. A counted QSO shows its multiplier only where it was
    // first worked, so a second JA1 QSO leaves the column blank.
    if (!IsScoredVerdict(qso.verdict) || qso.verdict == QsoVerdict::Duplicate || qso.newMultiplier)
        return record.opt1;
    return "";
}

void WriteWarningLines(StrText& status, const std::vector<QSOREC>& records, const ScoredRun& run)
{
    // Only the first kListedWarnings are listed, followed by one "Too many Warnings" line. The
    // summary still counts all of them.
    for (size_t k = 0; k < run.warnings.size() && k < kListedWarnings; ++k) {
        const ScoredWarning& warning = run.warnings[k];
        const QSOREC& r = records[static_cast<size_t>(warning.record)];
        status.Printf("%-4u %u/%02u %02u%02uZ %5s %-13s %-7s %-7s : %s\r\n", static_cast<unsigned>(warning.record + 1),
                      MonthOf(r.date), DayOf(r.date), HourOf(r.time_on), MinuteOf(r.time_on), BandText(r.band), r.call,
                      r.his, r.my, WarningMessage(r, warning.kind).c_str());
    }
    if (run.warnings.size() > kListedWarnings)
        status.Printf("Too many Warnings\r\n");
}

void WriteWarningSummary(StrText& status, const ScoreTotals& t)
{
    // "No Warning" is written when these five counts are all zero.
    if (t.DupCount == 0 && t.NoFaceCount == 0 && t.InvalidCount == 0 && t.UnknownCount == 0 && t.Dx2mCount == 0) {
        status.Printf("No Warning\r\n");
        return;
    }
    status.Printf("Warning\t");
    if (t.DupCount != 0)
        status.Printf("DUP(%u)\t", t.DupCount);
    if (t.NoFaceCount != 0)
        status.Printf("NOFACE(%u)\t", t.NoFaceCount);
    if (t.InvalidCount != 0)
        status.Printf("Invalid(%u)\t", t.InvalidCount);
    if (t.UnknownCount != 0)
        status.Printf("DXCC Unknown(%u)\t", t.UnknownCount);
    if (t.Dx2mCount != 0)
        status.Printf("DX on 2m & down(%u)", t.Dx2mCount);
    status.Printf("\r\n");
}

void WriteSheetTotals(CDocWriter& sheet, const ScoreTotals& t)
{
    sheet.Printf("-------------------------------------------------------------------\n");
    sheet.Printf("Total                                            JA's area:%u\n", t.JaTotal);
    sheet.Printf("%2u days                                              DXCC :%-3u %9u Points\n", t.DayCount, t.DxTotal,
                 t.TotalPoints);
    sheet.Printf("Total point %u*(%u+%u+%u)=%u\n", t.TotalPoints, t.JaTotal, t.DxTotal, t.DaysCounted, t.Score);
    // The note block explains only the marks that occur in the run.
    if (t.DupCount == 0 && t.NoFaceCount == 0 && t.InvalidCount == 0)
        return;
    sheet.Printf("\n[Note]\n");
    if (t.DupCount != 0)
        sheet.Printf("*DUP* : Duplicate QSO\n");
    if (t.NoFaceCount != 0)
        sheet.Printf("*NOF* : Nothing his/her face in the received PIC\n");
    if (t.InvalidCount != 0)
        sheet.Printf("*INV* : Invalid QSO\n");
}

} // namespace

void WriteLogSheet(CDocWriter& sheet, const SYSSET& entrant, const std::vector<QSOREC>& records, const ScoredRun& run,
                   const std::function<void(std::size_t)>& written)
{
    // records and run.qsos must be parallel: one verdict for each record, at the same index.
    assert(records.size() == run.qsos.size() && "a verdict for each QSO");
    sheet.Printf("KIRPA Contest Log. Year:%04u  Contest Name:%s\n", static_cast<unsigned>(entrant.Year),
                 entrant.ContestName.c_str());
    sheet.Printf("Call Sign:%s\n\n", entrant.Call.c_str());
    sheet.Printf("Date Time UTC     Band  Station WKD. Sent No. RCVD No. Multi. Point\n\n");
    for (size_t i = 0; i < records.size(); ++i) {
        const QSOREC& r = records[i];
        sheet.Printf("%u/%02u %02u:%02uU%11s   %-13s%-10s%-9s%-8s%s\n", MonthOf(r.date), DayOf(r.date),
                     HourOf(r.time_on), MinuteOf(r.time_on), BandText(r.band), r.call, r.his, r.my,
                     SheetMulti(r, run.qsos[i]), r.qsl);
        // The callback is optional. It is called every kProgressStep lines with the number written
        // so far.
        if (written && (i + 1) % kProgressStep == 0)
            written(i + 1);
    }
    WriteSheetTotals(sheet, run.totals);
}

std::string StatusBodyText(const std::vector<QSOREC>& records, const ScoredRun& run)
{
    assert(records.size() == run.qsos.size() && "a verdict for each QSO");
    const ScoreTotals& t = run.totals;
    StrText status(kStatusCapacity);
    WriteWarningLines(status, records, run);
    WriteWarningSummary(status, t);
    status.Printf("\r\nMulti\tJAs(%u) + DX(%u) + DAYs(%u/%u) = %u  \r\n", t.JaTotal, t.DxTotal, t.DaysCounted,
                  t.DayCount, t.Multiplier);
    // HF is shown as a QSO count, while VU and S are shown as points (count x 2, count x 3). For
    // example, 10, 4 and 2 QSOs print as "HF(10)+VU(8)+S(6) = 24".
    status.Printf("Points\tHF(%u)+VU(%u)+S(%u) = %u\r\n", t.HfCount, t.VuCount * 2, t.ShfCount * 3, t.TotalPoints);
    // The last line has no line end.
    status.Printf("Total\t%u x %u = %u", t.TotalPoints, t.Multiplier, t.Score);
    return status.Text();
}
