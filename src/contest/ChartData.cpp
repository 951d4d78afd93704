// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ChartData.h"
#include "contest/CMULT.h"
#include "contest/internal/CountedQso.h"
#include "contest/RunTotals.h"
#include "logstore/CLogFile.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"

#include <algorithm>

// Reads the working log once, in record order, counting each counted QSO into its day and hour
// cells by band column, and pushes a MultiStep each time the day count, JA areas or DX entities
// grow.
ChartData ChartData::Collect(CLogFile& workLog, const RunTotals& totals)
{
    const CMULT& jaAreas = totals.JaAreas;
    const CMULT& dxEntities = totals.DxEntities;
    ChartData data;
    CMULT jaSeen;
    CMULT dxSeen;
    MultiStep now;
    // -1 matches no day, so the first record always starts day one.
    int previousDay = -1;
    QSOREC record;
    const int32_t records = workLog.RecordCount();
    for (int32_t i = 0; i < records; ++i) {
        workLog.ReadRecord(i, record);
        TerminateSlots(record);
        bool grew = false;
        // Every QSO of the working log makes its day an operating day, as
        // the scoring pass counts them.
        const int day = static_cast<int>(DayOf(record.date));
        // Only a change from the previous record adds a day, so the count relies on the working
        // log being in time order.
        if (day != previousDay) {
            previousDay = day;
            ++now.days;
            grew = true;
        }
        if (IsCountedQso(record)) {
            ++data.qsos;
            const int k = BandColumn(record.band);
            const int d = QsoDayCell(record);
            const int h = QsoHourCell(record);
            if (d >= 0)
                ++data.perDay[d][k];
            if (h >= 0)
                ++data.perHour[h][k];
            if (IsKnownMulti(record.opt1, jaAreas, dxEntities)) {
                // A multiplier goes on the JA curve when the run's JaAreas counts it, and on the
                // DX curve otherwise.
                if (jaAreas.GetCount(record.opt1) != 0 && jaSeen.Add(record.opt1)) {
                    ++now.jaAreas;
                    grew = true;
                } else if (jaAreas.GetCount(record.opt1) == 0 && dxSeen.Add(record.opt1)) {
                    ++now.dxEntities;
                    grew = true;
                }
            }
        }
        // A QSO that adds nothing leaves no step, so steps hold only the points where the chart
        // rises.
        if (!grew)
            continue;
        // Day 1 starts at hour 0; for day 3 the hour is 48 plus the time of day in hours.
        now.hour = (day - 1) * 24.0 + static_cast<double>(record.time_on) / kUnitsPerHour;
        // Only the multiplier caps the days; for example, with a cap of 10, 30 areas, 5 entities
        // and 12 days give 45.
        now.multiplier = now.jaAreas + now.dxEntities + std::min(now.days, kMaxCountedDays);
        data.steps.push_back(now);
    }
    return data;
}

// The sum of every cell of a table of QSO counts.
template <size_t Rows, size_t Columns> static uint32_t CellSum(const uint32_t (&table)[Rows][Columns])
{
    uint32_t total = 0;
    for (const auto& row : table)
        for (uint32_t v : row)
            total += v;
    return total;
}

uint32_t ChartData::DayTotal() const
{
    // This can be lower than qsos, because QSOs whose day is out of range have no cell.
    return CellSum(perDay);
}

uint32_t ChartData::HourTotal() const
{
    return CellSum(perHour);
}
