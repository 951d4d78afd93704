// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ChartData.h"
#include "contest/TotalizerFixture.h"

#include <map>
#include <sstream>

namespace {

// The rows of a day or hour table of the analysis file: the cells of each
// labelled line ("-" is 0), the 12 band columns and the line total.
std::map<std::string, std::vector<uint32_t>> AnalysisTable(const std::string& text, const std::string& heading)
{
    std::map<std::string, std::vector<uint32_t>> rows;
    size_t at = text.find(heading + "\r\n");
    if (at == std::string::npos)
        return rows;
    at += heading.size() + 2;
    at = text.find("\r\n", at) + 2; // the column heads
    for (;;) {
        const size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        if (line.empty())
            break;
        std::istringstream cells(line);
        std::string label, cell;
        cells >> label;
        while (cells >> cell)
            rows[label].push_back(cell == "-" ? 0u : static_cast<uint32_t>(std::stoul(cell)));
        at = end + 2;
    }
    return rows;
}

// The two numbers of a heading such as "[... JA's area (8/41)]".
std::pair<uint32_t, uint32_t> HeadingCounts(const std::string& text, const std::string& heading)
{
    const size_t at = text.find(heading);
    if (at == std::string::npos)
        return {~0u, ~0u};
    unsigned a = 0, b = 0;
    std::sscanf(text.c_str() + at + heading.size(), "(%u/%u)", &a, &b);
    return {a, b};
}

class ChartDataTest : public TotalizerTest {
protected:
    ChartData Charts() { return run_.Charts(); }
};

// The bundled sample, totalised with the shipped DXCC list: the charts'
// figures are the analysis file's, cell by cell, and the multipliers end
// where the score's do.
TEST_F(ChartDataTest, FiguresAgreeWithTheAnalysisFile)
{
    settings_.Dxcc->Clear();
    ASSERT_TRUE(settings_.Dxcc->Load(VELKORA_BIN_DIR "/ARRL.DX").empty());
    ASSERT_GT(settings_.Dxcc->Count(), 100);
    settings_.Entrant.Year = 2026;
    std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD", dir_ / "SAMPLE.LGD");
    ASSERT_EQ(Load(dir_ / "SAMPLE.LGD"), 1);
    const ChartData charts = Charts();
    const std::string ana = ReadFile(run_.Totals().AnalysisPath);
    ASSERT_FALSE(ana.empty());

    const auto days = AnalysisTable(ana, "[Number of QSOs according to a day(UTC)]");
    const auto hours = AnalysisTable(ana, "[Number of QSOs according to an hour(UTC)]");
    ASSERT_EQ(days.size(), 32u);
    ASSERT_EQ(hours.size(), 25u);
    for (int d = 0; d < 31; ++d) {
        char label[8];
        std::snprintf(label, sizeof label, "%02d", d + 1);
        const std::vector<uint32_t>& row = days.at(label);
        for (int k = 0; k < kBandColumns; ++k)
            EXPECT_EQ(charts.perDay[d][k], row[k]) << "day " << label << " column " << k;
    }
    for (int h = 0; h < 24; ++h) {
        char label[8];
        std::snprintf(label, sizeof label, "%02d", h);
        const std::vector<uint32_t>& row = hours.at(label);
        for (int k = 0; k < kBandColumns; ++k)
            EXPECT_EQ(charts.perHour[h][k], row[k]) << "hour " << label << " column " << k;
    }
    for (int k = 0; k < kBandColumns; ++k) {
        uint32_t column = 0;
        for (const auto& day : charts.perDay)
            column += day[k];
        EXPECT_EQ(column, days.at("all")[k]) << "column " << k;
    }
    EXPECT_EQ(charts.DayTotal(), days.at("all")[kBandColumns]);
    EXPECT_EQ(charts.HourTotal(), hours.at("all")[kBandColumns]);
    // The call-sign table counts every counted QSO.
    EXPECT_EQ(charts.qsos, HeadingCounts(ana, "[Number of QSOs according to a callsign ").second);
    EXPECT_GE(charts.qsos, 20u); // the sample is not an empty run

    ASSERT_FALSE(charts.steps.empty());
    const ChartData::MultiStep& last = charts.steps.back();
    EXPECT_EQ(last.jaAreas, HeadingCounts(ana, "[Number of QSOs according to a JA's area ").first);
    EXPECT_EQ(last.dxEntities, HeadingCounts(ana, "[Number of QSOs according to a DX entity ").first);
    EXPECT_EQ(last.jaAreas, run_.Totals().JaTotal);
    EXPECT_EQ(last.dxEntities, run_.Totals().DxTotal);
    EXPECT_EQ(last.days, run_.Totals().DayCount);
    EXPECT_EQ(last.multiplier, run_.Totals().Multiplier);
}

// Where the multipliers grow: a duplicate, an invalid QSO and an unknown
// entity add none; a day with only a duplicate still is an operating day,
// as the score counts it; days count at most 10 in the multiplier.
TEST_F(ChartDataTest, MultipliersGrowAtTheirFirstQso)
{
    std::vector<QSOREC> qsos = {
        Qso(8, 5, 22, 0, "W1AW"),            // 08/05 13:00 UTC: day 1, W
        Qso(8, 5, 22, 30, "JA1ABC"),         // 13:30: JA1
        Qso(8, 5, 23, 0, "W1AW").Band(8),    // duplicate on 08/05
        Qso(8, 6, 10, 0, "W1AW"),            // 08/06 01:00: day 2, W again
        Qso(8, 6, 11, 0, "ZZ9ZZ"),           // unknown entity: no multiplier
        Qso(8, 6, 12, 0, "JA3AAA").My("59"), // invalid exchange: *INV*
    };
    for (int day = 10; day <= 20; ++day)
        qsos.push_back(Qso(8, day, 12, 0, "VE3ABC")); // 11 more days, VE once
    ASSERT_EQ(Load(MakeLog("m.lgd", qsos)), 1);
    const ChartData charts = Charts();

    struct Step {
        double hour;
        uint32_t ja, dx, days, multiplier;
    };
    const Step expected[] = {
        {4 * 24 + 13, 0, 1, 1, 2},   {4 * 24 + 13.5, 1, 1, 1, 3}, {5 * 24 + 1, 1, 1, 2, 4},
        {9 * 24 + 3, 1, 2, 3, 6},    {10 * 24 + 3, 1, 2, 4, 7},   {11 * 24 + 3, 1, 2, 5, 8},
        {12 * 24 + 3, 1, 2, 6, 9},   {13 * 24 + 3, 1, 2, 7, 10},  {14 * 24 + 3, 1, 2, 8, 11},
        {15 * 24 + 3, 1, 2, 9, 12},  {16 * 24 + 3, 1, 2, 10, 13}, {17 * 24 + 3, 1, 2, 11, 13},
        {18 * 24 + 3, 1, 2, 12, 13}, {19 * 24 + 3, 1, 2, 13, 13},
    };
    ASSERT_EQ(charts.steps.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ChartData::MultiStep& s = charts.steps[i];
        EXPECT_DOUBLE_EQ(s.hour, expected[i].hour) << "step " << i;
        EXPECT_EQ(s.jaAreas, expected[i].ja) << "step " << i;
        EXPECT_EQ(s.dxEntities, expected[i].dx) << "step " << i;
        EXPECT_EQ(s.days, expected[i].days) << "step " << i;
        EXPECT_EQ(s.multiplier, expected[i].multiplier) << "step " << i;
    }
    EXPECT_EQ(charts.steps.back().multiplier, run_.Totals().Multiplier);
    // Counted: 2 + 1 + 1 (unknown entity scores) + 11; not the duplicate
    // nor the invalid QSO.
    EXPECT_EQ(charts.qsos, 15u);
    EXPECT_EQ(charts.perHour[13][2], 2u);
    EXPECT_EQ(charts.perDay[4][2], 2u);
}

} // namespace
