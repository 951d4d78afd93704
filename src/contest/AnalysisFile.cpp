// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis file: QSO counts per call sign, JA area, DXCC entity,
// continent, UTC day and UTC hour, and the days and hours of new
// multipliers. Only QSOs that score (points text not 0) are counted.

#include "contest/internal/AnalysisFile.h"

#include "contest/BandColumn.h"
#include "contest/CDocWriter.h"
#include "contest/CDocumentSet.h"
#include "contest/CMULT.h"
#include "contest/internal/CountedQso.h"
#include "logstore/QSOREC.h"
#include "util/CallSign.h"
#include "logstore/CLogFile.h"
#include "logstore/DateTime.h"
#include "util/TextUtil.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const char* const kBandHeads = "3.5   7   14   18   21   24   28   50  144  430 1200 2400+ all\n";

constexpr int kDayCells = 32;  // days 1..31, then the column total
constexpr int kHourCells = 25; // hours 00..23, then the column total
constexpr int kCallsPerBlock = 200;
constexpr int kBlockLines = 50;

using DayArray = uint32_t[kBandColumns][kDayCells];
using HourArray = uint32_t[kBandColumns][kHourCells];

// Which QSOs a pass over the working log takes.
enum class Side { All, Dx, Ja };

bool OnSide(const QSOREC& record, Side side)
{
    if (side == Side::All)
        return true;
    bool ja = IsJaCall(record.call);
    return side == Side::Ja ? ja : !ja;
}

// One cell: "%4u " or "   - "; adds the value to the row total.
void WriteCell(CDocWriter& out, uint32_t value, uint32_t& rowTotal)
{
    if (value != 0)
        out.Printf("%4u ", value);
    else
        out.Printf("   - ");
    rowTotal += value;
}

void WriteRowTotal(CDocWriter& out, uint32_t total)
{
    if (total != 0)
        out.Printf("%4u\n", total);
    else
        out.Printf("   -\n");
}

// The row `label` of a band table over the 12 band-column sets.
void WriteBandRow(CDocWriter& out, const char* label, const CMULT* columns)
{
    out.Printf("%-5s ", label);
    uint32_t total = 0;
    for (int k = 0; k < kBandColumns; ++k)
        WriteCell(out, static_cast<uint32_t>(columns[k].GetCount(label)), total);
    WriteRowTotal(out, total);
}

// "all" in each column set holds that column's total; the table's last row
// shows them.
void SetColumnTotals(CMULT* columns)
{
    for (int k = 0; k < kBandColumns; ++k)
        columns[k].SetCount("all", columns[k].GetTotal());
}

// Rows for every entry of `rows` in name order, then "all", then a blank line.
void WriteBandTable(CDocWriter& out, CMULT& rows, const CMULT* columns)
{
    rows.SortByName();
    for (int32_t i = 0; i < rows.Count(); ++i)
        WriteBandRow(out, rows.Name(i), columns);
    WriteBandRow(out, "all", columns);
    out.Printf("\n");
}

// A day or hour table: `cells` rows of the array, the last one being the
// column totals, which the earlier rows fill as they are written.
template <int Cells>
void WriteTimeTable(CDocWriter& out, const char* heading, const char* firstColumn,
                    uint32_t (&counts)[kBandColumns][Cells], int firstLabel)
{
    out.Printf("%s", heading);
    out.Printf("%-8s%s", firstColumn, kBandHeads);
    for (int r = 0; r < Cells; ++r) {
        if (r < Cells - 1)
            out.Printf("%02u    ", static_cast<unsigned>(r + firstLabel));
        else
            out.Printf("all   ");
        uint32_t total = 0;
        for (int k = 0; k < kBandColumns; ++k) {
            WriteCell(out, counts[k][r], total);
            if (r < Cells - 1)
                counts[k][Cells - 1] += counts[k][r];
        }
        WriteRowTotal(out, total);
    }
    out.Printf("\n");
}

void WriteDayTable(CDocWriter& out, const char* heading, DayArray& days)
{
    WriteTimeTable<kDayCells>(out, heading, "Day", days, 1);
}

