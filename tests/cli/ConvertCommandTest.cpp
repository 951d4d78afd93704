// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli convert, run as a program.
#include "import/ImportFixture.h"
#include "support/CliRunner.h"

#include <filesystem>

namespace {

const std::string kAdif = "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 <EOR>\r\n"
                          "<CALL:4>W1AW <QSO_DATE:8>20250815 <TIME_ON:4>1240 <MODE:2>CW <FREQ:6>14.030 <EOR>\r\n";

} // namespace

// The report on stderr counts both records and names the single taken one; the written QSO keeps
// its call and has mode code 8.
TEST(ConvertCommand, WritesTheContestQsosIntoATarnoLog)
{
    TempDir dir;
    WriteFile(dir / "LOG.ADI", kAdif);
    // RunCli takes one command string, so each path is wrapped in single quotes inside it.
    CliRun run = RunCli(dir, "convert '" + (dir / "LOG.ADI") + "' '" + (dir / "out.lgd") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Stdout carries only the written-count line, while the per-file report below goes to stderr
    // after the program's name.
    EXPECT_EQ(run.out, "1 of 2 records written to '" + (dir / "out.lgd") + "'\n");
    EXPECT_EQ(run.err, "velkora-cli: " + (dir / "LOG.ADI") + ": 2 records: 1 not SSTV, 1 taken; texts read as CP932\n");
    std::vector<QSOREC> records = LogRecords(dir / "out.lgd");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].call, "JA1ABC");
    EXPECT_EQ(records[0].mode, 8);
}

