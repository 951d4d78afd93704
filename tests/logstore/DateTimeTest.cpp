// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// One case of a shift: a two-digit year, month, day and hour before the call, and the values
// expected after it.
struct Shift {
    int y, m, d, h;     // before
    int ey, em, ed, eh; // after
};

TEST(NineHourShifts, CarryAcrossDayMonthAndYearEnds)
{
    // Going back nine hours, each row crosses a further boundary: the day, a month of 31 or 30
    // days, March into February in leap year 24 (29 days) and common year 25 (28 days), and the
    // century, where year 0 becomes 99.
    const Shift back[] = {
        {26, 8, 15, 10, 26, 8, 15, 1},                             // same day
        {26, 8, 15, 8, 26, 8, 14, 23},                             // previous day
        {26, 8, 1, 3, 26, 7, 31, 18},                              // previous month
        {26, 5, 1, 0, 26, 4, 30, 15},                              // into a 30-day month
        {24, 3, 1, 3, 24, 2, 29, 18},                              // leap year
        {25, 3, 1, 3, 25, 2, 28, 18},  {0, 3, 1, 3, 0, 2, 29, 18}, // year 0 counts as a leap year
        {0, 1, 1, 5, 99, 12, 31, 20},                              // year 0 wraps to 99
        {26, 1, 1, 8, 25, 12, 31, 23},
    };
    for (const Shift& s : back) {
        int y = s.y, m = s.m, d = s.d, h = s.h;
        SubtractNineHours(y, m, d, h);
        EXPECT_EQ((std::array{y, m, d, h}), (std::array{s.ey, s.em, s.ed, s.eh}))
            << s.y << "/" << s.m << "/" << s.d << " " << s.h;
    }

    // Going forward, 15:00 plus nine hours is 24:00, which carries to hour 0 of the next day. 31
    // December of year 99 carries to 1 January of year 0.
    const Shift forward[] = {
        {26, 8, 15, 10, 26, 8, 15, 19}, {26, 8, 15, 15, 26, 8, 16, 0},
        {26, 8, 31, 20, 26, 9, 1, 5},   {24, 2, 28, 20, 24, 2, 29, 5},
        {25, 2, 28, 20, 25, 3, 1, 5},   {99, 12, 31, 20, 0, 1, 1, 5}, // year 99 wraps to 0
        {26, 12, 31, 23, 27, 1, 1, 8},
    };
    for (const Shift& s : forward) {
        int y = s.y, m = s.m, d = s.d, h = s.h;
        AddNineHours(y, m, d, h);
        EXPECT_EQ((std::array{y, m, d, h}), (std::array{s.ey, s.em, s.ed, s.eh}))
            << s.y << "/" << s.m << "/" << s.d << " " << s.h;
    }
}

TEST(NineHourShifts, MonthsOutsideTheYearStayInBounds)
{
    // A month outside 1 to 12, zero and negative included, is given 31 days.
    EXPECT_EQ(DaysOfMonth(26, 0), 31);
    EXPECT_EQ(DaysOfMonth(26, 13), 31);
    EXPECT_EQ(DaysOfMonth(26, -4), 31);
    // Hour 2 falls back a day from day 1, so month 40 turns into 39 with that month's 31 days; the
    // month is not brought back into 1 to 12.
    int y = 26, m = 40, d = 1, h = 2;
    SubtractNineHours(y, m, d, h);
    EXPECT_EQ(m, 39);
    EXPECT_EQ(d, 31);
}

// The record's words are checked by value (+r.date): a reference to a
// member of the packed record would be misaligned.
QSOREC At(int year, int date, int timeOn, int timeOff = 0)
{
    // Zeroing the whole record first leaves every other field and padding byte at zero, so the
    // memcmp in the round trip sees only the fields set here.
    QSOREC r;
    std::memset(&r, 0, sizeof r);
    r.year = static_cast<std::uint8_t>(year);
    r.date = static_cast<std::uint16_t>(date);
    r.time_on = static_cast<std::uint16_t>(timeOn);
    r.time_off = static_cast<std::uint16_t>(timeOff);
    return r;
}

