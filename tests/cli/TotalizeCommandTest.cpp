// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli totalize, correct and classify, end to end on the bundled
// sample log in a scratch program folder.
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "support/CliRunner.h"
#include "util/FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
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

    // The year decides which QSOs count. Nothing counted is a failure that
    // writes nothing: the documents of the run before stay as they were,
    // and the user learns which year the log is of.
    std::map<std::string, std::string> documents;
    for (const char* name : {"JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana"})
        documents[name] = ReadFile(dir_ / name);
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        run = Cli("totalize --folder '" + dir_.Path() + "' --year 2025 --call JA1ZZZ --lang " + lang + " '" + log_ + "'");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.out, "");
        const bool english = std::string(lang) == "en";
        // The load's figures speak the run's language too.
        EXPECT_NE(run.err.find(english ? "29 outside August 2025 (UTC), 0 taken\n"
                                       : "2025 \xe5\xb9\xb4 8 \xe6\x9c\x88 (UTC) \xe4\xbb\xa5\xe5\xa4\x96 29\xe3\x80\x81"), // 2025 年 8 月 (UTC) 以外 29、
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(english ? "No QSO of this log counts for the 2025 contest"
                                       : "\xe3\x81\x93\xe3\x81\xae\xe3\x83\xad\xe3\x82\xb0"), // このログ
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(english ? "August 2026" : "2026\xe5\xb9\xb4" "8\xe6\x9c\x88"), std::string::npos)
            << run.err; // 2026年8月
        EXPECT_NE(run.err.find("velkora-cli: use --year 2026\n"), std::string::npos) << run.err;
        for (const auto& [name, bytes] : documents)
            EXPECT_EQ(ReadFile(dir_ / name), bytes) << name << " was replaced";
    }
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
    // What a start of the program costs by itself (far more under wine).
    const auto started = std::chrono::steady_clock::now();
    Cli("--help");
    const auto startUp = std::chrono::steady_clock::now() - started;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const auto start = std::chrono::steady_clock::now();
        CliRun run = Cli(c.command);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_LT(elapsed - startUp, std::chrono::milliseconds(900));
    }
}

