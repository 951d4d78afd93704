// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The local date and time as the platform keeps it: eight 16-bit fields in
// the order of the Win32 SYSTEMTIME, so the Windows build can copy one
// straight into the other.
struct LOCALTIME {
    uint16_t wYear;
    uint16_t wMonth;     // 1 to 12
    uint16_t wDayOfWeek; // 0 Sunday to 6 Saturday
    uint16_t wDay;       // 1 to 31
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};

constexpr int32_t kLangJapanese = 0x11;
constexpr int32_t kLangEnglish = 0x09;

// The language of the process's locale: the Windows thread locale's low
// 8 bits; elsewhere 0x11 when LC_ALL, LC_MESSAGES or LANG (the first one
// set, in that order) begins with "ja", else 0x09.
int32_t ThreadLocaleLanguage();

// The current local date and time.
void ReadLocalTime(LOCALTIME& now);
