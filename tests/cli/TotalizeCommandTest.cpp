// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli totalize, correct and classify, end to end on the bundled
// sample log in a scratch program folder.
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
        return Cli("correct --folder '" + dir_.Path() + "' --year 2026 --call JA1ZZZ --lang en '" + log_ + "' " + args);
    }

    TempDir dir_;
    std::string log_;
};

TEST_F(CliTest, TotalizePrintsStatusAndDocuments)
{
    CliRun run = Totalize("--date 2026-09-02");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "velkora-cli: " + log_ +
                           ": 33 records: 3 not SSTV, 1 below 3.5 MHz, 3 outside August 2026 (UTC), 26 taken\n");
    // The status text, then each document once, one a line.
    EXPECT_EQ(run.out.find("Output"), std::string::npos) << run.out;
    const std::string expectedTail = "Total\t30 x 28 = 840\n" + dir_.Path() + "JA1ZZZ.ana\n" + dir_.Path() +
                                     "JA1ZZZ.txt\n" + dir_.Path() + "JA1ZZZ.sum\n";
    ASSERT_GE(run.out.size(), expectedTail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - expectedTail.size()), expectedTail) << run.out;
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    EXPECT_NE(ReadFile(dir_ / "JA1ZZZ.sum").find("2026.09.02"), std::string::npos);
    EXPECT_NE(ReadFile(dir_ / "JA1ZZZ.ana").find("Analysis of 2026 KIRPA SSTV CONTEST"), std::string::npos);
    // Options stand for this run only.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "VELKORA.ini"));
    // As at the program's end, the working log is gone.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "KIRPA.$$$"));

    // The year decides which QSOs count. Nothing counted is a failure, and
    // the user learns which year the log is of.
    run = Cli("totalize --folder '" + dir_.Path() + "' --year 2025 --call JA1ZZZ --lang ja '" + log_ + "'");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("Total\t0 x 0 = 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("29 outside August 2025 (UTC), 0 taken\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no QSO counted"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("August 2026"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": use --year 2026\n"), std::string::npos) << run.err;
}

// A log that is not there, or a folder, is told at once (opening a missing
// log would first wait a second for it).
TEST_F(CliTest, MissingLogOrFolderIsToldAtOnce)
{
    struct Case {
        std::string command;
        const char* err;
    };
    const std::string folder = "--folder '" + dir_.Path() + "' --call JA1ZZZ ";
    const Case cases[] = {
        {"totalize " + folder + "'" + (dir_ / "missing.lgd") + "'", "missing.lgd' not found"},
        {"totalize " + folder + "'" + (dir_ / "missing.adi") + "'", "missing.adi' not found"},
        {"totalize " + folder + "'" + dir_.Path() + "'", "is a folder"},
        {"correct " + folder + "'" + (dir_ / "missing.lgd") + "' W1AW K", "missing.lgd' not found"},
        {"convert '" + (dir_ / "missing.adif") + "' '" + (dir_ / "out.lgd") + "'", "missing.adif' not found"},
        {"dump '" + (dir_ / "missing.lgd") + "'", "missing.lgd' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto start = std::chrono::steady_clock::now();
        CliRun run = Cli(c.command);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_LT(elapsed, std::chrono::milliseconds(900));
    }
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

// A bad value is named with what was expected, before the usage.
TEST_F(CliTest, BadOptionValuesAreNamed)
{
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        {"totalize --lang jp LOG", "velkora-cli: --lang jp: expected en or ja\n"},
        {"totalize --year 25 LOG", "velkora-cli: --year 25: expected the contest year in four digits"},
        {"totalize --date 2025-13-40 LOG", "velkora-cli: --date 2025-13-40: expected a date YYYY-MM-DD"},
        {"correct --year 2k25 LOG CALL MULTI", "velkora-cli: --year 2k25: expected"},
        {"setup --section X", "velkora-cli: --section X: expected J (Japan) or S (overseas)\n"},
        {"setup --tshirt XL", "velkora-cli: --tshirt XL: expected S, M, L or LL\n"},
        {"setup --sex f", "velkora-cli: --sex f: expected om or yl\n"},
        {"setup --first maybe", "velkora-cli: --first maybe: expected yes or no\n"},
        {"setup --lang fr", "velkora-cli: --lang fr: expected en or ja\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CliRun run = Cli(std::string(c.args) + " --folder '" + dir_.Path() + "'");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: velkora-cli"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "VELKORA.ini"));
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
        if (std::string(record.call) != "W6GHI")
            continue;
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
    CliRun run = Cli("classify --folder '" + dir_.Path() + "' JA1ABC 7K4XYZ JA1ABC/2 DL1AA KH6ABC g5o ja1abc/p");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "JA1ABC\tJA1\tAS\n7K4XYZ\tJA1\tAS\nJA1ABC/2\tJA2\tAS\nDL1AA\tDL\tEU\nKH6ABC\tKH6\tOC\n"
                       "G5O\tG\tEU\nJA1ABC/P\tJA1\tAS\n");

    run = Cli("classify --folder '" + dir_.Path() + "'", "VK2AB\r\n  ja3xyz \n\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "VK2AB\tVK\tOC\nJA3XYZ\tJA3\tAS\n");
}

// A folder of the user's own without ARRL.DX uses the list beside the
// program and says so; DX QSOs keep their entities.
TEST_F(CliTest, FolderWithoutDxccListUsesTheProgramsList)
{
    std::filesystem::remove(dir_ / "ARRL.DX");
    CliRun run = Cli("classify --folder '" + dir_.Path() + "' DL1AA JA1ABC");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "DL1AA\tDL\tEU\nJA1ABC\tJA1\tAS\n");
    EXPECT_EQ(run.err, "velkora-cli: no ARRL.DX in " + dir_.Path() + ": using " + VELKORA_BIN_DIR + "/ARRL.DX\n");

    run = Totalize();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Total\t30 x 28 = 840"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("using " + std::string(VELKORA_BIN_DIR) + "/ARRL.DX"), std::string::npos) << run.err;
}

