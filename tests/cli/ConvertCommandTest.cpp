// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli convert, run as a program.
#include "import/ImportFixture.h"
#include "support/CliRunner.h"

#include <filesystem>

namespace {

const std::string kAdif = "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 <EOR>\r\n"
                          "<CALL:4>W1AW <QSO_DATE:8>20250815 <TIME_ON:4>1240 <MODE:2>CW <FREQ:6>14.030 <EOR>\r\n";

} // namespace

TEST(ConvertCommand, WritesTheContestQsosIntoATarnoLog)
{
    TempDir dir;
    WriteFile(dir / "LOG.ADI", kAdif);
    CliRun run = RunCli(dir, "convert '" + (dir / "LOG.ADI") + "' '" + (dir / "out.lgd") + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("1 of 2 records"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "velkora-cli: " + (dir / "LOG.ADI") + ": 2 records: 1 not SSTV, 1 taken\n");
    std::vector<QSOREC> records = LogRecords(dir / "out.lgd");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].call, "JA1ABC");
    EXPECT_EQ(records[0].mode, 8);
}

TEST(ConvertCommand, EveryFormatByItsExtension)
{
    TempDir dir;
    WriteFile(dir / "log.L2", Log200Record({"250815", "2130", "2135", "JA1ABC", "14.230", "SSTV", "595001", "595002"}));
    HamTexts texts;
    HamRecord rec;
    rec.textOffset = texts.Add("Tokyo", "12", "");
    WriteFile(dir / "log.Dbs", HamTable({rec}));
    WriteFile(dir / "log.DBR", texts.file);
    for (const char* name : {"log.L2", "log.Dbs"}) {
        SCOPED_TRACE(name);
        CliRun run = RunCli(dir, "convert --force '" + (dir / name) + "' '" + (dir / "out.lgd") + "'");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<QSOREC> records = LogRecords(dir / "out.lgd");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_STREQ(records[0].call, "JA1ABC");
    }
    EXPECT_STREQ(LogRecords(dir / "out.lgd")[0].his, "595012");
}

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
    EXPECT_EQ(ReadFile(dir / "text.lgd"), "not a log");
}

TEST(ConvertCommand, NoContestQsoWritesNoLog)
{
    TempDir dir;
    WriteFile(dir / "log.adi", "<CALL:4>W1AW <QSO_DATE:8>20250815 <TIME_ON:4>1240 <MODE:2>CW <FREQ:6>14.030 <EOR>");
    CliRun run = RunCli(dir, "convert '" + (dir / "log.adi") + "' '" + (dir / "out.lgd") + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("not written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.lgd"));
}
