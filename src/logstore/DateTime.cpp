// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/DateTime.h"

#include "logstore/QSOREC.h"

#include <cstdint>

namespace {

constexpr int kNineHours = 9 * kUnitsPerHour;     // 16200
constexpr int kFifteenHours = 15 * kUnitsPerHour; // 27000

} // namespace

int FullYear(int year)
{
    // Two-digit years 50 to 99 read as 1950 to 2049's first half: 49 gives 2049 and 50 gives 1950.
    return year >= 50 ? 1900 + year : 2000 + year;
}

int DaysOfMonth(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month 0 has no table entry and counts 31 days; so does any month a
    // foreign record may carry outside 1 to 12.
    if (month < 1 || month > 12)
        return 31;
    // Within 1950 to 2049 every year divisible by 4 is a leap year, 2000 (stored as 0) included.
    if (month == 2 && year % 4 == 0)
        return 29;
    return kDays[month - 1];
}

int CompareDateTime(const QSOREC& a, const QSOREC& b)
{
    // Full years first, so that 99 (1999) sorts before 0 (2000).
    if (int d = FullYear(a.year) - FullYear(b.year))
        return d;
    // The date word month * 100 + day orders by month, then day, since a day stays below 100.
    if (int d = static_cast<int>(a.date) - static_cast<int>(b.date))
        return d;
    return static_cast<int>(a.time_on) - static_cast<int>(b.time_on);
}

void SubtractNineHours(int& year, int& month, int& day, int& hour)
{
    hour -= 9;
    if (hour >= 0)
        return;
    // For example, 01:00 on 0301 gives hour 16 and day 0, so the date becomes the last day of
    // February.
    hour += 24;
    if (--day >= 1)
        return;
    if (--month < 1) {
        month = 12;
        // The year 0 (2000) goes back to 99 (1999).
        year = year == 0 ? 99 : year - 1;
    }
    day = DaysOfMonth(year, month);
}

void AddNineHours(int& year, int& month, int& day, int& hour)
{
    hour += 9;
    if (hour < 24)
        return;
    hour -= 24;
    // For example, 20:00 on 1231 gives hour 5 and day 32, so the date becomes 0101 of the next
    // year.
    if (++day <= DaysOfMonth(year, month))
        return;
    day = 1;
    if (++month > 12) {
        month = 1;
        if (++year == 100)
            year = 0;
    }
}

namespace {

// Shared by both directions: the date shift by whole hours, then the end
// time turned modulo a day without touching the date.
void ShiftRecord(QSOREC& record, void (*shift)(int&, int&, int&, int&), int offThreshold, int offBack, int offForward)
{
    if (record.date || record.time_on) {
        int y = record.year;
        int m = static_cast<int>(MonthOf(record.date));
        int d = static_cast<int>(DayOf(record.date));
        int h = static_cast<int>(HourOf(record.time_on));
        shift(y, m, d, h);
        record.year = static_cast<std::uint8_t>(y);
        record.date = static_cast<std::uint16_t>(m * 100 + d);
        // Only the hour changes; minutes and seconds stay as time_on % 1800.
        record.time_on = static_cast<std::uint16_t>(record.time_on % kUnitsPerHour + h * kUnitsPerHour);
    }
    if (record.time_off) {
        int off = record.time_off;
        // For ToUtc, 03:00 (5400) is below 9 hours, so it becomes 5400 + 27000 = 32400, which is
        // 18:00.
        off = off >= offThreshold ? off - offBack : off + offForward;
        record.time_off = RecordTime(static_cast<unsigned>(off));
    }
}

} // namespace

void ToUtc(QSOREC& record)
{
    ShiftRecord(record, SubtractNineHours, kNineHours, kNineHours, kFifteenHours);
}

void ToJst(QSOREC& record)
{
    ShiftRecord(record, AddNineHours, kFifteenHours, kFifteenHours, kNineHours);
}
