// SPDX-License-Identifier: GPL-3.0-or-later
// Multiplier correction, re-totalising, warning-line navigation and the
// grid's texts.
#include "logstore/QSOREC.h"
#include "contest/TotalizerFixture.h"

#include "support/Portable.h"
#include "util/Texts.h"

#include <cstring>

namespace {

std::vector<QSOREC> CorrectionLog()
{
    return {
        Qso(8, 10, 12, 0, "K1ABC").Band(8),  Qso(8, 10, 13, 0, "JA1XYZ"),
        Qso(8, 11, 12, 0, "K1ABC").Band(11), Qso(7, 20, 12, 0, "K1ABC").Mode(2), // outside the contest, same call
        Qso(8, 12, 12, 0, "ZZ1ZZ"),                                              // entity unknown
    };
}

// Runs the dialog's OK with the texts typed in, on grid row `row`; what the
// correction says goes to `shown`.
CTotalizer::Correction Correct(CTotalizer& run, ShownMessages& shown, int32_t row, const char* multi, const char* cont)
{
    QSOREC before;
    if (!run.ReadForEdit(row - 1, before)) {
        ADD_FAILURE() << "no grid row " << row;
        return CTotalizer::Correction::Failed;
    }
    QSOREC edited = before;
    CTotalizer::StoreEditTexts(edited, multi, cont);
    CTotalizer::CorrectionResult result = run.WriteCorrection(before, edited);
    shown.Add(result.messages);
    return result.outcome;
}

TEST_F(TotalizerTest, CorrectionReachesEveryQsoOfTheCallAndSurvivesReloads)
{
    const std::string log = MakeLog("corr.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    ASSERT_STREQ(Work(0).call, "K1ABC");
    ASSERT_STREQ(Work(0).opt1, "W");
    shown_.Clear();

    EXPECT_EQ(Correct(run_, shown_, 1, "kh6 ", "oc"), CTotalizer::Correction::Written);
    EXPECT_TRUE(run_.CanRetotalize());
    EXPECT_TRUE(shown_.Empty());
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
    EXPECT_EQ(run_.Totals().DxEntities.GetCount("W"), 2);

    EXPECT_TRUE(Retotalize().Ran());
    EXPECT_FALSE(run_.CanRetotalize());
    EXPECT_EQ(run_.Totals().DxEntities.GetCount("W"), 0);
    EXPECT_EQ(run_.Totals().DxEntities.GetCount("KH6"), 2);
    EXPECT_FALSE(Retotalize().Ran()) << "nothing to re-totalise";

    // A later session loading the same log keeps the correction.
    RecordingView otherView;
    CTotalizer other(otherView, settings_);
    CloseWorkLog();
    ASSERT_TRUE(other.Load(log).Ran());
    QSOREC r{};
    other.ReadQso(0, r);
    EXPECT_STREQ(r.opt1, "KH6");
    EXPECT_STREQ(r.opt2, "OC");
    MessageList closing;
    EXPECT_TRUE(other.CloseWorkLog(closing));
    EXPECT_TRUE(closing.empty());
}

TEST_F(TotalizerTest, UnchangedCorrectionWritesNothing)
{
    const std::string log = MakeLog("same.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    const std::string before = ReadFile(log);
    EXPECT_EQ(Correct(run_, shown_, 1, "W  ", "NA\t"), CTotalizer::Correction::Unchanged);
    EXPECT_FALSE(run_.CanRetotalize());
    EXPECT_EQ(ReadFile(log), before);
    EXPECT_FALSE(HasEditMark(Work(0).opt1));
}

TEST_F(TotalizerTest, CorrectionOfReadOnlyLogChangesNothing)
{
    const std::string log = MakeLog("ro.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    const std::string before = ReadFile(log);
    chmod(log.c_str(), 0444);
    shown_.Clear();
    EXPECT_EQ(Correct(run_, shown_, 1, "VE", "NA"), CTotalizer::Correction::Failed);
    chmod(log.c_str(), 0644);
    ASSERT_EQ(shown_.Count(), 1u);
    EXPECT_NE(shown_[0].text.find("read-only"), std::string::npos) << shown_[0].text;
    EXPECT_FALSE(run_.CanRetotalize());
    EXPECT_STREQ(Work(0).opt1, "W");
    EXPECT_EQ(ReadFile(log), before);
}

// The run itself marks a duplicate, an invalid received exchange and a
// picture without a face, and marks them again on every run: a correction
// of such a QSO is refused with the reason and writes nothing, and a
// correction of another QSO of the same call leaves the mark where it is.
TEST_F(TotalizerTest, CorrectionOfAQsoTheRunMarkedIsRefused)
{
    const std::vector<QSOREC> qsos = {
        Qso(8, 10, 12, 0, "JA1ABC"),            // counts
        Qso(8, 10, 13, 0, "JA1ABC"),            // the same UTC day: *DUP*
        Qso(8, 10, 14, 0, "JA2ABC").My("5"),    // *INV*
        Qso(8, 10, 15, 0, "JA3ABC").Rem("NOF"), // *NOF*
    };
    const std::string log = MakeLog("marked.lgd", qsos);
    ASSERT_EQ(Load(log), 1);
    auto workLog = [this] {
        std::vector<QSOREC> records;
        for (int n = 0; n < run_.QsoCount(); ++n)
            records.push_back(Work(n));
        return records;
    };
    struct Case {
        const char* mark;
        const char* call;
        TextId reason;
    };
    const Case cases[] = {
        {"*DUP*", "JA1ABC", TextId::RunMarkDup},
        {"*INV*", "JA2ABC", TextId::RunMarkInv},
        {"*NOF*", "JA3ABC", TextId::RunMarkNof},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(CTotalizer::RunDecidedReason(c.mark), c.reason);
        int32_t row = -1;
        QSOREC before{};
        for (int32_t n = 0; n < run_.QsoCount() && row < 0; ++n)
            if (run_.ReadForEdit(n, before) && std::strcmp(before.opt1, c.mark) == 0)
                row = n;
        ASSERT_GE(row, 0) << "no QSO marked by the run";
        EXPECT_STREQ(before.call, c.call);

        const std::string loadedBefore = ReadFile(log);
        const std::vector<QSOREC> workBefore = workLog();
        QSOREC edited = before;
        CTotalizer::StoreEditTexts(edited, "JA1", "AS");
        const CTotalizer::CorrectionResult result = run_.WriteCorrection(before, edited);
        EXPECT_EQ(result.outcome, CTotalizer::Correction::RunDecided);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(result.messages[0].text, c.reason);
        for (bool english : {true, false}) {
            const std::string text = Shown(result.messages[0], english).utf8;
            EXPECT_EQ(text, TextUtf8(c.reason, english));
            EXPECT_EQ(text.rfind(std::string(c.mark) + ": ", 0), 0u) << text;
        }
        EXPECT_FALSE(run_.CanRetotalize()) << "nothing changed to re-totalise";
        EXPECT_TRUE(ReadFile(log) == loadedBefore) << "the loaded log was written";
        const std::vector<QSOREC> workAfter = workLog();
        ASSERT_EQ(workAfter.size(), workBefore.size());
        for (size_t n = 0; n < workAfter.size(); ++n)
            EXPECT_EQ(std::memcmp(&workAfter[n], &workBefore[n], sizeof(QSOREC)), 0) << "working log QSO " << n;
    }
    for (const char* text : {"", "JA1", "*DUP", "DUP", "*dup*", "*NOF*X", "*INV"})
        EXPECT_FALSE(CTotalizer::RunDecidedReason(text).has_value()) << text;

    // The first QSO of JA1ABC counts: its correction reaches the loaded log,
    // while its duplicate in the working log keeps the mark the run gave it.
    shown_.Clear();
    EXPECT_EQ(Correct(run_, shown_, 1, "KX", "NA"), CTotalizer::Correction::Written);
    ASSERT_EQ(shown_.Count(), 1u);
    EXPECT_EQ(shown_[0].utf8.rfind("JA1ABC is a Japanese call", 0), 0u) << shown_[0].utf8;
    EXPECT_STREQ(Work(0).opt1, "KX");
    EXPECT_STREQ(Work(1).call, "JA1ABC");
    EXPECT_STREQ(Work(1).opt1, "*DUP*");
    const std::vector<QSOREC> loaded = ReadAll(log);
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_STREQ(loaded[0].opt1, "KX");
}

TEST_F(TotalizerTest, EightCharacterCorrectionIsStoredWithoutMark)
{
    const std::string log = MakeLog("eight.lgd", CorrectionLog());
    ASSERT_EQ(Load(log), 1);
    EXPECT_EQ(Correct(run_, shown_, 4, "abcdefghij", "continent"), CTotalizer::Correction::Written);
    QSOREC r = Work(3);
    EXPECT_STREQ(r.opt1, "ABCDEFGH");
    EXPECT_STREQ(r.opt2, "CONTINEN");
    EXPECT_FALSE(HasEditMark(r.opt1));
    // The mark byte of opt1 would be the first byte of opt2: untouched.
    EXPECT_EQ(r.opt2[0], 'C');
    // Unmarked, it counts until the entity list knows better; here the
    // list knows nothing of ZZ1ZZ, so it stays.
    EXPECT_TRUE(Retotalize().Ran());
    EXPECT_STREQ(Work(3).opt1, "ABCDEFGH");
    EXPECT_EQ(run_.Totals().UnknownCount, 0u);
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
    // The status text has no line before its first warning line.
    EXPECT_EQ(run_.StatusLineRecord(0), -1) << "no run yet";
    ASSERT_EQ(Load(MakeLog("nav.lgd", CorrectionLog())), 1);
    const std::string& status = view_.Status;
    EXPECT_EQ(run_.StatusText(), status);
    ASSERT_EQ(status.substr(0, 5), "4    ") << status; // ZZ1ZZ, QSO 4 in UTC order
    ASSERT_EQ(status.find("\nWarning\t"), status.find('\n')) << "line 1 sums the warnings up";

    struct Case {
        int32_t line;
        int32_t record;
    };
    const Case cases[] = {
        {0, 3},               // the warning line of QSO 4
        {1, -1},              // "Warning\t..."
        {2, -1},              // empty line
        {-1, -1}, {1000, -1}, // past the end: the last line, "Output\t..."
    };
    for (const Case& c : cases)
        EXPECT_EQ(run_.StatusLineRecord(c.line), c.record) << "line " << c.line;
}

TEST_F(TotalizerTest, QsoRowTextsShowTheWorkingLog)
{
    QsoRowText texts;
    EXPECT_FALSE(run_.QsoRowTexts(0, texts)) << "no log loaded";
    Qso q(8, 5, 21, 34, "JA1ABC"); // 12:34 UTC on 5 August 2005
    q.Year(5).Band(12);
    settings_.Entrant.Year = 2005;
    ASSERT_EQ(Load(MakeLog("grid.lgd", {q, Qso(8, 6, 12, 0, "JA2ABC").Year(5), Qso(8, 7, 12, 0, "JA3ABC").Year(5)})),
              1);
    EXPECT_EQ(view_.QsoCount, 3);
    ASSERT_TRUE(run_.QsoRowTexts(0, texts));
    const QsoRowText expected = {"", "05/08/05", "1234", "144", "JA1ABC", "595001", "595001", "JA1", "2"};
    EXPECT_EQ(texts, expected);
    ASSERT_TRUE(run_.QsoRowTexts(2, texts));
    EXPECT_EQ(texts[QsoColumn::Call], "JA3ABC");
    EXPECT_FALSE(run_.QsoRowTexts(3, texts)) << "beyond the last QSO";
    EXPECT_FALSE(run_.QsoRowTexts(-1, texts));
}

} // namespace
