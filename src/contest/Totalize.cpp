// Scoring pass over the working log: duplicates, warnings, points and
// multipliers, the log sheet and the status text.
#include "contest/CTotalizer.h"

#include "contest/CDocWriter.h"
#include "contest/CountedQso.h"
#include "contest/QsoTexts.h"
#include "contest/StrText.h"
#include "logstore/BandMode.h"
#include "util/Globals.h"
#include "util/MessageBox.h"
#include "util/SYSSET.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kStatusCapacity = 32768;
constexpr uint32_t kWarningLineLimit = 100;  // line 100 says "Too many Warnings"
constexpr int kFirst2mBand = 12;             // 144 MHz and up

unsigned Month(const QSOREC& r) { return r.date / 100u; }
unsigned Day(const QSOREC& r) { return r.date % 100u; }
unsigned Hour(const QSOREC& r) { return r.time_on / 1800u; }
unsigned Minute(const QSOREC& r) { return r.time_on / 30u % 60u; }

// A multiplier text that names no known entity: it scores but brings no
// multiplier.
bool IsUnknownMulti(const char* multi)
{
    return multi[0] == '\0' || std::strchr(multi, '?') != nullptr || std::strcmp(multi, "JA") == 0
        || IsAllDigits(multi);
}

} // namespace

void CTotalizer::SelectQSORow(int32_t record)
{
    View.SelectGridRow(record + 1);
}

void CTotalizer::AddWarning(StrText& status, int32_t i, const char* message, const QSOREC& record)
{
    ++WarningLines;
    if (WarningLines < kWarningLineLimit) {
        status.Printf("%-4u %u/%02u %02u%02uZ %5s %-13s %-7s %-7s : %s\r\n", static_cast<unsigned>(i + 1),
                      Month(record), Day(record), Hour(record), Minute(record), BandText(record.band),
                      record.call, record.his, record.my, message);
    } else if (WarningLines == kWarningLineLimit) {
        status.Printf("Too many Warnings\r\n");
    }
}

