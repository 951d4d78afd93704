#pragma once

// Date and time of a QSOREC: two-digit year, date word month * 100 + day,
// times in units of 2 seconds. Log files hold Japan Standard Time.

struct QSOREC;

constexpr int kUnitsPerHour = 1800;
constexpr int kUnitsPerDay = 43200;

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
