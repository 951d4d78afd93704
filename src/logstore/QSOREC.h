// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One QSO as it lies in a TARNO log file: 256 bytes, little-endian numbers,
// fixed Shift-JIS text slots. The record is read and written as raw bytes,
// so the layout below is the file format and must never move.

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "QSOREC is stored as it lies in memory; the log format is little-endian");

#pragma pack(push, 1)
struct QSOREC {
    std::uint8_t year;      // two-digit year; 50 and above is the 1900s
    std::uint16_t date;     // month * 100 + day; 0 = no date
    std::uint16_t time_on;  // hour * 1800 + minute * 30 + second / 2; 0 = no time
    std::uint16_t time_off; // same units; 0 = not set
    char call[17];
    char his[21];      // report sent; its tail holds usr1 (see UserField)
    char my[21];       // report received; its tail holds usr2
    std::uint8_t band; // band code, BandText()
    std::int16_t freq; // within the band, or -(code) of a second band
    std::uint8_t mode; // mode code, ModeText()
    char power[5];
    char name[17];
    char qth[29];
    char qsl[55]; // the working log keeps the points text here
    char qsl_sent;
    char qsl_rcvd;
    char mark;
    std::uint16_t env;
    char rem[57];
    char opt1[9]; // upper case; the working log's multiplier text
    char opt2[9]; // upper case; the working log's continent text
};
#pragma pack(pop)

static_assert(sizeof(QSOREC) == 256, "a log record is 256 bytes");
static_assert(offsetof(QSOREC, year) == 0);
static_assert(offsetof(QSOREC, date) == 1);
static_assert(offsetof(QSOREC, time_on) == 3);
static_assert(offsetof(QSOREC, time_off) == 5);
static_assert(offsetof(QSOREC, call) == 7);
static_assert(offsetof(QSOREC, his) == 24);
static_assert(offsetof(QSOREC, my) == 45);
static_assert(offsetof(QSOREC, band) == 66);
static_assert(offsetof(QSOREC, freq) == 67);
static_assert(offsetof(QSOREC, mode) == 69);
static_assert(offsetof(QSOREC, power) == 70);
static_assert(offsetof(QSOREC, name) == 75);
static_assert(offsetof(QSOREC, qth) == 92);
static_assert(offsetof(QSOREC, qsl) == 121);
static_assert(offsetof(QSOREC, qsl_sent) == 176);
static_assert(offsetof(QSOREC, qsl_rcvd) == 177);
static_assert(offsetof(QSOREC, mark) == 178);
static_assert(offsetof(QSOREC, env) == 179);
static_assert(offsetof(QSOREC, rem) == 181);
static_assert(offsetof(QSOREC, opt1) == 238);
static_assert(offsetof(QSOREC, opt2) == 247);

// The user fields usr1 and usr2 live in the tails of `his` and `my`: a guard
// byte at the report's 12th position (offset 11 of the slot) and the text,
// 8 characters and a NUL, from its 13th (offset 12). A report of 12 or more
// characters covers the guard, and the user field then counts as absent.
constexpr int kUserFieldGuard = 11;
constexpr int kUserFieldText = 12;
constexpr int kUserFieldWidth = 9;

// The user field `which` (0 = usr1 in `his`, 1 = usr2 in `my`), or the
// empty text when it is absent or `which` names no user field.
const char* UserField(const QSOREC& record, int which);

// Option fields for SetOptField.
constexpr int kOptField1 = 0;
constexpr int kOptField2 = 1;
constexpr int kUserField1 = 2;
constexpr int kUserField2 = 3;

// Sets opt1 (which 0), opt2 (1), usr1 (2) or usr2 (3) from the first 8
// characters of text, in upper case. Writing a user field cuts the report
// that shares its slot to 11 characters; clearing a user field that a long
// report covers changes nothing. Any other `which` does nothing.
void SetOptField(QSOREC& record, int which, const char* text);

// --- The text slots -----------------------------------------------------

// Width of the option fields opt1 and opt2, which the working log uses for
// the multiplier and continent texts.
constexpr std::size_t kMultiFieldSize = 9;

// Ends every text slot of the record at its last byte at the latest. A log
// file may hold anything; after this no text of the record runs past its
// slot, whatever the file held.
void TerminateSlots(QSOREC& record);

// Replaces the text of a slot of `size` bytes with at most size - 1 bytes of
// `text`, clearing the rest of the slot so that no byte of an earlier text
// (a stray mark among them) stays behind.
void SetSlotText(char* slot, std::size_t size, const char* text);

// The edit mark of a hand correction in opt1 or opt2: a byte of value 1
// right after the text's terminating NUL (the third byte for the empty
// text). A text of 8 characters fills its field and has no room for it.
bool HasEditMark(const char* field);
// Puts the mark on the text of a 9-byte field when there is room for it;
// a text of 8 characters is left unmarked. Returns whether it was marked.
bool PutEditMark(char* field);