// One file of each other format, the format chosen by the extension: a .L2 log, and a .Dbs table
// whose texts sit in the .DBR file beside it.
TEST(ConvertCommand, EveryFormatByItsExtension)
{
    TempDir dir;
    WriteFile(dir / "log.L2", Log200Record({"250815", "2130", "2135", "JA1ABC", "14.230", "SSTV", "595001", "595002"}));
    HamTexts texts;
    HamRecord rec;
    // The texts go into the .DBR content, and the record points at them through the offset that
    // Add returns.
    rec.textOffset = texts.Add("Tokyo", "12", "");
    WriteFile(dir / "log.Dbs", HamTable({rec}));
    WriteFile(dir / "log.DBR", texts.file);
    for (const char* name : {"log.L2", "log.Dbs"}) {
        SCOPED_TRACE(name);
        // Both runs write the same out.lgd, so --force is given; without it the second run would
        // stop at the existing file, as FailuresAndUsage shows.
        CliRun run = RunCli(dir, "convert --force '" + (dir / name) + "' '" + (dir / "out.lgd") + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<QSOREC> records = LogRecords(dir / "out.lgd");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_STREQ(records[0].call, "JA1ABC");
    }
    // Checked after the loop, so this is the record converted from log.Dbs, the last one written.
    EXPECT_STREQ(LogRecords(dir / "out.lgd")[0].his, "595012");
}

// Usage errors and input that is not a foreign log exit with 2, file errors with 1; each message
// is matched as a substring of stderr.
TEST(ConvertCommand, FailuresAndUsage)
{
    TempDir dir;
    WriteFile(dir / "log.adi", kAdif);
    WriteFile(dir / "text.lgd", "not a log");
    struct Case {
        const char* what;
        std::string args;
        int exitCode;
        const char* err;
    };
    const std::vector<Case> cases = {
        {"no arguments", "convert", 2, "usage"},
        {"one argument", "convert '" + (dir / "log.adi") + "'", 2, "usage"},
        {"three arguments", "convert a.adi b.lgd c", 2, "usage"},
        {"not a foreign log", "convert '" + (dir / "text.lgd") + "' '" + (dir / "out.lgd") + "'", 2, "is not an ADIF"},
        {"foreign file missing", "convert '" + (dir / "missing.adi") + "' '" + (dir / "out.lgd") + "'", 1,
         "missing.adi'"},
        {"output exists", "convert '" + (dir / "log.adi") + "' '" + (dir / "text.lgd") + "'", 1,
         "exists; give --force"},
        {"output is no TARNO log", "convert --force '" + (dir / "log.adi") + "' '" + (dir / "text.lgd") + "'", 1,
         "is not a correct format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CliRun run = RunCli(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    // Neither failed run onto text.lgd, with or without --force, changed a byte of it.
    EXPECT_EQ(ReadFile(dir / "text.lgd"), "not a log");
}

// A conversion that writes no record fails and says why; with --force an
// existing log stays byte for byte as it was.
TEST(ConvertCommand, NoRecordWrittenFailsAndKeepsTheLog)
{
    TempDir dir;
    const std::string cw = "<CALL:4>W1AW <QSO_DATE:8>20250815 <TIME_ON:4>1240 <MODE:2>CW <FREQ:6>14.030 <EOR>\n";
    const std::string undated = "<CALL:6>JA1ABC <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 <EOR>\n";
    WriteFile(dir / "good.adi", kAdif);
    // A first, successful conversion makes old.lgd, a real log for the --force runs to overwrite.
    ASSERT_EQ(RunCli(dir, "convert '" + (dir / "good.adi") + "' '" + (dir / "old.lgd") + "'").exitCode, 0);
    const std::string old = ReadFile(dir / "old.lgd");
    struct Case {
        const char* what;
        std::string adif;
        std::string report;
        const char* why;
    };
    const Case cases[] = {
        {"no SSTV QSO", cw, "1 record: 1 not SSTV, 0 taken; texts read as CP932",
         "holds no SSTV QSO on 3.5 MHz and up: "},
        {"the one SSTV QSO has no date", undated, "1 record: 1 without a date, 0 taken; texts read as CP932",
         "holds no SSTV QSO on 3.5 MHz and up with a date and a time: "},
        {"an SSTV QSO without a date among others", cw + undated,
         "2 records: 1 not SSTV, 1 without a date, 0 taken; texts read as CP932",
         "holds no SSTV QSO on 3.5 MHz and up with a date and a time: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string adi = dir / "log.adi";
        WriteFile(adi, c.adif);
        CliRun run = RunCli(dir, "convert '" + adi + "' '" + (dir / "new.lgd") + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        // The whole of stderr is checked: the file's report line, then the reason and the output
        // left unwritten.
        EXPECT_EQ(run.err, "velkora-cli: " + adi + ": " + c.report + "\nvelkora-cli: '" + adi + "' " + c.why + "'" +
                               (dir / "new.lgd") + "' not written\n");
        // On failure without --force the output file is not created at all.
        EXPECT_FALSE(std::filesystem::exists(dir / "new.lgd"));

        // With --force the existing log is named as left alone, and its bytes are compared with
        // the copy read before the loop.
        run = RunCli(dir, "convert --force '" + adi + "' '" + (dir / "old.lgd") + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.why + ("'" + (dir / "old.lgd") + "' left as it was\n")), std::string::npos) << run.err;
        EXPECT_EQ(ReadFile(dir / "old.lgd"), old);
    }
    // A foreign file that cannot be read leaves it too.
    std::filesystem::create_directory(dir / "folder.adi");
    // A directory named like an ADIF file cannot be read, so the run fails with 1 and the log
    // stays unchanged.
    CliRun run = RunCli(dir, "convert --force '" + (dir / "folder.adi") + "' '" + (dir / "old.lgd") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(ReadFile(dir / "old.lgd"), old);
}

// The half-width katakana name that a per-field guess took for Cyrillic,
// through convert and dump; and the same bytes with the encoding given.
TEST(ConvertCommand, EncodingDecidedPerFileOrGiven)
{
    TempDir dir;
    const std::string adi = dir / "log.adi";
    // The NAME field's two bytes read differently in CP932 and UTF-8; the case table fixes which
    // reading each option must give.
    WriteFile(adi, "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 "
                   "<NAME:2>\xd0\xb7 <COMMENT:5>x\xfd\x80\x80y <EOR>\n");
    struct Case {
        const char* option;
        int exitCode;
        const char* name;   // in the dump (UTF-8)
        const char* report; // the encoding part of the report
    };
    const Case cases[] = {
        {"", 0, "\xef\xbe\x90\xef\xbd\xb7", "texts read as CP932\n"}, // ﾐｷ
        {"--encoding cp932 ", 0, "\xef\xbe\x90\xef\xbd\xb7", "texts read as CP932 (as asked)\n"},
        {"--encoding UTF-8 ", 0, "\xd0\xb7", "texts read as UTF-8 (as asked)\n"}, // з
        {"--encoding latin1 ", 2, nullptr, nullptr},
        {"--encoding ", 2, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The output is removed first, so every case writes a new file without --force.
        std::filesystem::remove(dir / "out.lgd");
        CliRun run = RunCli(dir, std::string("convert ") + c.option + "'" + adi + "' '" + (dir / "out.lgd") + "'");
        // ASSERT stops a case with the wrong exit code; the cases exiting with 2, an unknown
        // encoding or none given, skip the dump checks.
        ASSERT_EQ(run.exitCode, c.exitCode) << run.err;
        if (!c.name)
            continue;
        EXPECT_EQ(run.out, "1 of 1 record written to '" + (dir / "out.lgd") + "'\n");
        EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
        // The dump shows the converted name in UTF-8 between tabs, whatever encoding the input was
        // read as.
        CliRun dump = RunCli(dir, "dump '" + (dir / "out.lgd") + "'");
        EXPECT_NE(dump.out.find(std::string("\t") + c.name + "\t"), std::string::npos) << dump.out;
    }
}
