// SPDX-License-Identifier: GPL-3.0-or-later
// The load report's one line: each reason in words that say what happened,
// in the singular for one record, the encoding a foreign log was read in,
// and why a load counted nothing.
#include "contest/LoadReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

TEST(LoadReport, SaysWhatHappened)
{
    struct Case {
        const char* what;
        std::function<void(LoadReport&)> fill;
        const char* text;
    };
    const Case cases[] = {
        {"one record of an own log", [](LoadReport& r) { r.records = 1, r.taken = 1; }, "1 record: 1 taken"},
        {"no record", [](LoadReport&) {}, "0 records: 0 taken"},
        {"a foreign record dropped at the close",
         [](LoadReport& r) {
             r.foreign = true;
             r.imported.read = 1;
             r.imported.undated = 1;
             r.imported.encoding = TextEncoding::Cp932;
         },
         "1 record: 1 without a date, 0 taken; texts read as CP932"},
        {"a last record without a time",
         [](LoadReport& r) {
             r.foreign = true;
             r.imported.read = 2;
             r.imported.untimed = 1;
             r.records = r.taken = 1;
             r.imported.encoding = TextEncoding::Utf8;
         },
         "2 records: 1 without a time, 1 taken; texts read as UTF-8"},
        {"band texts that name no band apart from bands the log cannot store",
         [](LoadReport& r) {
             r.foreign = true;
             r.imported.read = 5;
             r.imported.unstoredBand = 2;
             r.imported.unstoredBandNames = "60m";
             r.imported.unknownBand = 3;
             r.imported.unknownBandNames = "xx, abc";
             r.imported.encoding = TextEncoding::Utf8;
             r.imported.encodingAsked = true;
         },
         "5 records: 2 on bands a TARNO log cannot store (60m), 3 with a band text that names no band (xx, abc), "
         "0 taken; texts read as UTF-8 (as asked)"},
        {"a foreign log loaded again without a conversion",
         [](LoadReport& r) {
             r.foreign = true;
             r.records = r.taken = 1;
         },
         "1 record: 1 taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadReport report;
        c.fill(report);
        EXPECT_EQ(report.Text(2025), c.text);
    }
}

// Where the program speaks Japanese, so does the report: every reason in
// its words, the year where Japanese puts it, the list separated as
// Japanese separates it.
TEST(LoadReport, SpeaksJapanese)
{
    LoadReport report;
    report.foreign = true;
    report.imported.read = 9;
    report.imported.notSstv = 2;
    report.imported.unstoredBand = 1;
    report.imported.unstoredBandNames = "60m";
    report.imported.encoding = TextEncoding::Utf8;
    report.imported.encodingAsked = true;
    report.otherMonth = 4;
    report.taken = 2;
    EXPECT_EQ(report.Text(2025, Language::Japanese),
              "9 レコード: SSTV 以外 2、TARNO ログに記録できないバンド 1 (60m)、2025 年 8 月 (UTC) 以外 4、集計対象 2; "
              "文字コード UTF-8 で読み込み (指定どおり)");
    EXPECT_EQ(report.Text(2025, Language::English),
              "9 records: 2 not SSTV, 1 on bands a TARNO log cannot store (60m), 4 outside August 2025 (UTC), 2 taken; "
              "texts read as UTF-8 (as asked)");
}

// Why nothing counted, in both languages: the rule with the contest year,
// the months that hold the log's SSTV QSOs when none is in the contest's
// August, and that the documents of the last run stay.
TEST(LoadReport, NothingCountedNamesTheYearAndTheMonths)
{
    const std::string ruleEn = "No QSO of this log counts for the 2009 contest: none is SSTV on 3.5 MHz and up in "
                               "August 2009 (UTC) with a valid sent exchange.";
    const std::string ruleJa = "このログには 2009 年のコンテストで集計できる QSO がありません (2009 年 8 月 (UTC) の "
                               "3.5MHz 以上の SSTV で, 送信ナンバーが正しいもの).";
    const std::string keptEn = "\r\nThe documents of the last run were left as they were.";
    const std::string keptJa = "\r\n前回の集計結果のファイルはそのままです.";
    struct Case {
        const char* what;
        std::map<int, long> sstvMonths;
        bool ofOtherMonths;
        std::string english;
        std::string japanese;
    };
    const Case cases[] = {
        {"no SSTV QSO", {}, false, ruleEn + keptEn, ruleJa + keptJa},
        {"the log of another year",
         {{200808, 3}, {200907, 1}, {201012, 2}},
         true,
         ruleEn + "\r\nThe log has SSTV QSOs in August 2008, July 2009, December 2010." + keptEn,
         ruleJa + "\r\nこのログの SSTV の QSO は 2008年8月、2009年7月、2010年12月 のものです." + keptJa},
        {"one month",
         {{202508, 5}},
         true,
         ruleEn + "\r\nThe log has SSTV QSOs in August 2025." + keptEn,
         ruleJa + "\r\nこのログの SSTV の QSO は 2025年8月 のものです." + keptJa},
        // SSTV QSOs in the contest's August that fail another rule: the
        // months say nothing new.
        {"August of the contest year", {{200907, 1}, {200908, 2}}, false, ruleEn + keptEn, ruleJa + keptJa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadReport report;
        report.sstvMonths = c.sstvMonths;
        EXPECT_EQ(report.OfOtherMonths(2009), c.ofOtherMonths);
        EXPECT_EQ(report.NothingCountedText(2009, Language::English), c.english);
        EXPECT_EQ(report.NothingCountedText(2009, Language::Japanese), c.japanese);
    }
}
