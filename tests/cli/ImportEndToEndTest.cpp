// Foreign logs of each format totalised by velkora-cli totalize: the
// conversion into VELKORA.LGD and the log sheet that comes out of it.
#include "import/ImportFixture.h"
#include "support/CliRunner.h"

#include <filesystem>

namespace {

struct Totalized {
    int exitCode;
    std::string sheet;
    std::string err;
};

Totalized Totalize(const TempDir& dir, const std::string& log)
{
    const CliRun run =
        RunCli(dir, "totalize --folder " + Quoted(dir.Path()) + " --year 2025 --call JA1ZZZ --lang en " + Quoted(log));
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

TEST(ImportEndToEnd, NoContestQsoEndsWithTheFailedOpen)
{
    TempDir dir;
    WriteFile(dir / "contest.adi", "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:2>CW <EOR>");
    Totalized run = Totalize(dir, dir / "contest.adi");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Cannot open '" + (dir / "VELKORA.LGD") + "'."), std::string::npos) << run.err;
}
