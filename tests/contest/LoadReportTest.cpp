// SPDX-License-Identifier: GPL-3.0-or-later
// The load report's one line: each reason in words that say what happened,
// in the singular for one record, and the encoding a foreign log was read in.
#include "contest/LoadReport.h"

#include <gtest/gtest.h>

#include <functional>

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
