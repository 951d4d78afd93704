// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class CMULT;
struct QSOREC;

// Which working-log QSOs the analysis file counts, and where: the one rule
// for every table of it and for the charts drawn from the same run.

// At most this many operating days count as multipliers.
constexpr uint32_t kMaxCountedDays = 10;

// The points of a QSO on band code `band`: 1 below code 11 (50 MHz), 2
// from it, 3 from code 14 (1200 MHz) on, the later codes included.
uint32_t BandPoints(int band);

// A QSO that scores: its points text reads as a number other than 0, so
// duplicates and QSOs marked "*INV*" or "*NOF*" are left out.
bool IsCountedQso(const QSOREC& record);

// The day cell (0 for the 1st to 30 for the 31st) of a QSO in UTC; -1 when
// the day is outside 1 to 31.
int QsoDayCell(const QSOREC& record);
// The UTC hour 0 to 23 of a QSO; -1 when outside.
int QsoHourCell(const QSOREC& record);

// The multiplier text of a scoring QSO that names no known area or entity
// (empty, with "?", "JA" alone, digits only): the QSO scores its points but
// brings no multiplier until its multiplier is corrected.
bool IsUnknownMulti(const char* text);

// A multiplier text that names an area or entity: not empty, no "?", and
// counted as a multiplier by the scoring pass (an entry of one of its two
// sets). The last test keeps out the other texts the scoring pass treats as
// unknown ("JA" alone, digits only), which would otherwise show as new
// multipliers that the score never had.
bool IsKnownMulti(const char* text, const CMULT& jaAreas, const CMULT& dxEntities);
