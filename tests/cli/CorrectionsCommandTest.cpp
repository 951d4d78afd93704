// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli correct and corrections on a foreign log: the correction
// outlives the logger's next save, can be listed and taken back.
#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Builds one ADIF record for `call` dated August `day` 2026, with `serial` as STX; for example
// Adif("W1AW", 5, 1) gives "<CALL:4>W1AW <QSO_DATE:8>20260805 ... <STX:3>001 ...".
std::string Adif(const std::string& call, int day, int serial)
{
    char fields[160];
    std::snprintf(fields, sizeof fields,
                  " <QSO_DATE:8>202608%02d <TIME_ON:4>1200 <MODE:4>SSTV <BAND:3>20m <RST_SENT:3>595 <STX:3>%03d"
                  " <RST_RCVD:3>595 <SRX:3>001 <EOR>\n",
                  day, serial);
    return "<CALL:" + std::to_string(call.size()) + ">" + call + fields;
}

// The log sheet's line of `call`; empty when there is none.
std::string SheetLine(const std::string& sheet, const std::string& call)
{
    // The call is looked for with a blank on each side, so a longer call that contains it is not
    // taken.
    const std::size_t at = sheet.find(" " + call + " ");
    if (at == std::string::npos)
        return {};
    // If the match is on the first line, rfind returns npos and adding 1 wraps it to 0, the start
    // of the sheet.
    const std::size_t begin = sheet.rfind('\n', at) + 1;
    // With no newline after the match, find returns npos and substr takes the rest of the sheet.
    return sheet.substr(begin, sheet.find('\n', at) - begin);
}

class CorrectionsCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reference file ARRL.DX is copied into the temporary folder that Run names with
        // --folder.
        ASSERT_TRUE(dir_.Ok());
        std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/ARRL.DX", dir_ / "ARRL.DX");
        log_ = dir_ / "log.adi";
    }
    CliRun Run(const std::string& command, const std::string& more = {})
    {
        // Every command gets the same folder, year, call and language, then the log path, then
        // `more`, so the arguments of correct follow the log.
        return RunCli(dir_, command + " --folder " + Quoted(dir_.Path()) +
                                " --year 2026 --call JA1ZZZ --lang en " + Quoted(log_) + more);
    }
    TempDir dir_;
    std::string log_;
};

} // namespace

TEST_F(CorrectionsCommandTest, CorrectionOutlivesTheNextConversionAndCanBeTakenBack)
{
    WriteFile(log_, "<EOH>\n" + Adif("W1AW", 5, 1) + Adif("JA1ABC", 5, 2));
    ASSERT_EQ(Run("totalize").exitCode, 0);
    const CliRun corrected = Run("correct", " W1AW KH6 OC");
    ASSERT_EQ(corrected.exitCode, 0) << corrected.err;
    EXPECT_NE(corrected.err.find("The correction of W1AW is kept in"), std::string::npos) << corrected.err;

    // The logger saves the log again with one QSO more.
    WriteFile(log_, ReadFile(log_) + Adif("K2ABC", 6, 3));
    const CliRun again = Run("totalize");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.err.find("3 taken; 1 hand correction applied"), std::string::npos) << again.err;
    const std::string sheet = ReadFile(dir_ / "JA1ZZZ.txt");
    EXPECT_NE(SheetLine(sheet, "W1AW").find(" KH6 "), std::string::npos) << sheet;
    EXPECT_NE(SheetLine(sheet, "K2ABC").find(" K "), std::string::npos) << sheet;
    // W1AW, corrected to KH6, and K2ABC, counted as K, make two multipliers.
    EXPECT_NE(again.out.find("DX(2)"), std::string::npos) << "KH6 and K both count: " << again.out;
    const CliRun dump = RunCli(dir_, {"dump", dir_ / "VELKORA.LGD"});
    // In the dump's columns this is opt1 KH6, opt2 OC, empty usr1 and usr2, and both edited marks
    // set.
    EXPECT_NE(dump.out.find("\tKH6\tOC\t\t\t1\t1"), std::string::npos) << dump.out;

    const CliRun listed = RunCli(dir_, {"corrections", "--folder", dir_.Path(), log_});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out.substr(0, 12), "W1AW\tKH6\tOC\t") << listed.out;

    // Removing a call that has no correction fails with 1.
    EXPECT_EQ(RunCli(dir_, {"corrections", "--folder", dir_.Path(), log_, "--remove", "K2ABC"}).exitCode, 1);
    // The lowercase call still removes W1AW's correction, and the list is empty afterwards.
    const CliRun removed = RunCli(dir_, {"corrections", "--folder", dir_.Path(), log_, "--remove", "w1aw"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_EQ(RunCli(dir_, {"corrections", "--folder", dir_.Path(), log_}).out, "");
    ASSERT_EQ(Run("totalize").exitCode, 0);
    // Once the correction is taken back, W1AW is counted as K again.
    EXPECT_NE(SheetLine(ReadFile(dir_ / "JA1ZZZ.txt"), "W1AW").find(" K "), std::string::npos);
}
