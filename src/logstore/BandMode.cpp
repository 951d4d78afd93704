// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/BandMode.h"

#include "logstore/QSOREC.h"
#include "util/TextUtil.h"

#include <cstring>
#include <string>

// Indexed by band code; code 0 is the empty text for "no band", and the trailing null lets
// FindBand walk the table without a count.
const char* const BandName[kBandCount + 1] = {
    "",     "1.9",  "3.5",  "3.8",   "7",     "10",  "14",  "18",  "21",   "24",   "28",   "50",  "144", "430",
    "1200", "2400", "5600", "10.1G", "10.4G", "24G", "47G", "75G", "142G", "248G", "4630", "220", "SAT", nullptr,
};

// Indexed by built-in mode code; entry 8 is "SSTV", which kModeSSTV relies on, and the trailing
// null ends the table.
const char* const ModeName[kModeBuiltIn + 1] = {
    "",   "CW", "SSB", "AM",  "FM",  "RTTY", "PAC",  "FAX",  "SSTV", "ATV",   "TV",  "FSTV", "A1",
    "A2", "A3", "A3A", "A3H", "A3J", "A4",   "A5",   "A5C",  "A5J",  "A9",    "A9C", "F1",   "F2",
    "F3", "F4", "F5",  "F9",  "P0",  "P1",   "P2D",  "P2E",  "P2F",  "P3D",   "P3E", "P3F",  "P9",
    "U1", "U2", "U3",  "U4",  "PSK", "BPSK", "QPSK", "HELL", "MFSK", nullptr,
};

namespace {

// Slot j of a user mode table as a terminated text (a 6-character name has
// no NUL of its own).
void SlotName(const char* userModes, int j, char* out)
{
    // Exactly 6 bytes are copied whatever the slot holds, so out needs 7 bytes and gets its NUL
    // here.
    std::memcpy(out, userModes + j * kUserModeWidth, kUserModeWidth);
    out[kUserModeWidth] = 0;
}

} // namespace

const char* BandText(int band)
{
    if (band < 0 || band >= kBandCount)
        return "";
    return BandName[band];
}

char* ModeText(const char* userModes, int mode, char* out)
{
    out[0] = 0;
    if (mode >= 0 && mode < kModeBuiltIn) {
        std::strcpy(out, ModeName[mode]);
    } else if (mode >= kModeBuiltIn && mode < kModeCount && userModes) {
        SlotName(userModes, mode - kModeBuiltIn, out);
    }
    return out;
}

int FindBand(const char* text)
{
    // Entry 0 is empty, so an empty text gives 0 either way, the same as no match.
    for (int code = 0; BandName[code]; ++code) {
        if (!std::strcmp(BandName[code], text))
            return code;
    }
    return 0;
}