void CTotalizer::Totalize(const char* baseName)
{
    StrText status(kStatusCapacity);
    WarningLines = 0;
    DayCount = 0;
    WriteFailures = 0;

    std::snprintf(LogSheetPath, sizeof LogSheetPath, "%s%s.txt", ProgramFolder, baseName);
    std::snprintf(SummaryPath, sizeof SummaryPath, "%s%s.sum", ProgramFolder, baseName);
    std::snprintf(AnalysisPath, sizeof AnalysisPath, "%s%s.ana", ProgramFolder, baseName);

    // A sheet that cannot be created is reported; the pass still runs so the
    // status text and the other documents come out.
    CDocWriter sheet;
    bool sheetOpen = sheet.Create(LogSheetPath) != 0;
    if (!sheetOpen) {
        UpdateFailedBox(LogSheetPath);
        ++WriteFailures;
    }

    sheet.Printf("KIRPA Contest Log. Year:%04u  Contest Name:%s\n", static_cast<unsigned>(sys.Year),
                 sys.ContestName.c_str());
    sheet.Printf("Call Sign:%s\n\n", sys.Call.c_str());
    sheet.Printf("Date Time UTC     Band  Station WKD. Sent No. RCVD No. Multi. Point\n\n");

    TotalPoints = 0;
    HfCount = 0;
    VuCount = 0;
    ShfCount = 0;
    int previousDay = -1;
    JaAreas.Reset();
    DxEntities.Reset();
    DayCalls.Reset();
    bool gridMoved = false;

    const int count = WorkLog.RecordCount();
    QSOREC record;
    for (int i = 0; i < count; ++i) {
        WorkLog.ReadRecord(i, record);
        TerminateSlots(record);
        const char* newMulti = "";

        const int day = static_cast<int>(Day(record));
        if (day != previousDay) {
            previousDay = day;
            ++DayCount;
            DayCalls.Reset();
        }

        bool duplicate = false;
        if (record.opt1[0] != '*') {
            TrimRight(record.call);
            bool moveGrid = false;
            if (DayCalls.Add(record.call) == 0) {
                duplicate = true;
                SetSlotText(record.qsl, sizeof record.qsl, "0");
                SetSlotText(record.opt1, sizeof record.opt1, "*DUP*");
                ++DupCount;
            } else if (IsUnknownMulti(record.opt1)) {
                ++UnknownCount;
                char message[32];
                std::snprintf(message, sizeof message, "DXCC Unknown [%s]", record.opt1);
                AddWarning(status, i, message, record);
                moveGrid = true;
            } else if (std::strncmp(record.opt1, "JA", 2) == 0) {
                if (JaAreas.Add(record.opt1) == 1)
                    newMulti = record.opt1;
            } else {
                if (record.band >= kFirst2mBand) {
                    ++Dx2mCount;
                    AddWarning(status, i, "DX on 2m & down", record);
                    moveGrid = true;
                }
                if (DxEntities.Add(record.opt1) == 1)
                    newMulti = record.opt1;
            }

            const int points = ParseDecimal(record.qsl);
            TotalPoints += static_cast<uint32_t>(points);
            if (points == 1) ++HfCount;
            else if (points == 2) ++VuCount;
            else if (points == 3) ++ShfCount;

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

        sheet.Printf("%u/%02u %02u:%02uU%11s   %-13s%-10s%-9s%-8s%s\n", Month(record), Day(record), Hour(record),
                     Minute(record), BandText(record.band), record.call, record.his, record.my, newMulti,
                     record.qsl);
    }

    JaTotal = static_cast<uint32_t>(JaAreas.Count());
    DxTotal = static_cast<uint32_t>(DxEntities.Count());
    DaysCounted = DayCount > kMaxCountedDays ? kMaxCountedDays : DayCount;
    Multiplier = JaTotal + DxTotal + DaysCounted;
    Score = Multiplier * TotalPoints;

    if (DupCount != 0 || NoFaceCount != 0 || InvalidCount != 0 || UnknownCount != 0 || Dx2mCount != 0) {
        status.Printf("Warning\t");
        if (DupCount != 0) status.Printf("DUP(%u)\t", DupCount);
        if (NoFaceCount != 0) status.Printf("NOFACE(%u)\t", NoFaceCount);
        if (InvalidCount != 0) status.Printf("Invalid(%u)\t", InvalidCount);
        if (UnknownCount != 0) status.Printf("DXCC Unknown(%u)\t", UnknownCount);
        if (Dx2mCount != 0) status.Printf("DX on 2m & down(%u)", Dx2mCount);
        status.Printf("\r\n");
    } else {
        status.Printf("No Warning\r\n");
    }
    status.Printf("\r\nMulti\tJAs(%u) + DX(%u) + DAYs(%u/%u) = %u  \r\n", JaTotal, DxTotal, DaysCounted, DayCount,
                  Multiplier);
    status.Printf("Points\tHF(%u)+VU(%u)+S(%u) = %u\r\n", HfCount, VuCount * 2, ShfCount * 3, TotalPoints);
    status.Printf("Total\t%u x %u = %u\r\n", TotalPoints, Multiplier, Score);
    status.Printf("Output\t%s   %s", LogSheetPath, SummaryPath);
    View.SetStatusText(status.Text());

    sheet.Printf("-------------------------------------------------------------------\n");
    sheet.Printf("Total                                            JA's area:%u\n", JaTotal);
    sheet.Printf("%2u days                                              DXCC :%-3u %9u Points\n", DayCount, DxTotal,
                 TotalPoints);
    sheet.Printf("Total point %u*(%u+%u+%u)=%u\n", TotalPoints, JaTotal, DxTotal, DaysCounted, Score);
    if (DupCount != 0 || NoFaceCount != 0 || InvalidCount != 0) {
        sheet.Printf("\n[Note]\n");
        if (DupCount != 0) sheet.Printf("*DUP* : Duplicate QSO\n");
        if (NoFaceCount != 0) sheet.Printf("*NOF* : Nothing his/her face in the received PIC\n");
        if (InvalidCount != 0) sheet.Printf("*INV* : Invalid QSO\n");
    }
    if (!sheet.Close() && sheetOpen) {
        // Created but not completely written (disk full, I/O error).
        UpdateFailedBox(LogSheetPath);
        ++WriteFailures;
    }

    WriteSummary();
    WriteAnalysis();
    CloseRun();
}
