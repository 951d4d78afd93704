// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/internal/CountedQso.h"
#include "contest/CMULT.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/TextUtil.h"

#include <cstring>

namespace {

constexpr int kFirstVuBand = 11;  // 50 MHz
constexpr int kFirstShfBand = 14; // 1200 MHz

} // namespace

// Band codes from kFirstShfBand up score 3, codes from kFirstVuBand up to that score 2, and all
// lower codes score 1; e.g. band 12 gives 2.
uint32_t BandPoints(int band)
{
    if (band >= kFirstShfBand)
        return 3;
    if (band >= kFirstVuBand)
        return 2;
    return 1;
}

bool IsCountedQso(const QSOREC& record)
{
    // The record counts unless ParseDecimal reads its qsl text as 0.
    return ParseDecimal(record.qsl, -1) != 0;
}

int QsoDayCell(const QSOREC& record)
{
    const unsigned d = DayOf(record.date);
    // Day 1 gives cell 0 and day 31 gives cell 30; any other day gives -1.
    return d >= 1 && d <= 31 ? static_cast<int>(d - 1) : -1;
}

int QsoHourCell(const QSOREC& record)
{
    const unsigned h = HourOf(record.time_on);
    // Hours 0 to 23 are their own cell; anything higher gives -1.
    return h <= 23 ? static_cast<int>(h) : -1;
}

bool IsUnknownMulti(const char* text)
{
    return text[0] == '\0' || std::strchr(text, '?') != nullptr || std::strcmp(text, "JA") == 0 || IsAllDigits(text);
}

bool IsKnownMulti(const char* text, const CMULT& jaAreas, const CMULT& dxEntities)
{
    if (text[0] == '\0' || std::strchr(text, '?') != nullptr)
        return false;
    return jaAreas.GetCount(text) != 0 || dxEntities.GetCount(text) != 0;
}
