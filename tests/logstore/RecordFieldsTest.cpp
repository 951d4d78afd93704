// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/BandMode.h"
#include "logstore/QSOREC.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every byte of the record is zeroed, padding included, so the memcmp checks further down compare
// whole records from a known state.
QSOREC Zero()
{
    QSOREC r;
    std::memset(&r, 0, sizeof r);
    return r;
}

// A frequency text, with the band code and freq value that ParseFreq is expected to leave for it.
struct FreqCase {
    const char* text;
    int band;
    int freq;
};

TEST(ParseFreq, FrequencyAndBandTexts)
{
    const FreqCase cases[] = {
        {"14.230", 6, 230},
        {"14", 6, 0},
        {"14.2", 6, 200},
        {"14.", 6, 0},
        {"14.2305", 6, 230},
        {"1.8", 1, 800},
        {"1.9", 1, 0},
        {"1.910", 1, 910},
        {"3.5", 2, 0},
        {"3.525", 2, 525},
        {"3.700", 3, 700},
        {"3.8", 3, 0},
        {"7.033", 4, 33},
        {"11.5", 0, 0},
        {"07.030", 0, 0},
        {"28.5", 10, 500},
        {"29.6", 10, 1600},
        {"54.5", 11, 4500},
        {"55.0", 0, 0},
        {"50.100", 11, 100},
        {"145.0", 12, 1000},
        {"440.0", 13, 10000},
        {"433.500", 13, 3500},
        {"222.1", 25, 2100},
        {"1294.5", 14, 5450},
        {"2427.25", 15, 7725},
        {"144/430", 12, -13},
        {"144/999", 0, 0},
        {"/430", 0, 0},
        {"SAT", 26, 0},
        {"10.1G", 17, 0},
        {"5600", 16, 0},
        {"5650.0", 0, 0},
        {"4630", 24, 0},
        {"", 0, 0},
        {"sat", 0, 0},
        // The number counts, not its length; the 7-to-24 MHz bands go by text.
        {"0000000028.5", 10, 500},
        {"000000000145.0", 12, 1000},
        {"0014.230", 0, 0},
        // Far too long for any band; must not overflow the number.
        {"99999999999999999999.5", 0, 0},
    };
    for (const FreqCase& c : cases) {
        QSOREC r = Zero();
        // The band and freq are set to nonzero values first, so each case shows that ParseFreq
        // overwrites both fields, with zeros when it takes no band from the text.
        r.band = 9;
        r.freq = 77;
        ParseFreq(r, c.text);
        EXPECT_EQ(r.band, c.band) << c.text;
        // Unary plus promotes the field to int before comparing, so a narrow field prints as a
        // number in failure output.
        EXPECT_EQ(+r.freq, c.freq) << c.text;
    }
}

// Names match in any case. An unknown name takes the next free 6-byte slot, and slot s gives mode
// 48 + s: JT65 goes into slot 0 as 48, and SSTV-PD120 into slot 1 as 49.
TEST(ParseMode, BuiltInNamesAndUserTable)
{
    // A zeroed table starts with every slot free.
    char table[kUserModeTableSize] = {};
    QSOREC r = Zero();

    ParseMode(table, r, "sstv");
    EXPECT_EQ(r.mode, 8);
    ParseMode(table, r, "SSTV");
    EXPECT_EQ(r.mode, 8);

    ParseMode(table, r, "JT65");
    EXPECT_EQ(r.mode, 48);
    EXPECT_STREQ(table, "JT65");
    ParseMode(table, r, "jt65");
    EXPECT_EQ(r.mode, 48);
    EXPECT_EQ(table[6], 0) << "a known name takes no new slot";

    // Known by its first 6 characters only, stored without a terminator.
    ParseMode(table, r, "SSTV-PD120");
    EXPECT_EQ(r.mode, 49);
    EXPECT_EQ(std::memcmp(table + 6, "SSTV-P", 6), 0);
    ParseMode(table, r, "sstv-p");
    EXPECT_EQ(r.mode, 49);

    // Six characters of a slot plus a terminator.
    char out[7];
    EXPECT_STREQ(ModeText(table, 49, out), "SSTV-P");
    EXPECT_STREQ(ModeText(table, 8, out), "SSTV");

    // A nonzero mode is set first, so the check shows that empty text resets the mode to 0.
    r.mode = 5;
    ParseMode(table, r, "");
    EXPECT_EQ(r.mode, 0);
}

