// SPDX-License-Identifier: GPL-3.0-or-later
// Hand corrections of a foreign log: kept apart from its conversion and
// written into every later one, so that the logger saving the log again
// (or another log loaded in between) loses none of them.
#include "contest/HandCorrections.h"
#include "contest/TotalizerFixture.h"

#include "logstore/QSOREC.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cstring>

namespace {

// One ADIF record of an August 2009 SSTV QSO on 20 m with valid exchanges.
std::string AdifQso(const std::string& call, int day, int serial)
{
    const std::string s = std::to_string(serial);
    return "<call:" + std::to_string(call.size()) + ">" + call + " <band:3>20m <mode:4>SSTV <qso_date:8>200908" +
           (day < 10 ? "0" : "") + std::to_string(day) + " <time_on:4>1200 <rst_sent:3>595 <stx:" +
           std::to_string(s.size()) + ">" + s + " <rst_rcvd:3>595 <srx:1>5 <eor>\n";
}

const std::string kHeader = "made by a test <EOH>\n";
const std::string kMonthLog = kHeader + AdifQso("W1AW", 5, 1) + AdifQso("JA1ABC", 5, 2) + AdifQso("W1AW", 6, 3);
// The logger saved the log again with one more QSO.
const std::string kGrownLog = kMonthLog + AdifQso("K2ABC", 7, 4);

// Corrects the first QSO of `call` as the dialog's OK does.
CTotalizer::Correction CorrectFirst(CTotalizer& run, ShownMessages& shown, const char* call, const char* multi,
                                    const char* cont)
{
    QSOREC before{};
    for (int32_t n = 0; n < run.QsoCount(); ++n) {
        if (!run.ReadForEdit(n, before) || std::strcmp(TrimRight(before.call), call) != 0)
            continue;
        QSOREC edited = before;
        CTotalizer::StoreEditTexts(edited, multi, cont);
        CTotalizer::CorrectionResult result = run.WriteCorrection(before, edited);
        shown.Add(result.messages);
        return result.outcome;
    }
    ADD_FAILURE() << "no QSO of " << call;
    return CTotalizer::Correction::Failed;
}

std::string MultiOf(CTotalizer& run, const char* call)
{
    QSOREC r{};
    for (int32_t n = 0; n < run.QsoCount(); ++n)
        if (run.ReadQso(n, r) && std::strcmp(TrimRight(r.call), call) == 0)
            return std::string(r.opt1) + " " + r.opt2;
    return "(none)";
}

class HandCorrectionsTest : public TotalizerTest {
protected:
    void SetUp() override
    {
        TotalizerTest::SetUp();
        settings_.Dxcc->Load((dir_ / "ARRL.DX").c_str());
    }
    std::string Documents()
    {
        return ReadFile(dir_ / "JA1ZZZ.txt") + ReadFile(dir_ / "JA1ZZZ.sum") + ReadFile(dir_ / "JA1ZZZ.ana");
    }
    std::string Said() const
    {
        std::string said;
        for (const ShownMessage& m : shown_.All())
            said += m.utf8 + "\n";
        return said;
    }
};

TEST_F(HandCorrectionsTest, CorrectionSurvivesTheLoggersNextSaveAndEqualsOneMadeByHand)
{
    // By hand: the grown log loaded and corrected, then re-totalised.
    const std::string grown = dir_ / "grown.adi";
    WriteFile(grown, kGrownLog);
    ASSERT_TRUE(Load(grown));
    ASSERT_EQ(CorrectFirst(run_, shown_, "W1AW", "KH6", "OC"), CTotalizer::Correction::Written);
    ASSERT_TRUE(Retotalize().Ran());
    const std::string byHand = Documents();
    ASSERT_NE(byHand.find("KH6"), std::string::npos);

    // Kept: the month's log corrected, the logger appends a QSO, the log is
    // converted afresh.
    const std::string month = dir_ / "month.adi";
    WriteFile(month, kMonthLog);
    ASSERT_TRUE(Load(month));
    EXPECT_EQ(MultiOf(run_, "W1AW"), "W NA");
    shown_.Clear();
    ASSERT_EQ(CorrectFirst(run_, shown_, "W1AW", "kh6", "oc"), CTotalizer::Correction::Written);
    EXPECT_NE(Said().find("The correction of W1AW is kept in"), std::string::npos) << Said();
    WriteFile(month, kGrownLog);
    ASSERT_TRUE(Load(month));
    EXPECT_EQ(MultiOf(run_, "W1AW"), "KH6 OC");
    EXPECT_EQ(run_.Report().taken, 4) << "the QSO added counts";
    EXPECT_EQ(run_.Report().correctionsApplied, 1);
    EXPECT_NE(run_.Report().Text(2009).find("; 1 hand correction applied"), std::string::npos);
    EXPECT_EQ(Documents(), byHand);
    // Both QSOs of the call, in the converted log too, carry the mark.
    int marked = 0;
    for (const QSOREC& r : ReadAll(dir_ / "VELKORA.LGD"))
        if (std::strcmp(r.call, "W1AW") == 0 && std::strcmp(r.opt1, "KH6") == 0 && HasEditMark(r.opt1))
            ++marked;
    EXPECT_EQ(marked, 2);
}

TEST_F(HandCorrectionsTest, EachForeignLogKeepsItsOwnAndACallThatLeftTheLogIsKept)
{
    const std::string first = dir_ / "first.adi";
    const std::string second = dir_ / "second.adi";
    WriteFile(first, kMonthLog);
    WriteFile(second, kMonthLog);
    ASSERT_TRUE(Load(first));
    ASSERT_EQ(CorrectFirst(run_, shown_, "W1AW", "KH6", "OC"), CTotalizer::Correction::Written);
    ASSERT_TRUE(Load(second));
    EXPECT_EQ(MultiOf(run_, "W1AW"), "W NA") << "another log is not corrected by the first's";
    ASSERT_EQ(CorrectFirst(run_, shown_, "W1AW", "VK", "OC"), CTotalizer::Correction::Written);
    ASSERT_TRUE(Load(first));
    EXPECT_EQ(MultiOf(run_, "W1AW"), "KH6 OC");
    ASSERT_TRUE(Load(second));
    EXPECT_EQ(MultiOf(run_, "W1AW"), "VK OC");

    // W1AW deleted from the first log: its correction stays for later.
    WriteFile(first, kHeader + AdifQso("JA1ABC", 5, 2) + AdifQso("K2ABC", 7, 4));
    ASSERT_TRUE(Load(first));
    EXPECT_EQ(run_.Report().correctionsApplied, 0);
    ASSERT_EQ(run_.Report().correctionsMissing, std::vector<std::string>{"W1AW"});
    EXPECT_NE(run_.Report().Text(2009).find("hand corrections kept for calls no longer in the log: W1AW"),
              std::string::npos);
    HandCorrections file(dir_ / kCorrectionsFile);
    MessageList messages;
    ASSERT_TRUE(file.Read(messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(file.All().size(), 2u);
    ASSERT_NE(file.Find(FullPathOf(first.c_str()), "W1AW"), nullptr);
}

TEST_F(HandCorrectionsTest, JapaneseCallAndOwnLogAreNotKeptApart)
{
    const std::string month = dir_ / "month.adi";
    WriteFile(month, kMonthLog);
    ASSERT_TRUE(Load(month));
    shown_.Clear();
    EXPECT_EQ(CorrectFirst(run_, shown_, "JA1ABC", "3", "AS"), CTotalizer::Correction::Written);
    EXPECT_NE(Said().find("JA1ABC is a Japanese call"), std::string::npos) << Said();
    EXPECT_FALSE(std::filesystem::exists(dir_ / kCorrectionsFile));

    // An own log holds its corrections in its records: no file beside.
    const std::string own = MakeLog("own.lgd", {Qso(8, 10, 12, 0, "K1ABC")});
    ASSERT_TRUE(Load(own));
    EXPECT_EQ(CorrectFirst(run_, shown_, "K1ABC", "KH6", "OC"), CTotalizer::Correction::Written);
    EXPECT_FALSE(std::filesystem::exists(dir_ / kCorrectionsFile));
    EXPECT_TRUE(run_.ForeignLog().empty());
}

TEST(HandCorrectionsFile, LinesAreReadWhenWholeAndTheOthersAreNamedAndKept)
{
    struct Case {
        const char* line;
        bool read;
    };
    const Case cases[] = {
        {"/l/a.adi\tW1AW\tKH6\tOC\t2026-08-17 20:51Z", true},
        {"C:\\logs\\my log.adi\tW1AW/P\t\t\t2026-08-17 20:51Z", true}, // blanks in a path, empty texts
        {"/l/a.adi\tW1AW\tKH6\tOC\t2026-08-17 20:5", false},          // cut short in the date
        {"/l/a.adi\tW1AW\tKH6\tOC", false},
        {"/l/a.adi\tW1AW\tKH6\tOC\t2026-08-17 20:51Z\textra", false},
        {"/l/a.adi\tW1 AW\tKH6\tOC\t2026-08-17 20:51Z", false},
        {"/l/a.adi\tW1AW\tTOOLONGXX\tOC\t2026-08-17 20:51Z", false},
        {"\tW1AW\tKH6\tOC\t2026-08-17 20:51Z", false},
        {"/l/a.adi\tW1AW\tKH6\tOC\t17.08.2026 20:51", false},
    };
    for (const Case& c : cases) {
        HandCorrection read;
        EXPECT_EQ(HandCorrections::Parse(c.line, read), c.read) << c.line;
    }

    TempDir dir;
    const std::string path = dir / "VELKORA.COR";
    // Edited by hand (LF line ends, a stray line) and cut short at the end.
    WriteFile(path, "; mine\n/l/a.adi\tW1AW\tKH6\tOC\t2026-08-17 20:51Z\nmy note\n/l/a.adi\tK2ABC\tVK\tO");
    HandCorrections file(path);
    MessageList messages;
    ASSERT_TRUE(file.Read(messages));
    ASSERT_EQ(messages.size(), 2u);
    ShownMessages shown(true);
    shown.Add(messages);
    EXPECT_NE(shown[0].utf8.find("Line 3 of"), std::string::npos) << shown[0].utf8;
    EXPECT_NE(shown[1].utf8.find("Line 4 of"), std::string::npos) << shown[1].utf8;
    ASSERT_EQ(file.All().size(), 1u);

    // Written again: the user's lines stay, the new correction is added.
    file.Set({"/l/b.adi", "DL1ABC", "DL", "EU", "2026-08-18 10:00Z"});
    ASSERT_TRUE(file.Write(messages));
    EXPECT_EQ(ReadFile(path), "; mine\r\n/l/a.adi\tW1AW\tKH6\tOC\t2026-08-17 20:51Z\r\nmy note\r\n"
                              "/l/a.adi\tK2ABC\tVK\tO\r\n/l/b.adi\tDL1ABC\tDL\tEU\t2026-08-18 10:00Z\r\n");

    // What an export carries comes back through Merge, replacing alike.
    HandCorrections other(dir / "other.cor");
    other.Set({"/l/a.adi", "W1AW", "W", "NA", "2026-08-01 00:00Z"});
    EXPECT_EQ(other.Merge(file.Lines() + "not a correction\r\n"), 2);
    ASSERT_EQ(other.All().size(), 2u);
    EXPECT_EQ(other.Find("/l/a.adi", "W1AW")->multi, "KH6");
}

} // namespace
