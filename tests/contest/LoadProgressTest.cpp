// SPDX-License-Identifier: GPL-3.0-or-later
// What a load tells the view of its progress: for a log of some thousand
// records, each phase in turn, told before its end as well as at it, with
// figures that only grow and end at what the load report counts.
#include "contest/TotalizerFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 3000;

// QSO `i` of a log: in August 2009 (UTC), every sixth one in SSB.
std::string CallOf(int i)
{
    char call[16];
    std::snprintf(call, sizeof call, "JA%d%c%c%c", i % 10, 'A' + i / 676 % 26, 'A' + i / 26 % 26, 'A' + i % 26);
    return call;
}

std::vector<QSOREC> OwnLog()
{
    std::vector<QSOREC> records;
    for (int i = 0; i < kRecords; ++i) {
        Qso qso(8, 2 + i % 28, 10 + i % 12, i % 60, CallOf(i).c_str());
        records.push_back(i % 6 == 0 ? qso.Mode(2) : qso);
    }
    return records;
}

std::string AdifLog()
{
    std::string text = "<ADIF_VER:5>3.1.4 <EOH>\n";
    for (int i = 0; i < kRecords; ++i) {
        const std::string call = CallOf(i);
        char line[200];
        std::snprintf(line, sizeof line,
                      "<CALL:%zu>%s <QSO_DATE:8>200908%02d <TIME_ON:4>%02d%02d <BAND:3>20m <MODE:%s "
                      "<RST_SENT:6>595001 <RST_RCVD:6>595001 <EOR>\n",
                      call.size(), call.c_str(), 2 + i % 28, 1 + i % 12, i % 60, i % 6 == 0 ? "3>SSB" : "4>SSTV");
        text += line;
    }
    return text;
}

// The reports of one phase, in the order told.
std::vector<LoadProgress> Of(const std::vector<LoadProgress>& told, LoadProgress::Phase phase)
{
    std::vector<LoadProgress> reports;
    for (const LoadProgress& p : told) {
        if (p.phase == phase)
            reports.push_back(p);
    }
    return reports;
}

// Every figure of a phase grows or stays, its total stays, and the phase
// was told on its way, not only at its start and end.
void ExpectGrowing(const std::vector<LoadProgress>& reports)
{
    ASSERT_FALSE(reports.empty());
    for (size_t k = 1; k < reports.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(reports[k].records, reports[k - 1].records);
        EXPECT_GE(reports[k].taken, reports[k - 1].taken);
        EXPECT_GE(reports[k].done, reports[k - 1].done);
        EXPECT_EQ(reports[k].total, reports[k - 1].total);
        EXPECT_TRUE(reports[k].total == 0 || reports[k].done <= reports[k].total);
    }
    const long end = reports.back().done;
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(),
                            [end](const LoadProgress& p) { return p.done > 0 && p.done < end; }))
        << "told only at its start and end";
}

} // namespace

TEST_F(TotalizerTest, LoadTellsItsProgressUpToTheReportsFigures)
{
    WriteFile(dir_ / "big.adi", AdifLog());
    struct Case {
        const char* what;
        std::string path;
        bool foreign;
    };
    const Case cases[] = {
        {"an own-format log", MakeLog("big.lgd", OwnLog()), false},
        {"an ADIF log", dir_ / "big.adi", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view_.Progressed.clear();
        ASSERT_TRUE(Load(c.path));
        const LoadReport& report = run_.Report();
        ASSERT_EQ(report.taken, kRecords - kRecords / 6);

        // The phases come one after the other, never back.
        for (size_t k = 1; k < view_.Progressed.size(); ++k)
            EXPECT_LE(view_.Progressed[k - 1].phase, view_.Progressed[k].phase) << k;

        const std::vector<LoadProgress> converting = Of(view_.Progressed, LoadProgress::Phase::Converting);
        if (c.foreign) {
            ExpectGrowing(converting);
            ASSERT_FALSE(converting.empty());
            EXPECT_EQ(converting.back().records, report.imported.read);
            EXPECT_EQ(converting.back().taken, report.imported.taken);
            EXPECT_EQ(converting.back().total, 0) << "a foreign log's records are not known before";
        } else {
            EXPECT_TRUE(converting.empty());
        }

        const std::vector<LoadProgress> reading = Of(view_.Progressed, LoadProgress::Phase::Reading);
        ExpectGrowing(reading);
        ASSERT_FALSE(reading.empty());
        EXPECT_EQ(reading.back().records, report.records);
        EXPECT_EQ(reading.back().taken, report.taken);
        EXPECT_EQ(reading.back().done, report.records);
        EXPECT_EQ(reading.back().total, report.records);

        const std::vector<LoadProgress> totalizing = Of(view_.Progressed, LoadProgress::Phase::Totalizing);
        ExpectGrowing(totalizing);
        ASSERT_FALSE(totalizing.empty());
        for (const LoadProgress& p : totalizing) {
            EXPECT_EQ(p.records, report.records);
            EXPECT_EQ(p.taken, report.taken);
        }
        EXPECT_EQ(totalizing.back().done, run_.QsoCount());
        EXPECT_EQ(totalizing.back().total, run_.QsoCount());
        EXPECT_EQ(view_.Progressed.back().phase, LoadProgress::Phase::Totalizing) << "the run's end is told last";
    }
}
