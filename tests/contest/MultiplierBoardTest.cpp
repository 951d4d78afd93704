// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplier board: what a run has worked and what it still lacks.
#include "contest/MultiplierBoard.h"
#include "contest/TotalizerFixture.h"

namespace {

// Builds on the totalizer fixture, whose run_, settings_, dir_ and Load hold and load the log. The
// only addition is a way to ask for the board as it stands on a chosen date.
class MultiplierBoardTest : public TotalizerTest {
protected:
    MultiplierBoard Board(int year, int month, int day)
    {
        // The contest year comes from the settings, while the viewing date is passed on its own. A
        // test can therefore look at the board from before, during or after that year's August,
        // and DaysStillOpen relies on this with dates in 2008 and 2010.
        return BuildMultiplierBoard(run_, static_cast<int>(settings_.Entrant.Year), year, month, day);
    }
};

} // namespace

// The bundled sample with the shipped DXCC list, in both languages, as the
// board stands on 14 August 2026.
TEST_F(MultiplierBoardTest, TheSample)
{
    // The list is cleared first so that only the entities of the shipped ARRL.DX are known. Load
    // returns an empty result when it succeeds.
    settings_.Dxcc->Clear();
    ASSERT_TRUE(settings_.Dxcc->Load(VELKORA_BIN_DIR "/ARRL.DX").empty());
    // This is set before the log is loaded, so the load and the board both work with 2026.
    settings_.Entrant.Year = 2026;
    // The test works on a copy in the temporary folder rather than on the file in the source tree.
    std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD", dir_ / "SAMPLE.LGD");
    ASSERT_EQ(Load(dir_ / "SAMPLE.LGD"), 1);
    const MultiplierBoard board = Board(2026, 8, 14);
    // The board agrees with the score.
    EXPECT_EQ(board.multiplier, run_.Totals().Multiplier);
    // jaQsos holds a QSO count per area, so the areas worked are its non-zero entries. The score's
    // JaTotal must equal that number.
    uint32_t areas = 0;
    for (uint32_t qsos : board.jaQsos)
        areas += qsos != 0;
    EXPECT_EQ(areas, run_.Totals().JaTotal);
    EXPECT_EQ(board.dxEntities.size(), run_.Totals().DxTotal);
    EXPECT_EQ(board.couldCountTotal, run_.Totals().UnknownCount);
    // true asks for the English text and false for the Japanese; each is compared with its stored
    // golden file.
    ExpectGolden("board-sample", "board-en.txt", MultiplierBoardText(board, true));
    ExpectGolden("board-sample", "board-ja.txt", MultiplierBoardText(board, false));
}

