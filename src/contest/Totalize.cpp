// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring pass over the working log: duplicates, warnings, points and
// multipliers, the log sheet and the status text.
#include "contest/CTotalizer.h"

#include "contest/internal/AnalysisFile.h"
#include "contest/CDocWriter.h"
#include "contest/internal/CountedQso.h"
#include "logstore/QSOREC.h"
#include "contest/internal/StrText.h"
#include "contest/internal/SummarySheet.h"
#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "util/ProgramFolder.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kStatusCapacity = 32768;
constexpr uint32_t kWarningLineLimit = 100; // line 100 says "Too many Warnings"
constexpr int kFirst2mBand = 12;            // 144 MHz and up

} // namespace

void CTotalizer::SelectQSORow(int32_t record)
{
    View.SelectQso(record);
}

void CTotalizer::AddWarning(StrText& status, int32_t i, const char* message, const QSOREC& record)
{
    ++totals_.WarningLines;
    if (totals_.WarningLines < kWarningLineLimit) {
        status.Printf("%-4u %u/%02u %02u%02uZ %5s %-13s %-7s %-7s : %s\r\n", static_cast<unsigned>(i + 1),
                      MonthOf(record.date), DayOf(record.date), HourOf(record.time_on), MinuteOf(record.time_on),
                      BandText(record.band), record.call, record.his, record.my, message);
    } else if (totals_.WarningLines == kWarningLineLimit) {
        status.Printf("Too many Warnings\r\n");
    }
}

void CTotalizer::ScoreWorkLog(CDocWriter& sheet, StrText& status)
{
    RunTotals& t = totals_;
    sheet.Printf("KIRPA Contest Log. Year:%04u  Contest Name:%s\n", static_cast<unsigned>(settings_.Entrant.Year),
                 settings_.Entrant.ContestName.c_str());
    sheet.Printf("Call Sign:%s\n\n", settings_.Entrant.Call.c_str());
    sheet.Printf("Date Time UTC     Band  Station WKD. Sent No. RCVD No. Multi. Point\n\n");

    int previousDay = -1;
    CMULT dayCalls;
    bool gridMoved = false;

    const int count = WorkLog.RecordCount();
    QSOREC record;
    for (int i = 0; i < count; ++i) {
        WorkLog.ReadRecord(i, record);
        TerminateSlots(record);
        const char* newMulti = "";

        const int day = static_cast<int>(DayOf(record.date));
        if (day != previousDay) {
            previousDay = day;
            ++t.DayCount;
            dayCalls.Reset();
        }

        bool duplicate = false;
        if (record.opt1[0] != '*') {
            TrimRight(record.call);
            bool moveGrid = false;
            if (!dayCalls.Add(record.call)) {
                duplicate = true;
                SetSlotText(record.qsl, sizeof record.qsl, "0");
                SetSlotText(record.opt1, sizeof record.opt1, "*DUP*");
                ++t.DupCount;
            } else if (IsUnknownMulti(record.opt1)) {
                ++t.UnknownCount;
                char message[32];
                std::snprintf(message, sizeof message, "DXCC Unknown [%s]", record.opt1);
                AddWarning(status, i, message, record);
                moveGrid = true;
            } else if (std::strncmp(record.opt1, "JA", 2) == 0) {
                if (t.JaAreas.Add(record.opt1))
                    newMulti = record.opt1;
            } else {
                if (record.band >= kFirst2mBand) {
                    ++t.Dx2mCount;
                    AddWarning(status, i, "DX on 2m & down", record);
                    moveGrid = true;
                }
                if (t.DxEntities.Add(record.opt1))
                    newMulti = record.opt1;
            }

            const int points = ParseDecimal(record.qsl);
            t.TotalPoints += static_cast<uint32_t>(points);
            if (points == 1)
                ++t.HfCount;
            else if (points == 2)
                ++t.VuCount;
            else if (points == 3)
                ++t.ShfCount;

            if (moveGrid && !gridMoved) {
                gridMoved = true;
                SelectQSORow(i);
            }
        }

        if (duplicate)
            WorkLog.WriteRecord(i, record);

        if (record.opt1[0] == '*') {
            newMulti = record.opt1;
            AddWarning(status, i, record.opt1, record);
        }

        sheet.Printf("%u/%02u %02u:%02uU%11s   %-13s%-10s%-9s%-8s%s\n", MonthOf(record.date), DayOf(record.date),
                     HourOf(record.time_on), MinuteOf(record.time_on), BandText(record.band), record.call, record.his,
                     record.my, newMulti, record.qsl);
    }

    t.JaTotal = static_cast<uint32_t>(t.JaAreas.Count());
    t.DxTotal = static_cast<uint32_t>(t.DxEntities.Count());
    t.DaysCounted = t.DayCount > kMaxCountedDays ? kMaxCountedDays : t.DayCount;
    t.Multiplier = t.JaTotal + t.DxTotal + t.DaysCounted;
    t.Score = t.Multiplier * t.TotalPoints;

    if (t.DupCount != 0 || t.NoFaceCount != 0 || t.InvalidCount != 0 || t.UnknownCount != 0 || t.Dx2mCount != 0) {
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
    } else {
        status.Printf("No Warning\r\n");
    }
    status.Printf("\r\nMulti\tJAs(%u) + DX(%u) + DAYs(%u/%u) = %u  \r\n", t.JaTotal, t.DxTotal, t.DaysCounted,
                  t.DayCount, t.Multiplier);
    status.Printf("Points\tHF(%u)+VU(%u)+S(%u) = %u\r\n", t.HfCount, t.VuCount * 2, t.ShfCount * 3, t.TotalPoints);
    status.Printf("Total\t%u x %u = %u\r\n", t.TotalPoints, t.Multiplier, t.Score);
    status.Printf("Output\t%s   %s", t.LogSheetPath.c_str(), t.SummaryPath.c_str());
    status_ = status.Text();
    View.SetStatusText(status_.c_str());
    messagesBeforeStatus_ = messages_.size();

    sheet.Printf("-------------------------------------------------------------------\n");
    sheet.Printf("Total                                            JA's area:%u\n", t.JaTotal);
    sheet.Printf("%2u days                                              DXCC :%-3u %9u Points\n", t.DayCount, t.DxTotal,
                 t.TotalPoints);
    sheet.Printf("Total point %u*(%u+%u+%u)=%u\n", t.TotalPoints, t.JaTotal, t.DxTotal, t.DaysCounted, t.Score);
    if (t.DupCount != 0 || t.NoFaceCount != 0 || t.InvalidCount != 0) {
        sheet.Printf("\n[Note]\n");
        if (t.DupCount != 0)
            sheet.Printf("*DUP* : Duplicate QSO\n");
        if (t.NoFaceCount != 0)
            sheet.Printf("*NOF* : Nothing his/her face in the received PIC\n");
        if (t.InvalidCount != 0)
            sheet.Printf("*INV* : Invalid QSO\n");
    }
}

