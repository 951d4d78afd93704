// SPDX-License-Identifier: GPL-3.0-or-later
// The scoring pass alone: a verdict, points and a new-multiplier flag for
// each QSO of a working log, the warnings in order, the totals, and what a
// verdict changes in a record.
#include "contest/ScoredRun.h"
#include "logstore/QSOREC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// A working-log QSO as the load leaves it: UTC, a multiplier text.
QSOREC WorkQso(unsigned day, unsigned hour, const char* call, int band, const char* multi)
{
    QSOREC r{};
    r.year = 9;
    r.date = static_cast<uint16_t>(800 + day);
    r.time_on = static_cast<uint16_t>(hour * 1800 + 1);
    std::snprintf(r.call, sizeof r.call, "%s", call);
    r.band = static_cast<uint8_t>(band);
    std::snprintf(r.qsl, sizeof r.qsl, "%s", multi[0] == '*' ? "0" : "1");
    std::snprintf(r.opt1, sizeof r.opt1, "%s", multi);
    return r;
}

TEST(ScoreRun, DecidesEachQsoAndListsTheWarningsInOrder)
{
    using V = QsoVerdict;
    struct Row {
        QSOREC qso;
        V verdict;
        uint32_t points;
        bool newMultiplier;
    };
    const Row rows[] = {
        {WorkQso(10, 1, "JA1ABC", 4, "JA1"), V::Counted, 1, true},
        {WorkQso(10, 2, "JA1ABC ", 12, "JA1"), V::Duplicate, 0, false}, // same UTC day, trailing blank
        {WorkQso(10, 3, "JA2ABC", 11, "JA2"), V::Counted, 2, true},
        {WorkQso(10, 4, "JH3XYZ", 14, "*INV*"), V::Invalid, 0, false},
        {WorkQso(10, 5, "JA4ABC", 6, "*NOF*"), V::NoFace, 0, false},
        {WorkQso(10, 6, "JA4ABC", 6, "JA4"), V::Counted, 1, true}, // a marked QSO is no first contact
        {WorkQso(10, 7, "ZZ1ZZ", 6, ""), V::UnknownEntity, 1, false},
        {WorkQso(10, 8, "K1ABC", 12, "W"), V::DxOn2m, 2, true},   // 144 MHz
        {WorkQso(10, 9, "DL1AA", 11, "DL"), V::Counted, 2, true}, // 50 MHz: no warning
        {WorkQso(10, 10, "VK2AB", 6, "*HAND*"), V::Marked, 0, false},
        {WorkQso(11, 1, "JA1ABC", 25, "JA1"), V::Counted, 3, false}, // next UTC day: counts again
        {WorkQso(11, 2, "K2ABC", 14, "W"), V::DxOn2m, 3, false},
        {WorkQso(11, 3, "BY1AA", 6, "JA"), V::UnknownEntity, 1, false}, // "JA" alone names no area
    };
    std::vector<QSOREC> records;
    for (const Row& row : rows)
        records.push_back(row.qso);

    const ScoredRun run = ScoreRun(records, 1, 1);
    ASSERT_EQ(run.qsos.size(), records.size());
    std::vector<int32_t> warned;
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "QSO " << i << " " << records[i].call);
        EXPECT_EQ(run.qsos[i].verdict, rows[i].verdict);
        EXPECT_EQ(run.qsos[i].points, rows[i].points);
        EXPECT_EQ(run.qsos[i].newMultiplier, rows[i].newMultiplier);
        if (rows[i].verdict != V::Counted)
            warned.push_back(static_cast<int32_t>(i));
    }
    ASSERT_EQ(run.warnings.size(), warned.size());
    for (size_t k = 0; k < warned.size(); ++k) {
        EXPECT_EQ(run.warnings[k].record, warned[k]) << "warning " << k;
        EXPECT_EQ(run.warnings[k].kind, rows[warned[k]].verdict) << "warning " << k;
    }

    const ScoreTotals& t = run.totals;
    EXPECT_EQ(t.DupCount, 1u);
    EXPECT_EQ(t.InvalidCount, 1u) << "the load's count";
    EXPECT_EQ(t.NoFaceCount, 1u) << "the load's count";
    EXPECT_EQ(t.UnknownCount, 2u);
    EXPECT_EQ(t.Dx2mCount, 2u);
    EXPECT_EQ(t.WarningLines, warned.size());
    EXPECT_EQ(t.DayCount, 2u);
    EXPECT_EQ(t.HfCount, 4u);
    EXPECT_EQ(t.VuCount, 3u);
    EXPECT_EQ(t.ShfCount, 2u);
    EXPECT_EQ(t.TotalPoints, 16u);
    EXPECT_EQ(t.JaTotal, 3u);
    EXPECT_EQ(t.DxTotal, 2u);
    EXPECT_EQ(t.JaAreas.GetCount("JA1"), 2);
    EXPECT_EQ(t.DxEntities.GetCount("W"), 2);
    EXPECT_EQ(t.DaysCounted, 2u);
    EXPECT_EQ(t.Multiplier, 7u);
    EXPECT_EQ(t.Score, 112u);
}

