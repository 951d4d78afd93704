// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/DocumentTestSupport.h"

#include "support/Portable.h"

namespace {

class SummarySheetTest : public DocumentTest {
protected:
    // 10 QSOs at 1 point, 4 at 2, 1 at 3; 3 JA areas, 2 entities, 11 days.
    void SetEnglishEntry()
    {
        settings_.Interface = Language::English;
        settings_.Entrant.Call = "JA1ABC";
        settings_.Entrant.First = 1;
        settings_.Entrant.Category = 1;
        settings_.Entrant.Sexual = 0;
        settings_.Entrant.TSize = 3;
        settings_.Entrant.Name = "Taro Yamada";
        settings_.Entrant.Zip = "123-4567";
        settings_.Entrant.Adr = "1-2-3 Chiyoda, Tokyo";
        settings_.Entrant.Mail = "ja1abc@example.jp";
        settings_.Entrant.License = "1st class";
        settings_.Entrant.Power = "50W";
        settings_.StartTime = LOCALTIME{2009, 9, 4, 3, 23, 59, 0, 0};
        totals_.HfCount = 10;
        totals_.VuCount = 4;
        totals_.ShfCount = 1;
        totals_.TotalPoints = 21;
        totals_.JaTotal = 3;
        totals_.DxTotal = 2;
        totals_.DayCount = 11;
        totals_.DaysCounted = 10;
        totals_.Multiplier = 15;
        totals_.Score = 315;
    }

    // The line of the written sheet that begins with `prefix`.
    std::string LineStarting(const std::string& prefix)
    {
        std::string sheet = ReadFile(totals_.SummaryPath);
        size_t at = sheet.find("\r\n" + prefix);
        if (at == std::string::npos)
            return "";
        at += 2;
        return sheet.substr(at, sheet.find("\r\n", at) - at);
    }
};

TEST_F(SummarySheetTest, EnglishSheetMatchesTheFormatsAndReplacesAnOldFile)
{
    SetEnglishEntry();
    {
        std::ofstream old(totals_.SummaryPath, std::ios::binary);
        old << std::string(5000, 'x');
    }
    told_.clear();
    EXPECT_TRUE(Summary());
    EXPECT_EQ(ReadFile(totals_.SummaryPath), Golden("summary-en/JA1ABC.sum"));
    EXPECT_TRUE(told_.empty());
}

// Japanese sheet in CP932: entered before, section J, YL, a size with no
// name, Japanese settings texts, a five-digit count and the start date.
TEST_F(SummarySheetTest, JapaneseSheetMatchesTheFormats)
{
    settings_.Interface = Language::Japanese;
    settings_.Entrant.Call = "JR2XYZ";
    settings_.Entrant.First = 0;
    settings_.Entrant.Category = 0;
    settings_.Entrant.Sexual = 1;
    settings_.Entrant.TSize = 4;
    settings_.Entrant.Zip = "460-0001";
    settings_.Entrant.Adr = "\x96\xBC\x8C\xC3\x89\xAE\x8E\x73\x92\x86\x8B\xE6";
    settings_.Entrant.Mail = "jr2xyz@example.jp";
    settings_.Entrant.Name = "\x8E\x52\x93\x63\x89\xD4\x8E\x71";
    settings_.Entrant.License = "\x91\xE6\x93\xF1\x8B\x89";
    settings_.Entrant.Power = "100W";
    settings_.StartTime = LOCALTIME{2010, 1, 5, 15, 0, 10, 0, 0};
    totals_.HfCount = 7;
    totals_.VuCount = 0;
    totals_.ShfCount = 12345;
    totals_.TotalPoints = 37042;
    totals_.JaTotal = 5;
    totals_.DxTotal = 0;
    totals_.DayCount = 1;
    totals_.DaysCounted = 1;
    totals_.Multiplier = 6;
    totals_.Score = 222252;
    totals_.SummaryPath = dir_ / "JR2XYZ.sum";

    Summary();
    EXPECT_EQ(ReadFile(totals_.SummaryPath), Golden("summary-ja/JR2XYZ.sum"));
}

TEST_F(SummarySheetTest, TShirtSizeOutsideTheTablePrintsQuestionMark)
{
    SetEnglishEntry();
    const struct {
        int32_t size;
        const char* text;
    } cases[] = {{0, "S"}, {1, "M"}, {2, "L"}, {3, "LL"}, {4, "?"}, {5, "?"}, {6, "?"}, {-1, "?"}, {1000, "?"}};
    for (const auto& c : cases) {
        settings_.Entrant.TSize = c.size;
        Summary();
        EXPECT_EQ(LineStarting("5. Size"),
                  std::string("5. Size of T-shirts  : ") + c.text + " (for an Activity Premium)")
            << "TSize " << c.size;
    }
}

// The choices the two golden sheets do not show.
TEST_F(SummarySheetTest, OtherChoicesOfEntrySexAndFirstEntry)
{
    SetEnglishEntry();
    settings_.Entrant.First = 0;
    settings_.Entrant.Category = 0;
    settings_.Entrant.Sexual = 1;
    Summary();
    EXPECT_EQ(LineStarting("2. "), "2. Entry Section     : J");
    EXPECT_EQ(LineStarting("3. "), "3. First time entry  : No");
    EXPECT_EQ(LineStarting("4. "), "4. OM or YL(XYL)     : YL/XYL");

    settings_.Interface = Language::Japanese;
    settings_.Entrant.First = 1;
    settings_.Entrant.Category = 1;
    settings_.Entrant.Sexual = 0;
    Summary();
    // "２．参加部門" etc. in CP932; a first entry reads "初参加".
    EXPECT_EQ(LineStarting("\x82\x51"), "\x82\x51\x81\x44\x8E\x51\x89\xC1\x95\x94\x96\xE5         : S");
    EXPECT_EQ(LineStarting("\x82\x52"),
              "\x82\x52\x81\x44\x8F\x89\x8E\x51\x89\xC1\x82\xCC\x8B\xE6\x95\xCA     : \x8F\x89\x8E\x51\x89\xC1");
    EXPECT_EQ(LineStarting("\x82\x53"), "\x82\x53\x81\x44\x90\xAB\x95\xCA             : OM");
}

// A summary that cannot be created is reported by path and counted; the
// analysis file is still written.
TEST_F(SummarySheetTest, UncreatableSheetIsReportedAndTheRunGoesOn)
{
    SetEnglishEntry();
    ASSERT_EQ(mkdir(totals_.SummaryPath.c_str(), 0755), 0); // a folder in the way
    told_.clear();

    EXPECT_FALSE(Summary());
    EXPECT_TRUE(Analysis());

    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].kind, MessageKind::Error);
    const std::string text = Shown(told_[0], false).text;
    EXPECT_NE(text.find(totals_.SummaryPath), std::string::npos) << text;
    EXPECT_FALSE(ReadFile(totals_.AnalysisPath).empty());
}

// A sheet whose bytes do not all reach the disk (here: a full device) is
// reported too, not taken for written.
TEST_F(SummarySheetTest, IncompleteSheetIsReported)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    SetEnglishEntry();
    totals_.SummaryPath = "/dev/full";
    told_.clear();

    EXPECT_FALSE(Summary());

    ASSERT_EQ(told_.size(), 1u);
    const std::string text = Shown(told_[0], false).text;
    EXPECT_NE(text.find("/dev/full"), std::string::npos) << text;
}

} // namespace