RunResult CTotalizer::Totalize(const char* baseName)
{
    return Finish(TotalizeWorkLog(baseName));
}

RunResult CTotalizer::TotalizeWorkLog(const char* baseName)
{
    // A fresh run; only the marks counted while loading carry over.
    RunTotals fresh;
    fresh.InvalidCount = totals_.InvalidCount;
    fresh.NoFaceCount = totals_.NoFaceCount;
    totals_ = std::move(fresh);
    RunTotals& t = totals_;
    StrText status(kStatusCapacity);

    t.LogSheetPath = settings_.ProgramFile(std::string(baseName) + ".txt");
    t.SummaryPath = settings_.ProgramFile(std::string(baseName) + ".sum");
    t.AnalysisPath = settings_.ProgramFile(std::string(baseName) + ".ana");

    // A sheet that cannot be created is reported; the pass still runs so the
    // status text and the other documents come out.
    const bool sheetWritten =
        CDocWriter::Write(t.LogSheetPath.c_str(), [this, &status](CDocWriter& sheet) { ScoreWorkLog(sheet, status); },
                          messages_);
    if (!sheetWritten)
        ++t.WriteFailures;

    if (!WriteSummary(settings_, t, messages_))
        ++t.WriteFailures;
    if (!WriteAnalysis(settings_, t, WorkLog, messages_))
        ++t.WriteFailures;

    RunResult result;
    result.outcome = RunResult::Outcome::Totalized;
    result.documents = {t.AnalysisPath, t.LogSheetPath, t.SummaryPath};
    result.writeFailures = t.WriteFailures;
    result.unknownEntities = t.UnknownCount;
    return result;
}