TEST_F(MultiplierBoardTest, WorkedMissingAndCouldStillCount)
{
    // UTC = Japan time - 9 hours: 12:00 JST is 03:00 UTC the same day.
    ASSERT_EQ(Load(MakeLog("log.lgd",
                           {
                               Qso(8, 3, 12, 0, "JA1AAA"),
                               Qso(8, 3, 12, 5, "JA1BBB"),
                               Qso(8, 3, 12, 10, "JA0CCC"),
                               Qso(8, 3, 12, 15, "7K1DDD"),
                               Qso(8, 5, 12, 0, "W1AW"),
                               Qso(8, 5, 12, 5, "W1AW"),                 // a duplicate: no continent
                               Qso(8, 7, 12, 0, "DL1ABC").My("59"),      // *INV*: a day, nothing else
                               Qso(8, 9, 12, 0, "ZZ9ZZ"),                // no entity: could count
                               Qso(8, 9, 12, 5, "VP2ABC").Multi("VP2?"), // could count
                               Qso(8, 9, 12, 10, "VK2XYZ").Band(12),
                           })),
              1);
    // Viewed on 8 August 2009, days 3, 5, 7 and 9 are worked, even though 9 is later than the view
    // date. Day 8 is today and unworked, so the open list reads 8, then 10 to 31: 1 + 22 = 23
    // days.
    const MultiplierBoard b = Board(2009, 8, 8);
    // The area comes from the call's digit: JA1AAA, JA1BBB and 7K1DDD make JA1's 3. JA0CCC fills
    // the last slot, which is JA0.
    const std::array<uint32_t, 10> ja = {3, 0, 0, 0, 0, 0, 0, 0, 0, 1}; // JA1 ... JA9, JA0
    EXPECT_EQ(b.jaQsos, ja);
    // Only VK and W reach the list. The second W1AW is a duplicate, DL1ABC is marked invalid, and
    // ZZ9ZZ and VP2ABC have no known entity.
    ASSERT_EQ(b.dxEntities.size(), 2u);
    EXPECT_EQ(b.dxEntities[0], (std::pair<std::string, uint32_t>{"VK", 1}));
    EXPECT_EQ(b.dxEntities[1], (std::pair<std::string, uint32_t>{"W", 1}));
    // AS is the four Japanese QSOs. NA counts W1AW once because its duplicate gets no continent,
    // and the invalid and unknown QSOs give none.
    const std::array<uint32_t, 7> continents = {4, 1, 1, 0, 0, 0, 0}; // AS OC NA SA EU AF AN
    EXPECT_EQ(b.continentQsos, continents);
    // Days are indexed from zero: dayQsos[2] is 3 August with its four QSOs. dayQsos[6] is 7
    // August, where the invalid QSO still counts a day.
    EXPECT_EQ(b.dayCount, 4u);
    EXPECT_EQ(b.dayQsos[2], 4u);
    EXPECT_EQ(b.dayQsos[6], 1u);
    ASSERT_EQ(b.couldCount.size(), 2u);
    EXPECT_EQ(b.couldCount[0].call, "ZZ9ZZ");
    EXPECT_EQ(b.couldCount[0].multi, "");
    EXPECT_EQ(b.couldCount[1].call, "VP2ABC");
    EXPECT_EQ(b.couldCount[1].multi, "VP2?");
    // record is the zero-based place in the log, so VP2ABC, the ninth QSO, is 8; the text shows it
    // one-based, as 9.
    EXPECT_EQ(b.couldCount[1].record, 8);
    // Two JA areas, two entities and four days make 8; the continents add nothing to the
    // multiplier.
    EXPECT_EQ(b.multiplier, 2u + 2u + 4u);

    const std::string text = MultiplierBoardText(b, true);
    EXPECT_NE(text.find("JA areas      2/10   JA1(3) JA0(1)\n"
                        "  not yet:           JA2 JA3 JA4 JA5 JA6 JA7 JA8 JA9\n"
                        "DXCC          2      VK(1) W(1)\n"
                        "Continents    3/7    AS(4) OC(1) NA(1)\n"
                        "  not yet:           SA EU AF AN\n"
                        "Days          4/10   3 5 7 9\n"
                        "  still open:        8 10-31 (23 days)\n"),
              std::string::npos)
        << text;
    // The times appear in UTC: 12:00 and 12:05 Japan time become 0300Z and 0305Z.
    EXPECT_NE(text.find("Could still count: 2 QSOs with an unknown DXCC entity (correct their multiplier)\n"
                        "  8    8/09 0300Z    14 ZZ9ZZ         []\n"
                        "  9    8/09 0305Z    14 VP2ABC        [VP2?]\n"),
              std::string::npos)
        << text;
}

// Twelve QSOs on the even days 2 to 24 of August are viewed from several dates.
TEST_F(MultiplierBoardTest, DaysStillOpen)
{
    std::vector<QSOREC> qsos;
    for (unsigned day = 1; day <= 12; ++day)
        qsos.push_back(Qso(8, day * 2, 12, 0, "JA1AAA"));
    ASSERT_EQ(Load(MakeLog("log.lgd", qsos)), 1);
    struct Case {
        int year, month, day;
        std::vector<int> open;
        bool over;
    };
    // Before August every unworked day is open: the odd days 1 to 23 plus 25 to 31, 19 days in
    // all. A date in a later year counts as after the month, and one in an earlier year as before
    // it.
    const std::vector<Case> cases = {
        {2009, 7, 20, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 26, 27, 28, 29, 30, 31}, false},
        {2009, 8, 24, {25, 26, 27, 28, 29, 30, 31}, false}, // today, the 24th, was worked
        {2009, 8, 25, {25, 26, 27, 28, 29, 30, 31}, false}, // today is still open
        {2009, 8, 31, {31}, false},
        {2009, 9, 1, {}, true},
        {2010, 8, 1, {}, true},
        {2008, 12, 31, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 26, 27, 28, 29, 30, 31}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const MultiplierBoard b = Board(c.year, c.month, c.day);
        EXPECT_EQ(b.openDays, c.open);
        EXPECT_EQ(b.monthOver, c.over);
        // dayCount counts every day operated, 12 here, while daysCounted stops at 10 whatever the
        // view date.
        EXPECT_EQ(b.dayCount, 12u);
        EXPECT_EQ(b.daysCounted, 10u);
    }
    const std::string text = MultiplierBoardText(Board(2009, 8, 24), true);
    // With 10 days already counted, the text adds that no further day raises the score.
    EXPECT_NE(text.find("Days          10/10  2 4 6 8 10 12 14 16 18 20 22 24 (12 operated)\n"
                        "  still open:        25-31 (7 days)\n"
                        "                     10/10 days: no further day counts\n"),
              std::string::npos)
        << text;
    // From September on, the open list gives way to a line saying the month is over.
    EXPECT_NE(MultiplierBoardText(Board(2009, 9, 2), true).find("  still open:        August 2009 is over\n"),
              std::string::npos);
}