// Filling the table with 'X' leaves no free slot. "XXXXXX" still matches slot 0 and gives 48,
// while a new name gets 0.
TEST(ParseMode, FullUserTableGivesNoMode)
{
    char table[kUserModeTableSize];
    std::memset(table, 'X', sizeof table);
    QSOREC r = Zero();
    ParseMode(table, r, "XXXXXX");
    EXPECT_EQ(r.mode, 48);
    ParseMode(table, r, "NEWONE");
    EXPECT_EQ(r.mode, 0);
}

// Without a user table, the user codes 48 and above read as empty text.
TEST(CodeTables, CodesOutsideTheTablesHaveEmptyTexts)
{
    char out[7];
    EXPECT_STREQ(BandText(26), "SAT");
    EXPECT_STREQ(BandText(27), "");
    EXPECT_STREQ(BandText(255), "");
    EXPECT_STREQ(ModeText(nullptr, 48, out), "");
    EXPECT_STREQ(ModeText(nullptr, 80, out), "");
    EXPECT_EQ(FindBand("24"), 9);
    EXPECT_EQ(FindBand("24G"), 19);
}

TEST(ReportDigits, TwoForPhoneModesThreeOtherwise)
{
    for (int mode : {2, 3, 4, 14, 15, 16, 17, 26})
        EXPECT_EQ(ReportDigits(mode), 2) << mode;
    for (int mode : {0, 1, 5, 8, 18, 25, 27, 47, 48, 79})
        EXPECT_EQ(ReportDigits(mode), 3) << mode;
}

// User field 1 shares the his report's buffer and user field 2 shares my. A set field is cut to 8
// characters and upper-cased, and the report is cut to 11 characters; clearing the field
// afterwards does not restore the report.
TEST(SetOptField, UserFieldSharesTheReportSlot)
{
    QSOREC r = Zero();
    std::strcpy(r.his, "595001");
    SetOptField(r, kUserField1, "abc");
    EXPECT_STREQ(r.his, "595001");
    EXPECT_STREQ(UserField(r, 0), "ABC");
    EXPECT_STREQ(UserField(r, 1), "");

    // A long report loses its tail to the user field.
    std::strcpy(r.my, "59912345678901");
    SetOptField(r, kUserField2, "abcdefghij");
    EXPECT_STREQ(r.my, "59912345678");
    EXPECT_STREQ(UserField(r, 1), "ABCDEFGH");

    SetOptField(r, kUserField2, "");
    EXPECT_STREQ(UserField(r, 1), "");
    EXPECT_STREQ(r.my, "59912345678");
}

// A report long enough to reach the user field's place is left byte for byte as it was by an empty
// text.
TEST(SetOptField, EmptyTextLeavesALongReportAlone)
{
    QSOREC r = Zero();
    std::strcpy(r.his, "595001ABCDEFGHIJ");
    const QSOREC before = r;
    SetOptField(r, kUserField1, "");
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
    EXPECT_STREQ(UserField(r, 0), "") << "the guard byte is covered by the report";
}

// Option texts are cut to 8 characters and upper-cased. Field numbers outside the known ones, such
// as 4 and -1, leave the record unchanged.
TEST(SetOptField, OptionFieldsAreCutAndUpperCased)
{
    QSOREC r = Zero();
    SetOptField(r, kOptField1, "ja1abcdefg");
    SetOptField(r, kOptField2, "as");
    EXPECT_STREQ(r.opt1, "JA1ABCDE");
    EXPECT_STREQ(r.opt2, "AS");

    const QSOREC before = r;
    SetOptField(r, 4, "X");
    SetOptField(r, -1, "X");
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

} // namespace
