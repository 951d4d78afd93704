// SPDX-License-Identifier: GPL-3.0-or-later
// A file whose content is not the format its name says - a picture renamed
// by mistake, random bytes, an empty file, a log of another format - is
// refused by the reader of its name in words that say so, never converted
// into a log that "holds no SSTV QSO"; the converted log it would have
// replaced stays byte for byte as it was.
#include "import/ImportDriver.h"
#include "import/ImportFixture.h"
#include "support/ShownMessages.h"

#include <filesystem>

namespace {

const std::string kAdifRecord =
    "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <BAND:3>20m <RST_SENT:6>595001 <EOR>\r\n";

std::string Log200()
{
    return Log200Record({"250815", "2130", "2135", "JA1ABC", "14.230", "SSTV", "595001", "595003"});
}

// The text with its line breaks made blanks.
std::string OneLine(std::string text)
{
    for (char& c : text)
        c = c == '\r' || c == '\n' ? ' ' : c;
    return text;
}

} // namespace

TEST(WrongContent, IsRefusedInWordsThatSaySoAndTheConvertedLogStays)
{
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    const std::string out = dir / "VELKORA.LGD";
    MessageList told;
    CLogFile modeLog(&told);
    WriteFile(dir / "earlier.adi", kAdifRecord);
    ASSERT_EQ(ConvertForeignFile(ForeignAdif, (dir / "earlier.adi").c_str(), out.c_str(), modeLog, told), 1);
    const std::string earlier = ReadFile(out);
    ASSERT_FALSE(earlier.empty());

    struct Case {
        const char* what;
        const char* name;
        std::string content;
        const char* said; // the English message after the quoted path
    };
    const char* const notAdif = " is not an ADIF file.";
    const char* const notLog200 = " is not a LOG200 (.l2) file.";
    const char* const notHamlog = " is not a Turbo HAMLOG (.dbs) file that VELKORA can read.";
    const Case cases[] = {
        {"a picture", "log.adi", PngStart(), notAdif},
        {"random bytes", "log.adi", RandomBytes(4096), notAdif},
        {"an empty file", "log.adif", "", notAdif},
        {"blank lines only", "log.adi", "\r\n \r\n\t\r\n", notAdif},
        {"a text without a field tag (a CSV log)", "log.adi",
         "Date,Time,Call,Mode\r\n2025-08-15,12:30,JA1ABC,SSTV\r\n<- that was all\r\n", notAdif},
        {"a record after a NUL", "log.adi", std::string("junk\0", 5) + kAdifRecord, notAdif},
        {"a LOG200 log", "log.adi", Log200(), notAdif},
        {"a Turbo HAMLOG table", "log.adi", HamTable({HamRecord()}), notAdif},
        {"a picture", "log.l2", PngStart() + RandomBytes(400), notLog200},
        {"random bytes", "log.l2", RandomBytes(4096), notLog200},
        {"an empty file", "log.l2", "", notLog200},
        {"less than one record", "log.l2", Log200().substr(0, 199), notLog200},
        {"an ADIF log", "log.l2", kAdifRecord + kAdifRecord + kAdifRecord, notLog200},
        {"an ADIF log without line breaks", "log.l2", OneLine(kAdifRecord + kAdifRecord + kAdifRecord), notLog200},
        {"a picture", "log.dbs", PngStart() + RandomBytes(1000), notHamlog},
        {"random bytes", "log.dbs", RandomBytes(4096), notHamlog},
        {"an empty file", "log.dbs", "", notHamlog},
        {"an ADIF log", "log.dbs", kAdifRecord, notHamlog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " as " + c.name);
        const std::string path = dir / c.name;
        WriteFile(path, c.content);
        // A Turbo HAMLOG table is refused before its text file is looked at.
        for (bool withTexts : {false, true}) {
            if (ForeignFormatOf(path.c_str()) != ForeignHamlog && withTexts)
                continue;
            SCOPED_TRACE(withTexts ? "with log.DBR" : "alone");
            std::filesystem::remove(dir / "log.DBR");
            if (withTexts)
                WriteFile(dir / "log.DBR", HamTexts().file);
            told.clear();
            ImportStats stats;
            EXPECT_EQ(
                ConvertForeignFile(ForeignFormatOf(path.c_str()), path.c_str(), out.c_str(), modeLog, told, &stats), 0);
            EXPECT_EQ(stats.read, 0);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].kind, MessageKind::Error);
            EXPECT_EQ(Shown(told[0], true).utf8, "'" + path + "'" + c.said);
            EXPECT_EQ(ReadFile(out), earlier);
        }
    }
}

// Said in the user's language, unlike the LOG200 and Turbo HAMLOG readers'
// own messages.
TEST(WrongContent, RefusalInJapanese)
{
    TempDir dir;
    struct Case {
        const char* name;
        const char* said;
    };
    const Case cases[] = {
        {"log.adi", "はADIFファイルではありません."},
        {"log.l2", "はLOG200 (.l2) ファイルではありません."},
        {"log.dbs", "はVELKORAが読めるTurbo HAMLOG (.dbs) ファイルではありません."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        WriteFile(path, PngStart());
        MessageList told;
        CLogFile modeLog(&told);
        EXPECT_EQ(
            ConvertForeignFile(ForeignFormatOf(path.c_str()), path.c_str(), (dir / "out.lgd").c_str(), modeLog, told),
            0);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(Shown(told[0], false).utf8, "'" + path + "'" + c.said);
        EXPECT_FALSE(std::filesystem::exists(dir / "out.lgd"));
    }
}
