// Multiplier correction, re-totalising, warning-line navigation and the
// grid's texts.
#include "contest/QsoTexts.h"
#include "contest/TotalizerFixture.h"

#include <sys/stat.h>

namespace {

std::vector<QSOREC> CorrectionLog()
{
    return {
        Qso(8, 10, 12, 0, "K1ABC").Band(8),
        Qso(8, 10, 13, 0, "JA1XYZ"),
        Qso(8, 11, 12, 0, "K1ABC").Band(11),
        Qso(7, 20, 12, 0, "K1ABC").Mode(2),   // outside the contest, same call
        Qso(8, 12, 12, 0, "ZZ1ZZ"),           // entity unknown
    };
}

// Runs the dialog's OK with the texts typed in, on grid row `row`.
int Correct(CTotalizer& run, int32_t row, const char* multi, const char* cont)
{
    QSOREC before;
    if (!run.ReadForEdit(row - 1, before)) return -1;
    QSOREC edited = before;
    CTotalizer::StoreEditTexts(edited, multi, cont);
    return run.WriteCorrection(before, edited);
}

TEST_F(TotalizerTest, CorrectionReachesEveryQsoOfTheCallAndSurvivesReloads)
{
    const std::string log = MakeLog("corr.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    ASSERT_STREQ(Work(0).call, "K1ABC");
    ASSERT_STREQ(Work(0).opt1, "W");
    boxes_.Clear();

    EXPECT_EQ(Correct(run_, 1, "kh6 ", "oc"), 1);
    EXPECT_TRUE(run_.Modified);
    EXPECT_TRUE(boxes_.Empty());
    for (int n : {0, 2}) {
        QSOREC r = Work(n);
        EXPECT_STREQ(r.opt1, "KH6");
        EXPECT_STREQ(r.opt2, "OC");
        EXPECT_TRUE(HasEditMark(r.opt1));
        EXPECT_TRUE(HasEditMark(r.opt2));
    }
    const std::vector<QSOREC> loaded = ReadAll(log);
    for (int n : {0, 2, 3}) {
        EXPECT_STREQ(loaded[n].opt1, "KH6") << n;
        EXPECT_TRUE(HasEditMark(loaded[n].opt1)) << n;
    }
    EXPECT_STREQ(loaded[1].opt1, "");
    // Totals change only when re-totalised.
    EXPECT_EQ(run_.DxEntities.GetCount("W"), 2);

    EXPECT_EQ(run_.KFRClick(), 1);
    EXPECT_FALSE(run_.Modified);
    EXPECT_EQ(run_.DxEntities.GetCount("W"), 0);
    EXPECT_EQ(run_.DxEntities.GetCount("KH6"), 2);
    EXPECT_EQ(run_.KFRClick(), 0) << "nothing to re-totalise";

    // A later session loading the same log keeps the correction.
    RecordingView otherView;
    CTotalizer other(otherView);
    std::snprintf(other.LogPath, sizeof other.LogPath, "%s", log.c_str());
    run_.WorkLog.CloseLog();
    ASSERT_EQ(other.LoadLog(other.LogPath, true), 1);
    QSOREC r{};
    other.WorkLog.ReadRecord(0, r);
    EXPECT_STREQ(r.opt1, "KH6");
    EXPECT_STREQ(r.opt2, "OC");
    other.WorkLog.CloseLog();
}

TEST_F(TotalizerTest, UnchangedCorrectionWritesNothing)
{
    const std::string log = MakeLog("same.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    const std::string before = ReadFile(log);
    EXPECT_EQ(Correct(run_, 1, "W  ", "NA\t"), 2);
    EXPECT_FALSE(run_.Modified);
    EXPECT_EQ(ReadFile(log), before);
    EXPECT_FALSE(HasEditMark(Work(0).opt1));
}

TEST_F(TotalizerTest, CorrectionOfReadOnlyLogChangesNothing)
{
    const std::string log = MakeLog("ro.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    const std::string before = ReadFile(log);
    chmod(log.c_str(), 0444);
    boxes_.Clear();
    EXPECT_EQ(Correct(run_, 1, "VE", "NA"), 0);
    chmod(log.c_str(), 0644);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_NE(boxes_[0].text.find("read-only"), std::string::npos) << boxes_[0].text;
    EXPECT_FALSE(run_.Modified);
    EXPECT_STREQ(Work(0).opt1, "W");
    EXPECT_EQ(ReadFile(log), before);
}

TEST_F(TotalizerTest, EightCharacterCorrectionIsStoredWithoutMark)
{
    const std::string log = MakeLog("eight.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    EXPECT_EQ(Correct(run_, 4, "abcdefghij", "continent"), 1);
    QSOREC r = Work(3);
    EXPECT_STREQ(r.opt1, "ABCDEFGH");
    EXPECT_STREQ(r.opt2, "CONTINEN");
    EXPECT_FALSE(HasEditMark(r.opt1));
    // The mark byte of opt1 would be the first byte of opt2: untouched.
    EXPECT_EQ(r.opt2[0], 'C');
    // Unmarked, it counts until the entity list knows better; here the
    // list knows nothing of ZZ1ZZ, so it stays.
    EXPECT_EQ(run_.KFRClick(), 1);
    EXPECT_STREQ(Work(3).opt1, "ABCDEFGH");
    EXPECT_EQ(run_.UnknownCount, 0u);
}

TEST_F(TotalizerTest, EditingNeedsALoadedLogAndAQsoRow)
{
    QSOREC r;
    EXPECT_EQ(run_.ReadForEdit(0, r), 0) << "no log loaded";
    ASSERT_EQ(Load(MakeLog("rows.lgd", CorrectionLog())), 1);
    EXPECT_EQ(run_.ReadForEdit(-1, r), 0) << "heading row";
    EXPECT_EQ(run_.ReadForEdit(3, r), 1);
    EXPECT_EQ(run_.ReadForEdit(4, r), 0) << "row beyond the last QSO";
}

TEST_F(TotalizerTest, WarningLinesLeadToTheirQso)
{
    ASSERT_EQ(Load(MakeLog("nav.lgd", CorrectionLog())), 1);
    const std::string& status = view_.Status;
    ASSERT_EQ(status.substr(0, 5), "4    ") << status;  // ZZ1ZZ, QSO 4 in UTC order
    view_.Selected.clear();

    EXPECT_TRUE(run_.MemoClick(status.c_str(), 3));
    EXPECT_TRUE(run_.LineSelected);
    EXPECT_EQ(view_.Selected, std::vector<int32_t>{4});

    const size_t warningLine = status.find("Warning\t");
    ASSERT_NE(warningLine, std::string::npos);
    EXPECT_FALSE(run_.MemoClick(status.c_str(), warningLine + 2));
    EXPECT_FALSE(run_.LineSelected);
    EXPECT_EQ(run_.StatusLineRecord(status.c_str(), status.size() + 100), -1) << "past the end: last line";
    EXPECT_FALSE(run_.MemoClick("", 0));

    struct Case {
        const char* text;
        int32_t record;
    };
    const Case cases[] = {
        {"1    8/10 0300Z    21 K1ABC : x\r\n", 0},
        {"4 x", 3},
        {"5    beyond the log", -1},
        {"0    zero", -1},
        {"Too many Warnings\r\n", -1},
        {"99999999999999999999 huge", -1},
        {"12345", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_.StatusLineRecord(c.text, 0), c.record) << c.text;
    // The caret's line is the one after as many line feeds as lie before it.
    EXPECT_EQ(run_.StatusLineRecord("Warning\r\n2    x\r\nOutput", 10), 1);
    EXPECT_EQ(run_.StatusLineRecord("Warning\r\n2    x\r\nOutput", 8), -1);
}

TEST_F(TotalizerTest, GridShowsTheWorkingLog)
{
    Qso q(8, 5, 21, 34, "JA1ABC");   // 12:34 UTC on 5 August 2005
    q.Year(5).Band(12);
    sys.Year = 2005;
    ASSERT_EQ(Load(MakeLog("grid.lgd", {q, Qso(8, 6, 12, 0, "JA2ABC").Year(5), Qso(8, 7, 12, 0, "JA3ABC").Year(5)})),
              1);
    EXPECT_EQ(view_.Rows, 9);
    const char* const expected[] = {"1", "05/08/05", "1234", "144", "JA1ABC", "595001", "595001", "JA1", "2"};
    const char* const headings[] = {"No", "Date", "UTC", "Band", "Call", "Sent", "Rcvd", "Multi", "Point"};
    char cell[64];
    for (int32_t col = 0; col < 9; ++col) {
        run_.GridCellText(col, 1, cell, sizeof cell);
        EXPECT_STREQ(cell, expected[col]) << col;
        run_.GridCellText(col, 0, cell, sizeof cell);
        EXPECT_STREQ(cell, headings[col]) << col;
    }
    run_.GridCellText(0, 8, cell, sizeof cell);
    EXPECT_STREQ(cell, "8");
    run_.GridCellText(4, 8, cell, sizeof cell);
    EXPECT_STREQ(cell, "");
    run_.GridCellText(9, 1, cell, sizeof cell);
    EXPECT_STREQ(cell, "");
}

} // namespace