TEST(ToUtc, ShiftsDateAndTimesKeepingMinutesAndSeconds)
{
    // Times count two-second units, 1800 to the hour and 30 to the minute: 8 * 1800 + 900 + 7 is
    // 08:30:14. Nine hours back gives 31 July, with the minute and second units kept.
    QSOREC r = At(26, 801, 8 * 1800 + 30 * 30 + 7); // 08:30:14
    ToUtc(r);
    EXPECT_EQ(r.year, 26);
    EXPECT_EQ(+r.date, 731);
    EXPECT_EQ(+r.time_on, 23 * 1800 + 30 * 30 + 7);

    r = At(0, 101, 5 * 1800);
    ToUtc(r);
    EXPECT_EQ(r.year, 99);
    EXPECT_EQ(+r.date, 1231);
    EXPECT_EQ(+r.time_on, 20 * 1800);

    r = At(24, 301, 3 * 1800);
    ToUtc(r);
    EXPECT_EQ(+r.date, 229);
    r = At(25, 301, 3 * 1800);
    ToUtc(r);
    EXPECT_EQ(+r.date, 228);
}

TEST(ToUtc, EndTimeTurnsWithinTheDay)
{
    // Each case gives an end time and its value after each shift. Times wrap within one day, and a
    // result of 0 is stored as 1 because 0 means no time. For example, 43199 minus 16200 is 26999,
    // and 43199 plus 16200 minus 43200 is 16199.
    struct {
        int in, utc, jst;
    } const cases[] = {
        {16200, 1, 32400},    // 09:00 -> 00:00 stored as 1 / 18:00
        {0, 0, 0},            // not set stays not set
        {27000, 10800, 1},    // 15:00 -> 06:00 / 00:00 stored as 1
        {1800, 28800, 18000}, // 01:00 -> 16:00 / 10:00
        {43199, 26999, 16199},
    };
    for (const auto& c : cases) {
        QSOREC r = At(0, 0, 0, c.in);
        ToUtc(r);
        EXPECT_EQ(+r.time_off, c.utc) << c.in;
        EXPECT_EQ(+r.date, 0) << "no date and no time: the date is not shifted";
        r = At(0, 0, 0, c.in);
        ToJst(r);
        EXPECT_EQ(+r.time_off, c.jst) << c.in;
    }
}

TEST(ToJst, UndoesToUtc)
{
    QSOREC r = At(99, 1231, 20 * 1800);
    ToJst(r);
    EXPECT_EQ(r.year, 0);
    EXPECT_EQ(+r.date, 101);
    EXPECT_EQ(+r.time_on, 5 * 1800);

    // Round trips over year and month starts and the year end of leap year 24, at hours on both
    // sides of the nine-hour line; every byte must come back.
    for (int date : {101, 301, 801, 1231}) {
        for (int hour : {0, 8, 9, 23}) {
            QSOREC a = At(24, date, hour * 1800 + 77, 5000);
            QSOREC b = a;
            ToUtc(b);
            ToJst(b);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << date << " " << hour;
        }
    }
}

TEST(CompareDateTime, FullYearThenDateThenTime)
{
    // Two-digit years 50 to 99 sort before 0 to 49, so 99 precedes 0 and 49 follows 50. Within a
    // year the month-and-day word decides, then the start time.
    EXPECT_LT(CompareDateTime(At(99, 1231, 100), At(0, 101, 1)), 0);
    EXPECT_GT(CompareDateTime(At(49, 101, 1), At(50, 101, 1)), 0);
    EXPECT_LT(CompareDateTime(At(26, 731, 43000), At(26, 801, 1)), 0);
    EXPECT_GT(CompareDateTime(At(26, 801, 40000), At(26, 801, 30000)), 0);
    EXPECT_EQ(CompareDateTime(At(26, 801, 5), At(26, 801, 5)), 0);
    // Words compare as unsigned values.
    EXPECT_GT(CompareDateTime(At(26, 801, 65535), At(26, 801, 1)), 0);
}

} // namespace