void ParseFreq(QSOREC& record, const char* text)
{
    record.freq = 0;
    record.band = 0;

    // A two-band text such as "144/430" gives band 12 and freq -13: the second band is stored
    // negated. If either half names no band, both stay 0.
    if (const char* slash = std::strchr(text, '/')) {
        std::string first(text, slash);
        int a = FindBand(first.c_str());
        int b = FindBand(slash + 1);
        if (a && b) {
            record.band = static_cast<std::uint8_t>(a);
            record.freq = static_cast<std::int16_t>(-b);
        }
        return;
    }
    // An exact band name such as "SAT" or "4630" is taken before any numeric reading.
    if (int code = FindBand(text)) {
        record.band = static_cast<std::uint8_t>(code);
        return;
    }

    std::string integer;
    int k = 0;
    // Example: "14.230" gives integer "14" and k 230, and "28.5" pads its fraction to "500", so k
    // is 500.
    if (const char* dot = std::strchr(text, '.')) {
        integer.assign(text, dot);
        // The fraction counts as kHz: cut or padded to exactly 3 digits.
        char fraction[4] = "000";
        for (int i = 0; i < 3 && dot[1 + i]; ++i)
            fraction[i] = dot[1 + i];
        k = ParseDecimal(fraction);
    } else {
        integer = text;
    }
    // Leading zeros count for nothing here ("0050.1" is 50 MHz); a number
    // too long for an int wraps and names no band.
    const int m = ParseDecimal(integer.c_str());

    // freq is the offset from the band's base. In kHz, "28.5" gives band 10 and freq 500. On 1200
    // and 2400 it counts 10 kHz steps, so "1295.1" gives 55*100 + 10 = 5510.
    int band = 0;
    int freq = 0;
    if (m == 1) {
        band = 1;
        freq = k;
    } else if (m == 3) {
        // The 3 MHz range splits at 3.700: "3.7" gives band 3 (3.8), "3.65" gives band 2 (3.5).
        band = k < 700 ? 2 : 3;
        freq = k;
    } else if (m >= 7 && m <= 24) {
        // The integer text itself must be a band name: "14" finds band 6, "8" finds none and
        // leaves band and freq 0.
        band = FindBand(integer.c_str());
        freq = band ? k : 0;
    } else if (m >= 28 && m <= 29) {
        band = 10;
        freq = (m - 28) * 1000 + k;
    } else if (m >= 50 && m <= 54) {
        band = 11;
        freq = (m - 50) * 1000 + k;
    } else if (m >= 144 && m <= 147) {
        band = 12;
        freq = (m - 144) * 1000 + k;
    } else if (m >= 430 && m <= 440) {
        band = 13;
        freq = (m - 430) * 1000 + k;
    } else if (m >= 220 && m <= 225) {
        band = 25;
        freq = (m - 220) * 1000 + k;
    } else if (m >= 1240 && m <= 1300) {
        band = 14;
        freq = (m - 1240) * 100 + k / 10;
    } else if (m >= 2350 && m <= 2450) {
        band = 15;
        freq = (m - 2350) * 100 + k / 10;
    }
    record.band = static_cast<std::uint8_t>(band);
    record.freq = static_cast<std::int16_t>(freq);
}

// The text is cut to 6 characters and upper-cased, then matched against the built-in names, then
// the used user slots. A new name is written into userModes.
void ParseMode(char* userModes, QSOREC& record, const char* text)
{
    record.mode = 0;
    if (!*text)
        return;
    char t[kUserModeWidth + 1];
    CopyN(t, text, kUserModeWidth);
    UpperCase(t);

    for (int code = 0; code < kModeBuiltIn; ++code) {
        if (!std::strcmp(ModeName[code], t)) {
            record.mode = static_cast<std::uint8_t>(code);
            return;
        }
    }
    int j = 0;
    // The used slots are contiguous, so the first empty slot ends the search and is where a new
    // name goes.
    for (; j < kUserModeSlots && userModes[j * kUserModeWidth]; ++j) {
        char name[kUserModeWidth + 1];
        SlotName(userModes, j, name);
        if (!std::strcmp(name, t)) {
            record.mode = static_cast<std::uint8_t>(kModeBuiltIn + j);
            return;
        }
    }
    if (j == kUserModeSlots)
        return; // every user slot is taken: no mode
    // strncpy pads with NULs and leaves a 6-character name unterminated,
    // which is how the table stores names.
    std::strncpy(userModes + j * kUserModeWidth, t, kUserModeWidth);
    record.mode = static_cast<std::uint8_t>(kModeBuiltIn + j);
}

// RS for the codes ModeName names SSB, AM, FM, A3, A3A, A3H, A3J and F3; RST for every other code,
// user modes included.
int ReportDigits(int mode)
{
    switch (mode) {
    case 2:
    case 3:
    case 4:
    case 14:
    case 15:
    case 16:
    case 17:
    case 26: return 2;
    default: return 3;
    }
}

BandModeVerdict ContestBandModeOf(const QSOREC& record)
{
    constexpr int kFirstContestBand = 2; // 3.5 MHz
    // The mode is checked first, so a non-SSTV record with no band reports NotSstv, not NoBand.
    if (record.mode != kModeSSTV)
        return NotSstv;
    if (record.band == 0)
        return NoBand;
    if (record.band < kFirstContestBand)
        return BelowContestBands;
    return ContestBandMode;
}