TEST_F(CliTest, TotalizeFailures)
{
    CliRun run = Cli("totalize --folder '" + dir_.Path() + "' --call JA1ZZZ '" + (dir_ / "missing.lgd") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("missing.lgd"), std::string::npos) << run.err;

    // A directory in the way of the summary sheet: told, and the other
    // documents stay those of the run before, none listed as written.
    run = Totalize();
    ASSERT_EQ(run.exitCode, 0);
    const std::string sheet = ReadFile(dir_ / "JA1ZZZ.txt");
    std::filesystem::remove(dir_ / "JA1ZZZ.sum");
    std::filesystem::create_directory(dir_ / "JA1ZZZ.sum");
    run = Cli("totalize --folder '" + dir_.Path() + "' --year 2026 --call JA1ZZZ/1 --lang en '" + log_ + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("JA1ZZZ.sum"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("none of them was replaced"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Total\t30 x 28 = 840"), std::string::npos);
    EXPECT_EQ(run.out.find("JA1ZZZ.txt"), std::string::npos) << "listed as written: " << run.out;
    EXPECT_EQ(ReadFile(dir_ / "JA1ZZZ.txt"), sheet);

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
        // A call taken as setup takes it: whole, or not at all.
        {"totalize --call AAAAAAAAAAAAAAAAA LOG", "velkora-cli: --call AAAAAAAAAAAAAAAAA refused\n"},
        {"correct --call Stra\xc3\x9f" "e LOG CALL MULTI", "velkora-cli: --call Stra\xc3\x9f" "e refused\n"},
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

// A document that cannot be written is told where the run met it, after
// the totals and before the documents' paths, as the terminal shows both
// streams. The load before a correction is superseded by the run after it:
// what it said is said once, by that run.
TEST_F(CliTest, RunMessagesComeWhereTheRunMetThem)
{
    std::filesystem::create_directory(dir_ / "JA1ZZZ.ana");
    const std::string box = "Could not update '" + (dir_ / "JA1ZZZ.ana") + "'";
    const std::string folder = "--folder '" + dir_.Path() + "' --year 2026 --call JA1ZZZ --lang en ";
    for (const std::string& command :
         {"totalize " + folder + "'" + log_ + "'", "correct " + folder + "'" + log_ + "' W6GHI KH6 OC"}) {
        const std::string shown = RunCliMerged(dir_, command);
        const size_t report = shown.find(" taken");
        const size_t total = shown.find("Total\t30 x ");
        const size_t first = shown.find(box);
        const size_t paths = shown.find(dir_.Path() + "JA1ZZZ.txt\n");
        ASSERT_NE(first, std::string::npos) << shown;
        EXPECT_EQ(shown.find(box, first + 1), std::string::npos) << "said once\n" << shown;
        if (command.rfind("totalize", 0) == 0) {
            EXPECT_LT(report, total) << shown;
        }
        EXPECT_LT(total, first) << shown;
        EXPECT_LT(first, paths) << shown;
    }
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

// The file `name` beside the built program, as the program names it.
std::string BesideTheProgram(const std::string& name)
{
#ifdef _WIN32
    // Under wine the Unix root is drive Z:.
    std::string folder = VELKORA_BIN_DIR;
    for (char& c : folder)
        c = c == '/' ? '\\' : c;
    return (folder[0] == '\\' ? "Z:" : "") + folder + "\\" + name;
#else
    return std::string(VELKORA_BIN_DIR) + "/" + name;
#endif
}

// A folder of the user's own without ARRL.DX uses the list beside the
// program and says so; DX QSOs keep their entities.
TEST_F(CliTest, FolderWithoutDxccListUsesTheProgramsList)
{
    std::filesystem::remove(dir_ / "ARRL.DX");
    CliRun run = Cli("classify --folder '" + dir_.Path() + "' DL1AA JA1ABC");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "DL1AA\tDL\tEU\nJA1ABC\tJA1\tAS\n");
    EXPECT_EQ(run.err, "velkora-cli: no ARRL.DX in " + dir_.Path() + ": using " + BesideTheProgram("ARRL.DX") + "\n");

    run = Totalize();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Total\t30 x 28 = 840"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("using " + BesideTheProgram("ARRL.DX")), std::string::npos) << run.err;
}

// No list anywhere: the program's warning, and no command goes on to give
// DX QSOs no entity.
TEST_F(CliTest, NoDxccListAnywhereFails)
{
    std::filesystem::remove(dir_ / "ARRL.DX");
    std::filesystem::create_directory(dir_ / "bin");
    const std::string copy = dir_ / "bin/velkora-cli.exe"; // the ".exe" matters on Windows only
    std::filesystem::copy_file(CliPath(), copy);
    for (const std::string& args :
         {"classify --folder '" + dir_.Path() + "' DL1AA",
          "totalize --folder '" + dir_.Path() + "' --year 2026 --call JA1ZZZ '" + log_ + "'"}) {
        SCOPED_TRACE(args);
        const CliRun run = RunProgram(copy, dir_, args);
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

// ログ フォルダ, サンプル ログ.LGD, プログラム: names the ANSI code page of
// a Windows machine may not hold, in UTF-8.
const std::string kJapaneseFolder = "\xe3\x83\xad\xe3\x82\xb0 \xe3\x83\x95\xe3\x82\xa9\xe3\x83\xab\xe3\x83\x80";
const std::string kJapaneseLog = "\xe3\x82\xb5\xe3\x83\xb3\xe3\x83\x97\xe3\x83\xab \xe3\x83\xad\xe3\x82\xb0.LGD";
const std::string kJapaneseProgramFolder = "\xe3\x83\x97\xe3\x83\xad\xe3\x82\xb0\xe3\x83\xa9\xe3\x83\xa0";

// A log and a program folder with Japanese names give the documents of
// plain ones, byte for byte, in both languages.
TEST_F(CliTest, JapaneseFolderAndLogNamesGiveTheSameDocuments)
{
    const std::string folder = dir_ / (kJapaneseFolder + "/");
    ASSERT_TRUE(std::filesystem::create_directory(FsPath(folder)));
    std::filesystem::copy_file(FsPath(dir_ / "ARRL.DX"), FsPath(folder + "ARRL.DX"));
    const std::string log = folder + kJapaneseLog;
    std::filesystem::copy_file(FsPath(log_), FsPath(log));
    for (const char* lang : {"en", "ja"}) {
        SCOPED_TRACE(lang);
        CliRun plain = RunCli(dir_, {"totalize", "--folder", dir_.Path(), "--year", "2026", "--call", "ja1zzz",
                                     "--lang", lang, "--date", "2026-09-02", log_});
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        CliRun japanese = RunCli(dir_, {"totalize", "--folder", folder, "--year", "2026", "--call", "ja1zzz", "--lang",
                                        lang, "--date", "2026-09-02", log});
        ASSERT_EQ(japanese.exitCode, 0) << japanese.err;
        EXPECT_NE(japanese.out.find(folder + "JA1ZZZ.sum\n"), std::string::npos) << japanese.out;
        for (const char* name : {"JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana"}) {
            const std::string document = ReadFile(folder + name);
            EXPECT_FALSE(document.empty()) << name;
            EXPECT_TRUE(document == ReadFile(dir_ / name)) << name << " differs";
        }
    }
    // A correction goes into the log of that name.
    CliRun run = RunCli(dir_, {"correct", "--folder", folder, "--year", "2026", "--call", "JA1ZZZ", "--lang", "en", log,
                               "W6GHI", "KH6", "OC"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFile(log), ReadFile(log_));
}

// A program folder with a Japanese name takes the settings, the working
// log and the documents, and a run there succeeds only when all went well.
TEST_F(CliTest, ProgramFolderWithAJapaneseName)
{
    const std::string folder = dir_ / (kJapaneseProgramFolder + "/");
    ASSERT_TRUE(std::filesystem::create_directory(FsPath(folder)));
    const std::string exe = folder + "velkora-cli.exe"; // the ".exe" matters on Windows only
    std::filesystem::copy_file(FsPath(CliPath()), FsPath(exe));
    std::filesystem::copy_file(FsPath(dir_ / "ARRL.DX"), FsPath(folder + "ARRL.DX"));
    const auto run = [&](const std::vector<std::string>& args) { return RunProgram(exe, dir_, args); };
    // 山田太郎
    CliRun setup = run({"setup", "--call", "ja1zzz", "--name", "\xe5\xb1\xb1\xe7\x94\xb0\xe5\xa4\xaa\xe9\x83\x8e"});
    ASSERT_EQ(setup.exitCode, 0) << setup.err;
    EXPECT_NE(ReadFile(folder + "VELKORA.ini").find("Name=\x8e\x52\x93\x63\x91\xbe\x98\x59\r\n"), std::string::npos);

    CliRun totalized = run({"totalize", "--year", "2026", "--lang", "en", "--date", "2026-09-02", log_});
    ASSERT_EQ(totalized.exitCode, 0) << totalized.err;
    // The folder as the system names the program's: Windows with '\\'.
    EXPECT_NE(totalized.out.find(kJapaneseProgramFolder), std::string::npos) << totalized.out;
    EXPECT_NE(totalized.out.find("JA1ZZZ.sum\n"), std::string::npos) << totalized.out;
    EXPECT_FALSE(std::filesystem::exists(FsPath(folder + "KIRPA.$$$"))) << "the working log was left behind";
    EXPECT_NE(ReadFile(folder + "JA1ZZZ.ana").find("Analysis of 2026 KIRPA SSTV CONTEST"), std::string::npos);
}

// A message of several lines reaches the terminal with LF line ends only.
TEST_F(CliTest, MultiLineMessagesEndTheirLinesInLf)
{
    CliRun run = RunCli(dir_, {"totalize", "--folder", dir_.Path(), "--year", "2026", "--call", "JA1ZZZ",
                               (dir_ / "no such folder") + "/log.adi"});
    EXPECT_NE(run.exitCode, 0);
    CliRun convert = RunCli(dir_, {"convert", std::string(VELKORA_TEST_DATA) + "/adif-real-export/export.adi",
                                   (dir_ / "no such folder") + "/out.lgd"});
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_NE(convert.err.find("Could not update"), std::string::npos) << convert.err;
    EXPECT_NE(convert.err.find("\n"), convert.err.rfind("\n")) << "one line only: " << convert.err;
    EXPECT_EQ(convert.err.find('\r'), std::string::npos) << convert.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
}

} // namespace
