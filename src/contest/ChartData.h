// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/BandColumn.h"

#include <cstdint>
#include <vector>

class CLogFile;
struct RunTotals;

// What the charts of a run show, taken from the working log after
// Totalize by the rule the analysis file counts with (CountedQso.h), so
// every figure agrees with the analysis file of the same run.
struct ChartData {
    // One point of the multipliers' course: the counts right after the QSO
    // at `hour` (hours since 1 August 00:00 UTC).
    struct MultiStep {
        double hour = 0;
        uint32_t jaAreas = 0;
        uint32_t dxEntities = 0;
        uint32_t days = 0;       // operating days so far, not capped
        uint32_t multiplier = 0; // jaAreas + dxEntities + days capped at 10
    };

    // Counted QSOs per UTC day (1st to 31st) and per UTC hour, by band
    // column: the analysis file's "day(UTC)" and "hour(UTC)" tables.
    uint32_t perDay[31][kBandColumns] = {};
    uint32_t perHour[24][kBandColumns] = {};
    // Counted QSOs in all; the day and hour tables hold those whose day and
    // hour are in range.
    uint32_t qsos = 0;
    // A step wherever a count grew, in working-log (time) order.
    std::vector<MultiStep> steps;

    // Collects the figures of a run: workLog is the working log Totalize
    // has just passed over, totals that run's totals.
    static ChartData Collect(CLogFile& workLog, const RunTotals& totals);

    // Sums for the tables' "all" row and column.
    uint32_t DayTotal() const;
    uint32_t HourTotal() const;
};
