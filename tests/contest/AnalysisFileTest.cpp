// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/BandColumn.h"
#include "contest/DocumentTestSupport.h"

#include "support/Portable.h"

#include <sstream>
#include <vector>

namespace {

class AnalysisFileTest : public DocumentTest {
protected:
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        std::string text = ReadFile(totals_.AnalysisPath);
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find("\r\n", at);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    // Line `label` of the table under `heading`; empty when absent.
    std::string TableLine(const std::string& heading, const std::string& label)
    {
        std::vector<std::string> lines = Lines();
        size_t at = 0;
        while (at < lines.size() && lines[at] != heading)
            ++at;
        for (++at; at < lines.size() && !lines[at].empty(); ++at)
            if (lines[at].compare(0, label.size(), label) == 0)
                return lines[at];
        return "";
    }
};

TEST(BandColumnTest, EveryBandCodeHasItsColumn)
{
    // 3.5 and 3.8 share a column; 10 MHz, 2400 MHz and up, and codes that
    // never reach the working log go to "2400+".
    const int expected[] = {11, 11, 0,  0,  1,  11, 2,  3,  4,  5,  6,  7,  8, 9,
                            10, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
    for (int band = 0; band < 27; ++band)
        EXPECT_EQ(BandColumn(band), expected[band]) << "band " << band;
    EXPECT_EQ(BandColumn(27), 11);
    EXPECT_EQ(BandColumn(255), 11);
}

// The fixture, in working-log (time) order, and what each QSO exercises:
//  1 08/01 00:00 JA1XYZ  3.5  JA1  first JA multiplier, day 01, hour 00
//  2 08/05 13:00 W1AW    21   W    first DX multiplier: day 05, hour 13
//  3 08/05 13:30 JA1ABC  7    JA1
//  4 08/05 14:10 JA1XYZ  144  JA1
//  5 08/06 00:05 JA1ABC  144  JA1  same call on a new day
//  6 08/06 00:20 W1AW    50   W    second W: no new multiplier on day 06
//  7 08/06 00:40 JA1ABC  430  *DUP* points 0: in no table
//  8 08/06 03:00 JH3AAA  2400 JA3
//  9 08/06 03:30 VK2XX   10   VK   10 MHz counts under 2400+
// 10 08/07 10:00 W1AW    28   W
// 11 08/07 22:15 "DL1AA  " 3.8 DL  trailing blanks; 3.8 under 3.5
// 12 08/07 23:59 K6ZZ    14   ""   entity and continent unknown
// 13 08/08 01:00 JA2BBB  1200 *NOF* points 0: in no table
// 14 08/08 02:00 7K1CCC  14   JA1
// 15 08/08 02:30 3D2AB   18   3D2? uncertain entity: no new multiplier
// 16 08/31 23:00 JA1XYZ  24   JA1  day 31, hour 23
TEST_F(AnalysisFileTest, TablesOfAMixedLogMatchTheFormats)
{
    AddQso(801, 0, 0, "JA1XYZ", 2, "1", "JA1", "AS");
    AddQso(805, 13, 0, "W1AW", 8, "1", "W", "NA");
    AddQso(805, 13, 30, "JA1ABC", 4, "1", "JA1", "AS");
    AddQso(805, 14, 10, "JA1XYZ", 12, "2", "JA1", "AS");
    AddQso(806, 0, 5, "JA1ABC", 12, "2", "JA1", "AS");
    AddQso(806, 0, 20, "W1AW", 11, "2", "W", "NA");
    AddQso(806, 0, 40, "JA1ABC", 13, "0", "*DUP*", "AS");
    AddQso(806, 3, 0, "JH3AAA", 15, "3", "JA3", "AS");
    AddQso(806, 3, 30, "VK2XX", 5, "1", "VK", "OC");
    AddQso(807, 10, 0, "W1AW", 10, "1", "W", "NA");
    AddQso(807, 22, 15, "DL1AA  ", 3, "1", "DL", "EU");
    AddQso(807, 23, 59, "K6ZZ", 6, "1", "", "");
    AddQso(808, 1, 0, "JA2BBB", 14, "0", "*NOF*", "AS");
    AddQso(808, 2, 0, "7K1CCC", 6, "1", "JA1", "AS");
    AddQso(808, 2, 30, "3D2AB", 7, "1", "3D2?", "OC");
    AddQso(831, 23, 0, "JA1XYZ", 9, "1", "JA1", "AS");
    // The multipliers as the scoring pass leaves them (first-seen order).
    for (const char* area : {"JA1", "JA1", "JA1", "JA1", "JA3", "JA1", "JA1"})
        totals_.JaAreas.Add(area);
    for (const char* entity : {"W", "W", "VK", "W", "DL"})
        totals_.DxEntities.Add(entity);

    told_.clear();
    EXPECT_TRUE(Analysis());
    EXPECT_EQ(ReadFile(totals_.AnalysisPath), Golden("analysis-mixed/JA1ABC.ana"));
    EXPECT_TRUE(told_.empty());
}

TEST_F(AnalysisFileTest, EmptyLogGivesEmptyTables)
{
    Analysis();
    EXPECT_EQ(ReadFile(totals_.AnalysisPath), Golden("analysis-empty/JA1ABC.ana"));
}

// 201 calls: a second block of 50 lines whose first line holds entry 201.
TEST_F(AnalysisFileTest, CallSignsBeyond200StartASecondBlock)
{
    for (int i = 0; i < 201; ++i) {
        char call[17];
        std::snprintf(call, sizeof call, "JA1A%03d", i);
        AddQso(805, 1, 0, call, 4, "1", "JA1", "AS");
    }
    AddQso(805, 2, 0, "JA1A000", 4, "1", "JA1", "AS");

    Analysis();
    std::vector<std::string> lines = Lines();
    ASSERT_GT(lines.size(), 108u);
    EXPECT_EQ(lines[3], "[Number of QSOs according to a callsign (201/202)]");
    // First block: rank 1 reads down to 50, then 51, 101 and 151 across.
    EXPECT_EQ(lines[4], "1    ( 2) JA1A000      ( 1) JA1A050      ( 1) JA1A100      ( 1) JA1A150      ");
    EXPECT_EQ(lines[53], "50   ( 1) JA1A049      ( 1) JA1A099      ( 1) JA1A149      ( 1) JA1A199      ");
    EXPECT_EQ(lines[54], "");
    EXPECT_EQ(lines[55], "201  ( 1) JA1A200      ");
    EXPECT_EQ(lines[56], "202  ");
    EXPECT_EQ(lines[104], "250  ");
    EXPECT_EQ(lines[105], "");
    EXPECT_EQ(lines[106], "[Number of QSOs according to a JA's area (0/0)]");
}

// Texts the scoring pass found no multiplier in ("JA" alone, digits only)
// are QSOs of their day but no new multiplier.
TEST_F(AnalysisFileTest, UnknownMultiplierTextsAreNoNewMultipliers)
{
    AddQso(810, 5, 0, "JA2ZZZ", 4, "1", "JA", "AS");
    AddQso(810, 5, 10, "K1ZZ", 4, "1", "12", "NA");
    AddQso(810, 6, 0, "W1AW", 4, "1", "W", "NA");
    totals_.DxEntities.Add("W");

    Analysis();
    const std::string one7 = "   -    1    -    -    -    -    -    -    -    -    -    -    1";
    const std::string two7 = "   -    2    -    -    -    -    -    -    -    -    -    -    2";
    EXPECT_EQ(TableLine("[Number of QSOs (JA) according to a day(UTC)]", "10"), "10    " + one7);
    EXPECT_EQ(TableLine("[Number of QSOs (DX) according to a day(UTC)]", "10"), "10    " + two7);
    EXPECT_EQ(TableLine("[Number of NEW MULTIs (JA) according to a day(UTC)]", "10"),
              "10       -    -    -    -    -    -    -    -    -    -    -    -    -");
    EXPECT_EQ(TableLine("[Number of NEW MULTIs (DX) according to a day(UTC)]", "10"), "10    " + one7);
    EXPECT_EQ(TableLine("[Number of NEW MULTIs (DX) according to an hour(UTC)]", "05"),
              "05       -    -    -    -    -    -    -    -    -    -    -    -    -");
    EXPECT_EQ(TableLine("[Number of NEW MULTIs (DX) according to an hour(UTC)]", "06"), "06    " + one7);
}

// A call that fills its slot to the last byte shows its first 16
// characters and nothing of the slot after it.
TEST_F(AnalysisFileTest, CallFillingItsSlotStaysInIt)
{
    QSOREC record{};
    record.date = 805;
    record.time_on = 1800;
    std::memset(record.call, 'K', sizeof record.call);
    std::snprintf(record.his, sizeof record.his, "595001");
    std::snprintf(record.qsl, sizeof record.qsl, "1");
    ASSERT_EQ(workLog_.WriteRecord(0, record), 1);

    Analysis();
    EXPECT_EQ(Lines()[4], "1    ( 1) KKKKKKKKKKKKKKKK");
}

TEST_F(AnalysisFileTest, UncreatableFileIsReportedAndNothingIsWritten)
{
    ASSERT_EQ(mkdir(totals_.AnalysisPath.c_str(), 0755), 0);
    told_.clear();

    EXPECT_FALSE(Analysis());

    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].kind, MessageKind::Error);
    const std::string text = Shown(told_[0], false).text;
    EXPECT_NE(text.find(totals_.AnalysisPath), std::string::npos) << text;
}

} // namespace
