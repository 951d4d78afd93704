// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Globals.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/time.h>
#endif

int32_t ThreadLocaleLanguage()
{
#ifdef _WIN32
    // Any language's low 8 bits pass through here, so unlike the branch below the result may be
    // neither kLangJapanese nor kLangEnglish.
    return static_cast<int32_t>(GetThreadLocale() & 0xFF);
#else
    // The same precedence the C library uses for the messages category.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // An unset or empty variable defers to the next: LC_ALL unset, LC_MESSAGES empty and
        // LANG=ja_JP.UTF-8 give Japanese.
        if (!value || !*value)
            continue;
        // The first non-empty variable decides alone, so LC_ALL=C over LANG=ja_JP gives English.
        return std::strncmp(value, "ja", 2) == 0 ? kLangJapanese : kLangEnglish;
    }
    return kLangEnglish;
#endif
}

void ReadLocalTime(LOCALTIME& now)
{
#ifdef _WIN32
    SYSTEMTIME st;
    GetLocalTime(&st);
    now = LOCALTIME{st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
#else
    timeval tv{};
    gettimeofday(&tv, nullptr);
    time_t seconds = tv.tv_sec;
    tm local{};
    localtime_r(&seconds, &local);
    now.wYear = static_cast<uint16_t>(local.tm_year + 1900);
    now.wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    now.wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    now.wDay = static_cast<uint16_t>(local.tm_mday);
    now.wHour = static_cast<uint16_t>(local.tm_hour);
    now.wMinute = static_cast<uint16_t>(local.tm_min);
    // tm_sec reaches 60 on a leap second; it is held at 59, the range of SYSTEMTIME's seconds.
    now.wSecond = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    // Truncates: 999999 microseconds give 999.
    now.wMilliseconds = static_cast<uint16_t>(tv.tv_usec / 1000);
#endif
}
