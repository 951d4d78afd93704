// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign logs of each format totalised by velkora-cli totalize: the
// conversion into VELKORA.LGD and the log sheet that comes out of it.
#include "import/ImportFixture.h"
#include "cli/Terminal.h"
#include "support/CliRunner.h"
#include "util/PathUtil.h"

#include <filesystem>

namespace {

struct Totalized {
    int exitCode;
    std::string sheet;
    std::string err;
};

Totalized Totalize(const TempDir& dir, const std::string& log, const std::string& options = "")
{
    if (!std::filesystem::exists(dir / "ARRL.DX"))
        std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/ARRL.DX", dir / "ARRL.DX");
    const CliRun run = RunCli(dir, "totalize --folder " + Quoted(dir.Path()) + " --year 2025 --call JA1ZZZ --lang en " +
                                       options + Quoted(log));
    return Totalized{run.exitCode, ReadFile(dir / "JA1ZZZ.txt"), run.err};
}

// The QSO lines of a log sheet that name call.
bool SheetHas(const std::string& sheet, const std::string& call, const std::string& sent, const std::string& rcvd)
{
    size_t at = sheet.find(" " + call + " ");
    if (at == std::string::npos)
        return false;
    std::string line = sheet.substr(at, sheet.find('\n', at) - at);
    return line.find(sent) != std::string::npos && line.find(rcvd) != std::string::npos;
}

} // namespace

TEST(ImportEndToEnd, Adif)
{
    TempDir dir;
    WriteFile(dir / "contest.adi",
              "SomeLogger export\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n"
              "<CALL:6:S>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:6>123000 <MODE:4>SSTV <FREQ:9>14.230000 "
              "<RST_SENT:3>595 <STX:3>001 <RST_RCVD:3>595 <SRX:3>003 <APP_X_ID:2>17 <eor>\n"
              "<CALL:6>JA2XYZ <QSO_DATE:8>20250815 <TIME_ON:4>1300 <MODE:3>SSB <FREQ:6>14.230 <EOR>\n"
              "<CALL:6>JA3DEF <QSO_DATE:8>20250816 <TIME_ON:4>0100 <MODE:4>SSTV <BAND:2>2m "
              "<RST_SENT:3>595 <STX:1>2 <RST_RCVD:3>575 <SRX:2>10 <EOR>");
    Totalized run = Totalize(dir, dir / "contest.adi");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "VELKORA.LGD"));
    EXPECT_TRUE(SheetHas(run.sheet, "JA1ABC", "595001", "595003")) << run.sheet;
    EXPECT_TRUE(SheetHas(run.sheet, "JA3DEF", "595002", "575010")) << run.sheet;
    EXPECT_EQ(run.sheet.find("JA2XYZ"), std::string::npos);
}

TEST(ImportEndToEnd, Log200)
{
    TempDir dir;
    // LOG200 keeps Japan time: 21:30 on 15 August is 12:30 UTC.
    WriteFile(dir / "contest.l2",
              Log200Record({"250815", "2130", "2135", "JA1ABC", "14.230", "SSTV", "595001", "595003"}) +
                  Log200Record({"250801", "0830", "0835", "JA2XYZ", "14.230", "SSTV", "595002", "595004"}) +
                  Log200Record({"250816", "1000", "1005", "JA3DEF", "430.5", "SSTV", "595003", "59505"}));
    Totalized run = Totalize(dir, dir / "contest.l2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(SheetHas(run.sheet, "JA1ABC", "595001", "595003")) << run.sheet;
    EXPECT_TRUE(SheetHas(run.sheet, "JA3DEF", "595003", "595005")) << run.sheet;
    // 08:30 Japan time on 1 August is still July in UTC.
    EXPECT_EQ(run.sheet.find("JA2XYZ"), std::string::npos);
}

TEST(ImportEndToEnd, TurboHamlog)
{
    TempDir dir;
    HamTexts texts;
    HamRecord a;
    a.textOffset = texts.Add("Tokyo", "1 nice", "3");
    HamRecord b;
    b.call = "JA3DEF";
    b.utc = true;
    b.day = 16;
    b.hour = 1;
    b.minute = 0;
    b.textOffset = texts.Add("", "SN[002] hi", "RN[010]");
    WriteFile(dir / "HAMLOG.DBS", HamTable({a, b}));
    WriteFile(dir / "HAMLOG.DBR", texts.file);
    Totalized run = Totalize(dir, dir / "HAMLOG.DBS");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(SheetHas(run.sheet, "JA1ABC", "595001", "595003")) << run.sheet;
    EXPECT_TRUE(SheetHas(run.sheet, "JA3DEF", "595002", "595010")) << run.sheet;
}

// Nothing to totalise is said as such, with the reasons, instead of a
// failed open of the converted log the user never named.
TEST(ImportEndToEnd, NoContestQsoIsSaid)
{
    TempDir dir;
    WriteFile(dir / "contest.adi", "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:2>CW <EOR>");
    Totalized run = Totalize(dir, dir / "contest.adi");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "velkora-cli: " + (dir / "contest.adi") +
                           ": 1 record: 1 not SSTV, 0 taken; texts read as CP932\n"
                           "VELKORA: '" +
                           (dir / "contest.adi") + "' holds no SSTV QSO on 3.5 MHz and up: nothing to totalise.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "JA1ZZZ.txt"));
}

// The only SSTV QSO has no date: it is not reported as taken, and the load
// ends with what is missing, not with a failed open of VELKORA.LGD.
TEST(ImportEndToEnd, NoDatedContestQsoIsSaid)
{
    TempDir dir;
    WriteFile(dir / "contest.adi", "<CALL:6>JA1ABC <TIME_ON:4>1230 <MODE:4>SSTV <BAND:3>20m <EOR>");
    Totalized run = Totalize(dir, dir / "contest.adi");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "velkora-cli: " + (dir / "contest.adi") +
                           ": 1 record: 1 without a date, 0 taken; texts read as CP932\n"
                           "VELKORA: '" +
                           (dir / "contest.adi") +
                           "' holds no SSTV QSO on 3.5 MHz and up with a date and a time: nothing to totalise.\n");
}