// No list anywhere: the program's warning, and no command goes on to give
// DX QSOs no entity.
TEST_F(CliTest, NoDxccListAnywhereFails)
{
    std::filesystem::remove(dir_ / "ARRL.DX");
    std::filesystem::create_directory(dir_ / "bin");
    std::filesystem::copy_file(std::string(VELKORA_BIN_DIR) + "/velkora-cli", dir_ / "bin/velkora-cli");
    for (const std::string& args :
         {"classify --folder '" + dir_.Path() + "' DL1AA",
          "totalize --folder '" + dir_.Path() + "' --year 2026 --call JA1ZZZ '" + log_ + "'"}) {
        SCOPED_TRACE(args);
        const CliRun run = RunProgram(dir_ / "bin/velkora-cli", dir_, args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("'ARRL.DX' was not found."), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "JA1ZZZ.txt"));
}

// setup shows the settings and sets any of them in VELKORA.ini, which the
// next run reads.
TEST_F(CliTest, SetupWritesTheSettingsFile)
{
    CliRun run = Cli("setup --folder '" + dir_.Path() +
                     "' --call ja1zzz/1 --name '山田 太郎' --zip 100-0001 "
                     "--address 'Chiyoda, Tokyo' --mail ja1zzz@example.org --license 1AN --power 50W "
                     "--section s --first yes --sex YL --tshirt ll --lang ja");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "settings in " + dir_.Path() +
                           "VELKORA.ini\n"
                           "  call      JA1ZZZ/1\n  name      山田 太郎\n  zip       100-0001\n"
                           "  address   Chiyoda, Tokyo\n  mail      ja1zzz@example.org\n  license   1AN\n"
                           "  power     50W\n  section   S\n  first     yes\n  sex       yl\n  tshirt    LL\n"
                           "  lang      ja\n");
    const std::string ini = ReadFile(dir_ / "VELKORA.ini");
    for (const char* line :
         {"[Language]\r\nEnglish=0\r\n", "[Define]\r\nCall=JA1ZZZ/1\r\n", "Name=\x8e\x52\x93\x63 \x91\xbe\x98\x59\r\n",
          "Adr=Chiyoda, Tokyo\r\n", "Power=50W\r\n", "Sexual=1\r\n", "TSize=3\r\n", "Category=1\r\n", "First=1\r\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;

    // One setting changes; the others stay as they are.
    run = Cli("setup --folder '" + dir_.Path() + "' --first no");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("  call      JA1ZZZ/1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  first     no\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  tshirt    LL\n"), std::string::npos) << run.out;

    // The call set here names the documents of the next run.
    run = Cli("totalize --folder '" + dir_.Path() + "' --year 2026 '" + log_ + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "JA1ZZZ.sum"));
}

} // namespace
