// SPDX-License-Identifier: GPL-3.0-or-later
// Loading: which QSOs are taken, how they are classified, and what a load
// that cannot go on leaves behind.
#include "logstore/QSOREC.h"
#include "contest/TotalizerFixture.h"

#include <cstring>

namespace {

// One exchange case: the text put in the slot, whether CheckExchange accepts it, and what the slot
// holds afterwards. Rejected texts are expected back unchanged.
struct ExchangeCase {
    const char* text;
    bool valid;
    const char* stored;
};

TEST(CheckExchangeTest, ReportAndSerial)
{
    // The accepted cases show the serial being written back as at least three digits after the
    // report. "59912" becomes "599012", "5990123" loses its leading zero to "599123", and
    // "5991234" stays as it is.
    const ExchangeCase cases[] = {
        {"59912", true, "599012"},
        {"5991", true, "599001"},
        {"5990123", true, "599123"},
        {"599012", true, "599012"},
        {"5991234", true, "5991234"},
        {"599001", true, "599001"},
        {"5990", true, "599000"},
        {"595", false, "595"},
        {"59A12", false, "59A12"},
        {"", false, ""},
        {"599 12", false, "599 12"},
        // 20 digits: the serial is compared truthfully, never wrapped.
        {"59900000000000000012", true, "599012"},
        {"59999999999999999999", true, "59999999999999999999"},
        {"59942949672960000001", true, "59942949672960000001"},
    };
    for (const ExchangeCase& c : cases) {
        // Twenty-one bytes hold the twenty-digit cases with their terminator.
        char slot[21] = {};
        std::snprintf(slot, sizeof slot, "%s", c.text);
        // CheckExchange rewrites the slot in place, so the next line checks the stored form.
        EXPECT_EQ(CTotalizer::CheckExchange(slot), c.valid) << c.text;
        EXPECT_STREQ(slot, c.stored) << c.text;
    }
}

TEST(EditMarkTest, MarkSitsAfterTheTextInsideItsField)
{
    // A nine-byte field holds eight characters and a terminator.
    char field[9] = {};
    // Copying three bytes brings the terminator at index 2 along. The mark is then expected one
    // byte past it, at index 3.
    std::memcpy(field, "VE", 3);
    EXPECT_TRUE(PutEditMark(field));
    EXPECT_EQ(field[3], 1);
    EXPECT_TRUE(HasEditMark(field));

    char empty[9] = {};
    EXPECT_TRUE(PutEditMark(empty));
    // An empty text's terminator is at index 0, yet the mark goes to index 2, not index 1.
    EXPECT_EQ(empty[2], 1) << "an empty text keeps its mark in the third byte";
    EXPECT_TRUE(HasEditMark(empty));

    char seven[9] = {};
    // Seven characters put the terminator at index 8, the field's last byte, so the mark is
    // expected there.
    std::memcpy(seven, "ABCDEFG", 8);
    EXPECT_TRUE(PutEditMark(seven));
    EXPECT_EQ(seven[8], 1);

    // Eight characters fill the field: no mark, and nothing written past it.
    struct {
        // The byte after the field is a guard. If PutEditMark wrote past the field, the 0x55 in it
        // would change.
        char field[9];
        char next;
    } eight{};
    std::memcpy(eight.field, "ABCDEFGH", 8);
    eight.next = 0x55;
    EXPECT_FALSE(PutEditMark(eight.field));
    EXPECT_FALSE(HasEditMark(eight.field));
    EXPECT_EQ(eight.next, 0x55);
}

TEST_F(TotalizerTest, TakesOnlyContestQsosInUtc)
{
    // Qso takes month, day, hour and minute in a time nine hours ahead of UTC, as the cases show.
    // For example, 12:00 on 10 August is stored as 03:00 UTC on date 810.
    const std::string log =
        MakeLog("take.lgd", {
                                Qso(8, 1, 8, 30, "JA1AAA"),               // 23:30 UTC on 31 July: out
                                Qso(9, 1, 5, 0, "JA2BBB"),                // 20:00 UTC on 31 August: in
                                Qso(8, 10, 12, 0, "JA3CCC").Year(8),      // another year: out
                                Qso(8, 10, 12, 0, "JA4DDD").Band(1),      // 1.9 MHz: out
                                Qso(8, 10, 12, 0, "JA5EEE").Mode(2),      // SSB: out
                                Qso(8, 10, 12, 0, "JA6FFF").His("595"),   // sent exchange too short: out
                                Qso(8, 10, 12, 0, "JA7GGG").His("59A12"), // sent exchange not digits: out
                                Qso(8, 10, 12, 0, "JA8HHH").His("59912"), // in, sent rewritten
                                Qso(1, 1, 8, 59, "JA9III").Year(10),      // 31 Dec 2009 23:59 UTC: out (December)
                                Qso(8, 10, 12, 0, "JA0JJJ").Band(0),      // no band: out
                            });
    // Load returns 1 when the log was loaded and 0 when it was not.
    ASSERT_EQ(Load(log), 1);
    ASSERT_EQ(run_.QsoCount(), 2);
    // Each QSO left out is counted under the first rule it fails, and the
    // months of the SSTV QSOs tell which contest year the log is of.
    EXPECT_EQ(run_.Report().Text(2009),
              "10 records: 1 not SSTV, 1 below 3.5 MHz, 1 on bands a TARNO log cannot store, "
              "3 outside August 2009 (UTC), 2 without a valid sent exchange (report and serial number), 2 taken");
    // JA5EEE is SSB and does not appear in the months. August 2008 is the only August outside
    // 2009, so it names the other contest year.
    EXPECT_EQ(run_.Report().MonthsText(), "August 2008, July 2009, August 2009, December 2009");
    EXPECT_EQ(run_.Report().OtherContestYear(2009), 2008);
    // JA8HHH comes first because 03:00 UTC on 10 August is earlier than 31 August.
    QSOREC first = Work(0);
    EXPECT_STREQ(first.call, "JA8HHH");
    EXPECT_STREQ(first.his, "599012");
    // The unary plus passes the field as a promoted value rather than a reference to it. The time
    // check is 3 * 1800 = 5400, in the fixture's units of hours * 1800 + minutes * 30.
    EXPECT_EQ(+first.date, 810);
    EXPECT_EQ(+first.time_on, 3 * 1800);
    QSOREC last = Work(1);
    EXPECT_STREQ(last.call, "JA2BBB");
    EXPECT_EQ(+last.date, 831);
    EXPECT_EQ(+last.time_on, 20 * 1800);
    // The view was told two rows, one for each QSO taken.
    EXPECT_EQ(view_.QsoCount, 2);
}

TEST_F(TotalizerTest, ClassifiesCallsBandsAndMarks)
{
    struct Case {
        Qso qso;
        const char* points;
        const char* multi;
        const char* cont;
    };
    // Each expectation gives qsl as points, opt1 as the multiplier and opt2 as the continent.
    // Times rise by one minute per case, so the UTC-ordered working log keeps the case order, and
    // record n matches cases[n].
    const Case cases[] = {
        {Qso(8, 10, 12, 0, "7K1ABC"), "1", "JA1", "AS"},
        {Qso(8, 10, 12, 1, "7L4XYZ").Band(2), "1", "JA1", "AS"},
        {Qso(8, 10, 12, 2, "7N2AAA").Band(5), "1", "JA1", "AS"},
        {Qso(8, 10, 12, 3, "7J3ABC").Band(10), "1", "JA3", "AS"},
        {Qso(8, 10, 12, 4, "JA1ABC/2").Band(11), "2", "JA2", "AS"},
        {Qso(8, 10, 12, 5, "JE0XYZ").Band(13), "2", "JA0", "AS"},
        {Qso(8, 10, 12, 6, "K1ABC").Band(14), "3", "W", "NA"},
        {Qso(8, 10, 12, 7, "W6/DL1AA").Band(25), "3", "W", "NA"}, // the call as logged matches W first
        {Qso(8, 10, 12, 8, "ZS6AB").Band(26), "3", "ZS", "AF"},
        {Qso(8, 10, 12, 9, "VP2MAA"), "1", "", "NA"},                          // entity with "?" is not taken
        {Qso(8, 10, 12, 10, "ZZ9ZZ").Multi("XX").Cont("EU"), "1", "XX", "EU"}, // unknown: kept
        {Qso(8, 10, 12, 11, "DL1AA").My("595"), "0", "*INV*", "EU"},
        {Qso(8, 10, 12, 12, "DL2AA").Rem("NOF"), "0", "*NOF*", "EU"},
        {Qso(8, 10, 12, 13, "DL3AA").Rem("pic ok, nof?"), "0", "*NOF*", "EU"},
        {Qso(8, 10, 12, 14, "DL4AA").Rem("Nof"), "1", "DL", "EU"},
        {Qso(8, 10, 12, 15, "DL5AA").My("5").Rem("NOF"), "0", "*INV*", "EU"},
        {Qso(8, 10, 12, 16, "VK2AB").My("59912"), "1", "VK", "OC"},
    };
    std::vector<QSOREC> records;
    for (const Case& c : cases)
        records.push_back(c.qso);
    ASSERT_EQ(Load(MakeLog("classes.lgd", records)), 1);
    ASSERT_EQ(run_.QsoCount(), static_cast<int>(std::size(cases)));
    for (int n = 0; n < run_.QsoCount(); ++n) {
        QSOREC r = Work(n);
        const Case& c = cases[n];
        EXPECT_STREQ(r.qsl, c.points) << c.qso.r.call;
        EXPECT_STREQ(r.opt1, c.multi) << c.qso.r.call;
        EXPECT_STREQ(r.opt2, c.cont) << c.qso.r.call;
    }
    // A short received exchange is rewritten like the sent one, so "59912" becomes "599012".
    EXPECT_STREQ(Work(16).my, "599012");
    // The invalid ones are DL1AA and DL5AA. The no-face ones are DL2AA and DL3AA.
    EXPECT_EQ(run_.Totals().InvalidCount, 2u);
    EXPECT_EQ(run_.Totals().NoFaceCount, 2u);
}

// A marked multiplier and continent stay on a foreign call. A Japanese call is classified afresh
// despite its mark. An unmarked KH6 is replaced by the entity list's W.
TEST_F(TotalizerTest, HandCorrectionSurvivesForDxButNotForJa)
{
    Qso dx(8, 10, 12, 0, "K1ABC");
    dx.Multi("KH6").Cont("OC");
    PutEditMark(dx.r.opt1);
    PutEditMark(dx.r.opt2);
    Qso ja(8, 10, 12, 1, "JA1ABC");
    ja.Multi("JA9").Cont("OC");
    PutEditMark(ja.r.opt1);
    Qso unmarked(8, 10, 12, 2, "K2ABC");
    unmarked.Multi("KH6");
    ASSERT_EQ(Load(MakeLog("marks.lgd", {dx, ja, unmarked})), 1);
    EXPECT_STREQ(Work(0).opt1, "KH6");
    EXPECT_STREQ(Work(0).opt2, "OC");
    EXPECT_STREQ(Work(1).opt1, "JA1");
    EXPECT_STREQ(Work(1).opt2, "AS");
    EXPECT_STREQ(Work(2).opt1, "W");
}

TEST_F(TotalizerTest, WorkingLogIsInUtcOrder)
{
    struct Case {
        const char* what;
        std::vector<QSOREC> log;
        std::vector<const char*> calls; // the working log, record by record
    };
    // The third case shows a record at the end moving to the front. The SSB record in the first
    // case is not taken and so never appears in the expected calls.
    const Case cases[] = {
        {"merged logs, Japan time across the UTC day",
         {Qso(8, 12, 12, 0, "JA1CCC"), Qso(9, 1, 5, 0, "JA1DDD"), Qso(8, 10, 12, 0, "JA1AAA"),
          Qso(8, 11, 8, 0, "JA1BBB"), Qso(8, 10, 11, 59, "JA1ZZZ").Mode(2)},
         {"JA1AAA", "JA1BBB", "JA1CCC", "JA1DDD"}},
        // Already in order, equal times included: nothing moves.
        {"in order with equal times",
         {Qso(8, 10, 12, 0, "JA1AAA"), Qso(8, 10, 12, 0, "JA1BBB"), Qso(8, 10, 12, 0, "JA1CCC"),
          Qso(8, 10, 12, 1, "JA1DDD")},
         {"JA1AAA", "JA1BBB", "JA1CCC", "JA1DDD"}},
        {"one QSO out of place at the end",
         {Qso(8, 10, 12, 0, "JA1BBB"), Qso(8, 10, 12, 1, "JA1CCC"), Qso(8, 10, 12, 2, "JA1DDD"),
          Qso(8, 10, 11, 0, "JA1AAA")},
         {"JA1AAA", "JA1BBB", "JA1CCC", "JA1DDD"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Load(MakeLog("order.lgd", c.log)), 1) << c.what;
        ASSERT_EQ(run_.QsoCount(), static_cast<int>(c.calls.size())) << c.what;
        for (int n = 0; n < run_.QsoCount(); ++n)
            EXPECT_STREQ(Work(n).call, c.calls[n]) << c.what << ", record " << n;
    }
}

TEST_F(TotalizerTest, GridIsToldTheTakenQsos)
{
    // One SSB record is always present and never taken. With a count of 0, the view must therefore
    // be told 0 rows even though the log is not empty.
    for (const int count : {0, 7, 20}) {
        std::vector<QSOREC> records{Qso(8, 10, 12, 59, "JA1OUT").Mode(2)};
        for (int k = 0; k < count; ++k) {
            char call[16];
            std::snprintf(call, sizeof call, "JA1A%02d", k);
            records.push_back(Qso(8, 10, 12, k, call));
        }
        ASSERT_EQ(Load(MakeLog("rows.lgd", records)), 1);
        EXPECT_EQ(view_.QsoCount, count);
    }
}

TEST_F(TotalizerTest, WithoutEntityListForeignQsosKeepWhatTheLogHolds)
{
    // With the entity list cleared, K1ABC gets an empty multiplier and is counted unknown. DL1AA
    // keeps the "DL" its record already held.
    settings_.Dxcc->Clear();
    ASSERT_EQ(Load(MakeLog("nolist.lgd", {Qso(8, 10, 12, 0, "K1ABC"), Qso(8, 10, 12, 1, "DL1AA").Multi("DL")})), 1);
    EXPECT_STREQ(Work(0).opt1, "");
    EXPECT_STREQ(Work(1).opt1, "DL");
    EXPECT_EQ(run_.Totals().UnknownCount, 1u);
}

TEST_F(TotalizerTest, LoadThatCannotOpenItsLogChangesNothing)
{
    const std::string good = MakeLog("good.lgd", {Qso(8, 10, 12, 0, "JA1ABC")});
    ASSERT_EQ(Load(good), 1);
    // The status before the failing load is kept so it can be compared afterwards.
    const std::string status = view_.Status;
    shown_.Clear();
    // A missing file stops the load with exactly one error. The status, the QSO count and the
    // loaded log all stay as the good load left them.
    EXPECT_EQ(Load(dir_ / "missing.lgd"), 0);
    EXPECT_EQ(last_.outcome, RunResult::Outcome::Stopped);
    ASSERT_EQ(shown_.Count(), 1u);
    EXPECT_EQ(shown_[0].kind, MessageKind::Error);
    EXPECT_EQ(shown_[0].text, "Cannot open '" + (dir_ / "missing.lgd") + "'.");
    EXPECT_EQ(view_.Status, status);
    EXPECT_EQ(run_.QsoCount(), 1);

    // A file that exists but holds no log is also refused, and the previous QSO stays loaded.
    WriteFile(dir_ / "text.lgd", "not a log at all\n");
    EXPECT_EQ(Load(dir_ / "text.lgd"), 0);
    EXPECT_EQ(run_.QsoCount(), 1);
    // Corrections still go to the log the grid shows.
    EXPECT_EQ(std::string(run_.LoadedLog()), good);
}

} // namespace
