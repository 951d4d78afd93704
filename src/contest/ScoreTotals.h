// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "contest/CMULT.h"

// The figures a scoring pass comes to: what the status text, the log sheet,
// the summary sheet and the analysis file report of a run.
struct ScoreTotals {
    // Marks found while loading (*INV*, *NOF*) and while scoring.
    uint32_t DupCount = 0;
    uint32_t InvalidCount = 0;
    uint32_t NoFaceCount = 0;
    uint32_t UnknownCount = 0;
    uint32_t Dx2mCount = 0;
    uint32_t WarningLines = 0; // all warnings, listed or not

    uint32_t DayCount = 0; // UTC days, not capped
    uint32_t HfCount = 0;  // QSOs worth 1, 2 and 3 points
    uint32_t VuCount = 0;
    uint32_t ShfCount = 0;

    // The multipliers, each with the number of QSOs that counted for it.
    CMULT JaAreas;
    CMULT DxEntities;

    uint32_t TotalPoints = 0;
    uint32_t JaTotal = 0;     // distinct JA areas
    uint32_t DxTotal = 0;     // distinct DXCC entities
    uint32_t DaysCounted = 0; // DayCount capped at 10
    uint32_t Multiplier = 0;  // JaTotal + DxTotal + DaysCounted
    uint32_t Score = 0;       // TotalPoints * Multiplier
};
