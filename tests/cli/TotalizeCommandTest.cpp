// velkora-cli totalize, correct and classify, end to end on the bundled
// sample log in a scratch program folder.
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.Ok());
        std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/ARRL.DX", dir_ / "ARRL.DX");
        std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD", dir_ / "SAMPLE.LGD");
        log_ = dir_ / "SAMPLE.LGD";
    }

    // Runs velkora-cli with the arguments (already quoted where needed).
    CliRun Cli(const std::string& args, const std::string& input = "") { return RunCli(dir_, args, input); }

    CliRun Totalize(const std::string& extra = "")
    {
        return Cli("totalize --folder '" + dir_.Path() + "' --year 2026 --call ja1zzz --lang en " + extra + " '" +
                   log_ + "'");
    }

    // velkora-cli correct on the sample log with the run's settings given.
    CliRun Correct(const std::string& args)
    {
        return Cli("correct --folder '" + dir_.Path() + "' --year 2026 --call JA1ZZZ --lang en '" + log_ + "' " +
                   args);
    }

    TempDir dir_;
    std::string log_;
};

TEST_F(CliTest, TotalizePrintsStatusAndDocuments)
{
    CliRun run = Totalize("--date 2026-09-02");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string expectedTail = "Total\t30 x 28 = 840\nOutput\t" + dir_.Path() + "JA1ZZZ.txt   " + dir_.Path() +
                                     "JA1ZZZ.sum\n" + dir_.Path() + "JA1ZZZ.ana\n" + dir_.Path() + "JA1ZZZ.txt\n" +
                                     dir_.Path() + "JA1ZZZ.sum\n";
    ASSERT_GE(run.out.size(), expectedTail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - expectedTail.size()), expectedTail) << run.out;
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    EXPECT_NE(ReadFile(dir_ / "JA1ZZZ.sum").find("2026.09.02"), std::string::npos);
    EXPECT_NE(ReadFile(dir_ / "JA1ZZZ.ana").find("Analysis of 2026 KIRPA SSTV CONTEST"), std::string::npos);
    // Options stand for this run only.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "VELKORA.ini"));
    // As at the program's end, the working log is gone.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "KIRPA.$$$"));

    // The year decides which QSOs count.
    run = Cli("totalize --folder '" + dir_.Path() + "' --year 2025 --call JA1ZZZ --lang ja '" + log_ + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Total\t0 x 0 = 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("no contest QSO (SSTV, 3.5 MHz and up, August 2025 UTC)"), std::string::npos) << run.err;
}