// --encoding reaches the conversion; a value it does not know is named.
TEST(ImportEndToEnd, EncodingIsGivenToTheConversion)
{
    TempDir dir;
    WriteFile(dir / "contest.adi", "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <BAND:3>20m "
                                   "<RST_SENT:6>595001 <RST_RCVD:6>595002 <NAME:2>\xd0\xb7 <EOR>");
    Totalized run = Totalize(dir, dir / "contest.adi", "--encoding utf-8 ");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("1 taken; texts read as UTF-8 (as asked)\n"), std::string::npos) << run.err;
    EXPECT_EQ(LogRecords(dir / "VELKORA.LGD").at(0).name, Cp932("з"));

    run = Totalize(dir, dir / "contest.adi", "--encoding ebcdic ");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--encoding ebcdic: expected auto, cp932 or utf-8"), std::string::npos) << run.err;
}

// An export as logging programs write them: lower-case calls, BAND before
// FREQ on bands the frequency parser does not place, UTF-8 names, QSOs
// that do not count for each reason. Every contest QSO converts whole.
TEST(ImportEndToEnd, RealExportConvertsWhole)
{
    TempDir dir;
    const std::string data = std::string(VELKORA_TEST_DATA) + "/adif-real-export/";
    // .adif is read as ADIF like .adi.
    WriteFile(dir / "export.adif", ReadFile(data + "export.adi"));
    Totalized run = Totalize(dir, dir / "export.adif");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "velkora-cli: " + (dir / "export.adif") +
                           ": 10 records: 1 not SSTV, 1 below 3.5 MHz, 1 on bands a TARNO log cannot store (60m), "
                           "1 outside August 2025 (UTC), 1 without a valid sent exchange (report and serial number), "
                           "5 taken; texts read as UTF-8\n");
    // Byte for byte: calls in upper case, bands, names and QTHs in CP932.
    const CliRun dump = RunCli(dir, "dump " + Quoted(dir / "VELKORA.LGD"));
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, ReadFile(data + "VELKORA.LGD.dump"));
    // The two spellings of JA3EEE are one station: the second is a duplicate.
    EXPECT_TRUE(SheetHas(run.sheet, "JA1ABC", "595001", "595012")) << run.sheet;
    EXPECT_TRUE(SheetHas(run.sheet, "VE2XYZ", "595002", "575007")) << run.sheet;
    EXPECT_TRUE(SheetHas(run.sheet, "JA3EEE", "595003", "JA3")) << run.sheet;
    EXPECT_NE(run.sheet.find("JA3EEE       595004    595041   *DUP*   0"), std::string::npos) << run.sheet;
    EXPECT_NE(run.sheet.find("47G   JA1XYZ       595005    595003"), std::string::npos) << run.sheet;
    // 3 + 1 + 3 + 0 + 3 points; JA1, JA3, VE and three days.
    EXPECT_NE(run.sheet.find("Total point 10*(2+1+3)=60"), std::string::npos) << run.sheet;
}

// A correction to a foreign log lives in the converted log and is kept for
// the foreign log: the user is told so, and totalising either keeps it.
TEST(ImportEndToEnd, CorrectionOfAForeignLogIsKeptInTheConvertedLog)
{
    TempDir dir;
    WriteFile(dir / "contest.adi", "<CALL:6>ja1abc <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 "
                                   "<RST_SENT:3>595 <STX:1>1 <RST_RCVD:3>595 <SRX:1>2 <EOR>\n"
                                   "<CALL:6>qq1xyz <QSO_DATE:8>20250815 <TIME_ON:4>1240 <MODE:4>SSTV <FREQ:6>14.230 "
                                   "<RST_SENT:3>595 <STX:1>2 <RST_RCVD:3>595 <SRX:1>3 <EOR>\n");
    const std::string converted = dir / "VELKORA.LGD";
    Totalized run = Totalize(dir, dir / "contest.adi");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The next step names the foreign log: its corrections are kept for it.
    EXPECT_NE(run.err.find("velkora-cli correct --folder " + ShellQuoted(dir.Path()) + " " +
                           ShellQuoted(FullPathOf((dir / "contest.adi").c_str())) + " CALL MULTI [CONT]"),
              std::string::npos)
        << run.err;

    const CliRun correct =
        RunCli(dir, "correct --folder " + Quoted(dir.Path()) + " --year 2025 --call JA1ZZZ --lang en " +
                        Quoted(dir / "contest.adi") + " QQ1XYZ VR2 as");
    ASSERT_EQ(correct.exitCode, 0) << correct.err;
    EXPECT_NE(correct.err.find("The correction of QQ1XYZ is kept in '" + dir / "VELKORA.COR" + "'"), std::string::npos)
        << correct.err;

    // The converted log holds it, and so does the next conversion.
    for (const std::string& log : {converted, dir / "contest.adi"}) {
        run = Totalize(dir, log);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(SheetHas(run.sheet, "QQ1XYZ", "595002", "VR2")) << run.sheet;
        EXPECT_EQ(run.err.find("DXCC Unknown"), std::string::npos) << run.err;
    }
}
