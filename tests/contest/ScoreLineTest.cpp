// SPDX-License-Identifier: GPL-3.0-or-later
// The score line the window and the page show: the run's figures, the
// unknown entities and a foreign log's encoding when there are any, in the
// user's language; "No log loaded" before the first load.
#include "contest/ScoreLine.h"
#include "contest/TotalizerFixture.h"

TEST_F(TotalizerTest, ScoreLineSaysWhatTheRunCameTo)
{
    EXPECT_EQ(ScoreLineUtf8(run_, Language::English), "No log loaded");
    EXPECT_EQ(ScoreLineUtf8(run_, Language::Japanese), "ログは読み込まれていません");

    const std::vector<QSOREC> counted = {
        Qso(8, 10, 12, 0, "JA1ABC"),
        Qso(8, 10, 12, 5, "JA1ABC"), // *DUP*: a warning
        Qso(8, 11, 12, 0, "DL1AA").Band(8),
    };
    WriteFile(dir_ / "log.adi", "<CALL:6>JA2ABC <QSO_DATE:8>20090815 <TIME_ON:4>1230 <BAND:3>20m <MODE:4>SSTV "
                                "<RST_SENT:6>595001 <RST_RCVD:6>595001 <EOR>\n"
                                "<CALL:5>ZZ9ZZ <QSO_DATE:8>20090816 <TIME_ON:4>1230 <BAND:3>20m <MODE:4>SSTV "
                                "<RST_SENT:6>595002 <RST_RCVD:6>595002 <EOR>\n");
    struct Case {
        const char* what;
        std::string path;
        Language language;
        const char* line;
    };
    const Case cases[] = {
        {"an own-format log", MakeLog("log.lgd", counted), Language::English,
         "3 QSOs   Points 2 x Multipliers 4 = Score 8   Warnings 1"},
        {"an own-format log", MakeLog("log.lgd", counted), Language::Japanese,
         "QSO 3   得点 2 x マルチ 4 = 総得点 8   警告 1"},
        {"a foreign log with an unknown entity", dir_ / "log.adi", Language::English,
         "2 QSOs   Points 2 x Multipliers 3 = Score 6   Warnings 1   Unknown DXCC entities 1   Texts read as CP932"},
        {"a foreign log with an unknown entity", dir_ / "log.adi", Language::Japanese,
         "QSO 2   得点 2 x マルチ 3 = 総得点 6   警告 1   未確定の DXCC 1   文字コード CP932"},
        {"a log of which nothing counts", MakeLog("other.lgd", {Qso(8, 10, 12, 0, "JA1ABC").Year(8)}),
         Language::English, "0 QSOs   Points 0 x Multipliers 0 = Score 0   Warnings 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.path);
        EXPECT_EQ(ScoreLineUtf8(run_, c.language), c.line);
    }
}