void WriteHourTable(CDocWriter& out, const char* heading, HourArray& hours)
{
    WriteTimeTable<kHourCells>(out, heading, "Hour", hours, 0);
}

// Adds the QSO to its day and hour cells; a day outside 1..31 or an hour
// outside 00..23 is left out of that table.
void CountTime(const QSOREC& record, DayArray& days, HourArray& hours)
{
    const int k = BandColumn(record.band);
    const int d = QsoDayCell(record);
    const int h = QsoHourCell(record);
    if (d >= 0)
        ++days[k][d];
    if (h >= 0)
        ++hours[k][h];
}

} // namespace

int BandColumn(int band)
{
    switch (band) {
    case 2:
    case 3: return 0;
    case 4: return 1;
    case 6: return 2;
    case 7: return 3;
    case 8: return 4;
    case 9: return 5;
    case 10: return 6;
    case 11: return 7;
    case 12: return 8;
    case 13: return 9;
    case 14: return 10;
    default: return 11; // 2400 MHz and up, 10 MHz, and codes 0 and 1
    }
}

namespace {

// The QSOs the tables count, in working-log order. A record that cannot be
// read comes back empty and is not counted; no text of a record may run
// past its slot, whatever the file holds.
std::vector<QSOREC> CountedQsos(CLogFile& workLog)
{
    std::vector<QSOREC> counted;
    const int32_t records = workLog.RecordCount();
    counted.reserve(static_cast<size_t>(records));
    QSOREC record;
    for (int32_t i = 0; i < records; ++i) {
        workLog.ReadRecord(i, record);
        TerminateSlots(record);
        if (IsCountedQso(record))
            counted.push_back(record);
    }
    return counted;
}

// Call signs, most QSOs first; blocks of 200 read down 4 columns of 50.
void WriteCallTable(CDocWriter& out, const std::vector<QSOREC>& qsos)
{
    CMULT calls;
    for (const QSOREC& qso : qsos) {
        char call[sizeof qso.call];
        std::memcpy(call, qso.call, sizeof call);
        calls.Add(TrimRight(call));
    }
    calls.SortByCount();
    out.Printf("[Number of QSOs according to a callsign (%u/%u)]\n", static_cast<unsigned>(calls.Count()),
               static_cast<unsigned>(calls.GetTotal()));
    for (int32_t b = 0;; b += kCallsPerBlock) {
        for (int32_t r = 0; r < kBlockLines; ++r) {
            out.Printf("%-4u ", static_cast<unsigned>(b + r + 1));
            for (int32_t c = 0; c < 4; ++c) {
                int32_t e = b + kBlockLines * c + r;
                if (e < calls.Count())
                    out.Printf("(%2u) %-13s", static_cast<unsigned>(calls.CountAt(e)), calls.Name(e));
            }
            out.Printf("\n");
        }
        out.Printf("\n");
        if (b + kCallsPerBlock >= calls.Count())
            break;
    }
}

// JA areas, then DXCC entities, by band. The tables sort their rows: the
// run's own sets stay as they are.
void WriteMultiTables(CDocWriter& out, const std::vector<QSOREC>& qsos, const RunTotals& totals)
{
    struct MultiTable {
        CMULT set;
        const char* heading;
        const char* firstColumn;
    };
    MultiTable multiTables[] = {
        {totals.JaAreas, "[Number of QSOs according to a JA's area (%u/%u)]\n", "Area"},
        {totals.DxEntities, "[Number of QSOs according to a DX entity (%u/%u)]\n", "Entity"},
    };
    for (MultiTable& table : multiTables) {
        CMULT columns[kBandColumns];
        for (const QSOREC& qso : qsos) {
            if (table.set.GetCount(qso.opt1) != 0)
                columns[BandColumn(qso.band)].Add(qso.opt1);
        }
        SetColumnTotals(columns);
        out.Printf(table.heading, static_cast<unsigned>(table.set.Count()),
                   static_cast<unsigned>(table.set.GetTotal()));
        out.Printf("%-8s%s", table.firstColumn, kBandHeads);
        WriteBandTable(out, table.set, columns);
    }
}

// Continents by band; an unknown continent is the empty text.
void WriteContinentTable(CDocWriter& out, const std::vector<QSOREC>& qsos)
{
    CMULT continents;
    CMULT columns[kBandColumns];
    for (const QSOREC& qso : qsos) {
        continents.Add(qso.opt2);
        columns[BandColumn(qso.band)].Add(qso.opt2);
    }
    SetColumnTotals(columns);
    out.Printf("[Number of QSOs according to a continent]\n");
    out.Printf("%-8s%s", "Conti.", kBandHeads);
    WriteBandTable(out, continents, columns);
}

struct TimeTables {
    Side side;
    const char* dayHeading;
    const char* hourHeading;
};

// QSOs per UTC day and hour: all, DX only, JA only.
void WriteQsoTimeTables(CDocWriter& out, const std::vector<QSOREC>& qsos)
{
    const TimeTables qsoTables[] = {
        {Side::All, "[Number of QSOs according to a day(UTC)]\n", "[Number of QSOs according to an hour(UTC)]\n"},
        {Side::Dx, "[Number of QSOs (DX) according to a day(UTC)]\n",
         "[Number of QSOs (DX) according to an hour(UTC)]\n"},
        {Side::Ja, "[Number of QSOs (JA) according to a day(UTC)]\n",
         "[Number of QSOs (JA) according to an hour(UTC)]\n"},
    };
    for (const TimeTables& table : qsoTables) {
        DayArray days{};
        HourArray hours{};
        for (const QSOREC& qso : qsos) {
            if (OnSide(qso, table.side))
                CountTime(qso, days, hours);
        }
        WriteDayTable(out, table.dayHeading, days);
        WriteHourTable(out, table.hourHeading, hours);
    }
}

// New multipliers per UTC day and hour: the first QSO of each multiplier
// text counts in its day table and, separately, in its hour table.
void WriteNewMultiTables(CDocWriter& out, const std::vector<QSOREC>& qsos, const RunTotals& totals)
{
    const TimeTables newTables[] = {
        {Side::Dx, "[Number of NEW MULTIs (DX) according to a day(UTC)]\n",
         "[Number of NEW MULTIs (DX) according to an hour(UTC)]\n"},
        {Side::Ja, "[Number of NEW MULTIs (JA) according to a day(UTC)]\n",
         "[Number of NEW MULTIs (JA) according to an hour(UTC)]\n"},
    };
    for (const TimeTables& table : newTables) {
        DayArray days{};
        HourArray hours{};
        CMULT daySeen;
        CMULT hourSeen;
        for (const QSOREC& qso : qsos) {
            if (!OnSide(qso, table.side) || !IsKnownMulti(qso.opt1, totals.JaAreas, totals.DxEntities))
                continue;
            const int k = BandColumn(qso.band);
            const int d = QsoDayCell(qso);
            const int h = QsoHourCell(qso);
            if (d >= 0 && daySeen.Add(qso.opt1))
                ++days[k][d];
            if (h >= 0 && hourSeen.Add(qso.opt1))
                ++hours[k][h];
        }
        WriteDayTable(out, table.dayHeading, days);
        WriteHourTable(out, table.hourHeading, hours);
    }
}

void WriteTables(CDocWriter& out, const RunSettings& settings, const RunTotals& totals, CLogFile& workLog)
{
    const std::vector<QSOREC> qsos = CountedQsos(workLog);
    out.Printf("\nAnalysis of %04u KIRPA SSTV CONTEST\n\n", static_cast<unsigned>(settings.Entrant.Year));
    WriteCallTable(out, qsos);
    WriteMultiTables(out, qsos, totals);
    WriteContinentTable(out, qsos);
    WriteQsoTimeTables(out, qsos);
    WriteNewMultiTables(out, qsos, totals);
}

} // namespace

void WriteAnalysis(const RunSettings& settings, const RunTotals& totals, CLogFile& workLog, CDocumentSet& documents)
{
    documents.Write(totals.AnalysisPath, [&](CDocWriter& out) { WriteTables(out, settings, totals, workLog); });
}