TEST_F(CliTest, TotalizeFailures)
{
    CliRun run = Cli("totalize --folder '" + dir_.Path() + "' --call JA1ZZZ '" + (dir_ / "missing.lgd") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("missing.lgd"), std::string::npos) << run.err;

    // A directory in the way of the summary sheet: told, the rest written.
    std::filesystem::create_directory(dir_ / "JA1ZZZ.sum");
    run = Totalize();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("JA1ZZZ.sum"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Total\t30 x 28 = 840"), std::string::npos);
    EXPECT_FALSE(ReadFile(dir_ / "JA1ZZZ.txt").empty());
    EXPECT_FALSE(ReadFile(dir_ / "JA1ZZZ.ana").empty());

    // No such folder: the working log cannot be made.
    run = Cli("totalize --folder '" + (dir_ / "nowhere/") + "' --call JA1ZZZ '" + log_ + "'");
    EXPECT_EQ(run.exitCode, 1);
}

TEST_F(CliTest, NoLogIsLoadedWithoutACallSign)
{
    // Nothing sets a call: neither an option nor the settings file.
    for (const std::string& command : {std::string("totalize --folder '") + dir_.Path() + "' '" + log_ + "'",
                                       std::string("correct --folder '") + dir_.Path() + "' '" + log_ + "' W6GHI W"}) {
        CliRun run = Cli(command);
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_NE(run.err.find("no call sign"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / ".txt"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "KIRPA.$$$"));

    // The settings file's call sign is enough.
    WriteFile(dir_ / "VELKORA.ini", "[Define]\r\nCall=JA1ZZZ\r\n");
    CliRun run = Cli("totalize --folder '" + dir_.Path() + "' --year 2026 '" + log_ + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(ReadFile(dir_ / "JA1ZZZ.txt").empty());
}

TEST_F(CliTest, UsageErrors)
{
    const char* const cases[] = {
        "totalize",
        "totalize --lang fr LOG",
        "totalize --year 26 LOG",
        "totalize --date 2026-02-30 LOG",
        "totalize --bogus LOG",
        "totalize A.LGD B.LGD",
        "totalize --folder",
        "correct LOG CALL",
        "correct LOG CALL MULTI CONT EXTRA",
        "correct --year 26 LOG CALL MULTI",
        "correct --call",
        "classify --bogus",
    };
    for (const char* args : cases)
        EXPECT_EQ(Cli(args).exitCode, 2) << args;
}

TEST_F(CliTest, CorrectionRoundTrip)
{
    ASSERT_EQ(Totalize().exitCode, 0);
    CliRun run = Correct("w6ghi kh6 oc");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The printed run is the one after the correction: K is gone, KH6 stays.
    EXPECT_NE(run.out.find("JAs(9) + DX(8) + DAYs(10/17)"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("DX(9)"), std::string::npos) << "the run before the correction is not printed";
    EXPECT_NE(run.out.find(dir_.Path() + "JA1ZZZ.sum\n"), std::string::npos) << "documents named after --call";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "KIRPA.$$$"));

    // The loaded log carries the marked texts; the next load keeps them.
    CLogFile log;
    ASSERT_EQ(log.OpenLog(log_.c_str(), false), 1);
    QSOREC record{};
    bool found = false;
    for (int n = 0; n < log.RecordCount(); ++n) {
        log.ReadRecord(n, record);
        if (std::string(record.call) != "W6GHI") continue;
        found = true;
        EXPECT_STREQ(record.opt1, "KH6");
        EXPECT_EQ(record.opt1[4], 1) << "edit mark";
        EXPECT_STREQ(record.opt2, "OC");
    }
    log.CloseLog();
    EXPECT_TRUE(found);
    ASSERT_EQ(Totalize().exitCode, 0);
    const std::string sheet = ReadFile(dir_ / "JA1ZZZ.txt");
    EXPECT_NE(sheet.find("W6GHI        595005    595101   KH6     1"), std::string::npos) << sheet;

    // The same texts again: nothing is written.
    const std::string before = ReadFile(log_);
    run = Correct("W6GHI KH6");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFile(log_), before);
    EXPECT_EQ(run.err, "velkora-cli: W6GHI already has KH6 OC: nothing written\n");
    EXPECT_NE(run.out.find("JAs(9) + DX(8)"), std::string::npos) << run.out;

    // A call the working log does not hold: the error alone, no run.
    run = Correct("JA1NON JA1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("JA1NON"), std::string::npos);
    EXPECT_EQ(run.out, "");

    // A log that cannot be written: the log store's message alone.
    std::filesystem::permissions(log_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    run = Correct("W6GHI W NA");
    std::filesystem::permissions(log_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(log_), before);
}

TEST_F(CliTest, CorrectionToAnEmptyEntityAsksForAnother)
{
    CliRun run = Correct("VK2GHI ''");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("There are unknown DXCC entities."), std::string::npos) << run.err;
    // The status pane's double click does not exist here: the command does.
    EXPECT_NE(run.err.find("velkora-cli correct"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("DXCC Unknown []"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(dir_.Path() + "JA1ZZZ.ana\n"), std::string::npos) << "no documents opened";
}

TEST_F(CliTest, ClassifyFromArgumentsAndStdin)
{
    CliRun run = Cli("classify --folder '" + dir_.Path() + "' JA1ABC 7K4XYZ JA1ABC/2 DL1AA KH6ABC");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "JA1ABC\tJA1\tAS\n7K4XYZ\tJA1\tAS\nJA1ABC/2\tJA2\tAS\nDL1AA\tDL\tEU\nKH6ABC\tKH6\tOC\n");

    run = Cli("classify --folder '" + dir_.Path() + "'", "VK2AB\r\n  JA3XYZ \n\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "VK2AB\tVK\tOC\nJA3XYZ\tJA3\tAS\n");

    // Without a DXCC list only Japanese calls are known.
    std::filesystem::remove(dir_ / "ARRL.DX");
    run = Cli("classify --folder '" + dir_.Path() + "' DL1AA JA1ABC");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "DL1AA\t\t\nJA1ABC\tJA1\tAS\n");
}

} // namespace
