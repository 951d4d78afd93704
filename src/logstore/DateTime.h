// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Date and time of a QSOREC: two-digit year, date word month * 100 + day,
// times in units of 2 seconds. Log files hold Japan Standard Time.

#include <cstdint>

struct QSOREC;

constexpr int kUnitsPerMinute = 30;
constexpr int kUnitsPerHour = 1800;
constexpr int kUnitsPerDay = 43200;

// The parts of a date word and of a time in units of 2 seconds.
constexpr unsigned MonthOf(unsigned date)
{
    return date / 100;
}
constexpr unsigned DayOf(unsigned date)
{
    return date % 100;
}
constexpr unsigned HourOf(unsigned time)
{
    return time / kUnitsPerHour;
}
constexpr unsigned MinuteOf(unsigned time)
{
    return time / kUnitsPerMinute % 60;
}

// A time of day in units of 2 seconds. Unsigned: values past a day wrap
// instead of overflowing; a record keeps the low 16 bits (RecordTime).
constexpr unsigned TimeUnits(unsigned hour, unsigned minute, unsigned second = 0)
{
    return hour * kUnitsPerHour + minute * kUnitsPerMinute + second / 2;
}

// A time as a record stores it: 0 reads as "no time", so midnight is kept
// as 1 (00:00:02).
constexpr std::uint16_t RecordTime(unsigned units)
{
    const auto stored = static_cast<std::uint16_t>(units);
    return stored != 0 ? stored : 1;
}

// 1900 + year for 50 and above, else 2000 + year.
int FullYear(int year);

// Days of month 1 to 12 of a two-digit year (29 in February when the year
// is divisible by 4); months outside 1 to 12 count 31 days.
int DaysOfMonth(int year, int month);

// Negative when a comes before b, 0 when equal, positive after
// (full year, then date, then time_on).
int CompareDateTime(const QSOREC& a, const QSOREC& b);

// Shift four separate values by 9 hours with carries into day, month and
// two-digit year (99 wraps to 0 and back).
void SubtractNineHours(int& year, int& month, int& day, int& hour);
void AddNineHours(int& year, int& month, int& day, int& hour);

// Japan Standard Time to UTC (9 hours back) and UTC to JST (9 hours
// forward) on year, date, time_on and time_off. A shifted time_off of 0 is
// stored as 1; time_off never carries into the date.
void ToUtc(QSOREC& record);
void ToJst(QSOREC& record);