TEST(ScoreRun, PointsByBand)
{
    struct Case {
        int band;
        uint32_t points;
    };
    const Case cases[] = {{2, 1}, {10, 1}, {11, 2}, {12, 2}, {13, 2}, {14, 3}, {25, 3}};
    for (const Case& c : cases) {
        const ScoredRun run = ScoreRun({WorkQso(10, 1, "JA1ABC", c.band, "JA1")}, 0, 0);
        ASSERT_EQ(run.qsos.size(), 1u);
        EXPECT_EQ(run.qsos[0].points, c.points) << "band " << c.band;
        EXPECT_EQ(run.totals.TotalPoints, c.points) << "band " << c.band;
    }
}

TEST(ScoreRun, TenDaysCountAtMost)
{
    std::vector<QSOREC> records;
    for (unsigned day = 1; day <= 12; ++day)
        records.push_back(WorkQso(day, 1, "JA1ABC", 6, "JA1"));
    const ScoredRun run = ScoreRun(records, 0, 0);
    EXPECT_EQ(run.totals.DayCount, 12u);
    EXPECT_EQ(run.totals.DaysCounted, 10u);
    EXPECT_EQ(run.totals.Multiplier, 11u);
    EXPECT_TRUE(run.warnings.empty()) << "the same call on another day";
}

// What a verdict leaves in the record: the documents show it, and the
// working log keeps a duplicate's marks.
TEST(ScoreRun, ApplyVerdictMarksDuplicatesAndTrimsScoredCalls)
{
    struct Case {
        QsoVerdict verdict;
        const char* call;
        const char* qsl;
        const char* multi;
    };
    const Case cases[] = {
        {QsoVerdict::Counted, "JA1ABC", "1", "JA1"},       // the call as it was compared
        {QsoVerdict::UnknownEntity, "JA1ABC", "1", "JA1"}, // scored, and warned of
        {QsoVerdict::DxOn2m, "JA1ABC", "1", "JA1"},        // scored, and warned of
        {QsoVerdict::Duplicate, "JA1ABC", "0", "*DUP*"},   // no points, the mark
        {QsoVerdict::Invalid, "JA1ABC  ", "1", "JA1"},     // left as the load marked it
        {QsoVerdict::NoFace, "JA1ABC  ", "1", "JA1"},      // the same
        {QsoVerdict::Marked, "JA1ABC  ", "1", "JA1"},      // left as the user marked it
    };
    for (const Case& c : cases) {
        QSOREC r = WorkQso(10, 1, "JA1ABC  ", 6, "JA1");
        ApplyVerdict(r, c.verdict);
        SCOPED_TRACE(testing::Message() << "verdict " << static_cast<int>(c.verdict));
        EXPECT_STREQ(r.call, c.call);
        EXPECT_STREQ(r.qsl, c.qsl);
        EXPECT_STREQ(r.opt1, c.multi);
    }
}

} // namespace
