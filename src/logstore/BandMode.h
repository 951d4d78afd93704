// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Band and mode codes of a QSOREC and their texts.

struct QSOREC;

constexpr int kBandCount = 27;   // codes 0 to 26
constexpr int kModeBuiltIn = 48; // codes 0 to 47 are built in
constexpr int kModeCount = 80;   // 48 to 79 name slots of the log's user mode table
constexpr int kModeSSTV = 8;

// The user mode table of a log file: 32 slots of 6 bytes, each an upper-case
// name NUL-terminated when shorter than 6, unterminated when exactly 6; the
// first empty slot ends the used part. Passed around as a 192-byte array.
constexpr int kUserModeSlots = 32;
constexpr int kUserModeWidth = 6;
constexpr int kUserModeTableSize = kUserModeSlots * kUserModeWidth;

// Name tables indexed by code, each ended by a null entry.
extern const char* const BandName[kBandCount + 1];
extern const char* const ModeName[kModeBuiltIn + 1];

// The band text of a code; the empty text for a code outside the table.
const char* BandText(int band);

// The mode text of a code into out (7 bytes): a built-in name, the name in
// slot mode - 48 of userModes (may be null), or the empty text for a code
// with no name. Returns out.
char* ModeText(const char* userModes, int mode, char* out);

// Index of the band text equal to text (case-sensitive); 0 when none.
int FindBand(const char* text);

// Sets band and freq from a frequency or band text ("14.230", "SAT", "144/430").
void ParseFreq(QSOREC& record, const char* text);

// Sets mode from a mode text; a new name takes the first empty slot of
// userModes (192 bytes), or gives 0 when all 32 slots are used.
void ParseMode(char* userModes, QSOREC& record, const char* text);

// Digits of a default report for a mode code: 2 (RS) or 3 (RST).
int ReportDigits(int mode);

// The contest's QSOs by band and mode: SSTV on 3.5 MHz and up (band codes
// 0 and 1, none and 1.9 MHz, do not count). A conversion keeps only these,
// and a load takes only these; the reason a record fails, for reports of
// what a conversion or a load passed over.
enum BandModeVerdict { ContestBandMode, NotSstv, NoBand, BelowContestBands };
BandModeVerdict ContestBandModeOf(const QSOREC& record);
