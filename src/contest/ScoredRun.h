// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "contest/ScoreTotals.h"

struct QSOREC;

// What the scoring pass decided of one working-log QSO.
enum class QsoVerdict {
    Counted,       // scores its points; may bring a multiplier
    UnknownEntity, // scores its points, but its multiplier names no area or entity (warned)
    DxOn2m,        // a DX QSO on 144 MHz and up: scores and counts, warned
    Duplicate,     // its call was worked before on the same UTC day: "*DUP*", no points (warned)
    Invalid,       // marked "*INV*" by the load: no points (warned)
    NoFace,        // marked "*NOF*" by the load: no points (warned)
    Marked,        // any other multiplier text starting with '*': left out (warned)
};

// True for the verdicts of QSOs the pass looked at (and compared by call);
// false for those it found already marked and left out.
bool IsScoredVerdict(QsoVerdict verdict);

struct ScoredQso {
    QsoVerdict verdict = QsoVerdict::Counted;
    uint32_t points = 0;        // what it adds to the total points
    bool newMultiplier = false; // the first QSO of its JA area or DXCC entity
};

// A QSO the status text warns of; `kind` is its verdict.
struct ScoredWarning {
    int32_t record = 0; // working-log record
    QsoVerdict kind = QsoVerdict::Counted;
};

// The scoring of a whole working log: a verdict for each QSO, the warnings
// in record order (all of them; the status text lists the first 99), and
// the totals.
struct ScoredRun {
    std::vector<ScoredQso> qsos;
    std::vector<ScoredWarning> warnings;
    ScoreTotals totals;
};

// Scores the working-log `records` (slots terminated, in time order): a
// call worked again on the same UTC day is a duplicate, a multiplier naming
// nothing known or a DX QSO on 144 MHz and up is warned of, QSOs already
// marked are left out. The marks counted by the load (*INV*, *NOF*) are
// given, since only the load tells them from a text the user typed. Writes
// nothing: ApplyVerdict does what a verdict changes in a record.
ScoredRun ScoreRun(const std::vector<QSOREC>& records, uint32_t invalidMarks, uint32_t noFaceMarks);

// `record` as the run leaves it: a scored QSO's call without trailing
// blanks, a duplicate with no points and "*DUP*" for a multiplier. What the
// documents show and what the working log keeps of a duplicate.
void ApplyVerdict(QSOREC& record, QsoVerdict verdict);
