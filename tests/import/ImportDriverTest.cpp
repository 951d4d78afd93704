// SPDX-License-Identifier: GPL-3.0-or-later
// The import driver: choice of importer, the converted log, what is taken
// over, the Turbo HAMLOG exchange completion and the failure paths.
#include "import/ImportDriver.h"
#include "import/ImportFixture.h"
#include "support/ShownMessages.h"
#include "util/Globals.h"

#include <filesystem>

namespace {

// Each test gets a fresh folder, a converted log path inside it and a working log that reports
// into the same message list as the conversion.
class ImportDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.Ok());
        // Every conversion in a test writes to this same file, so later loads in a test replace or
        // keep what earlier ones wrote.
        converted = dir / "VELKORA.LGD";
    }

    const char* Load(const std::string& path, bool convert = true)
    {
        // The foreign path is copied into logPath, and logPath is then passed both as the foreign
        // path and as the buffer that receives the converted log's name.
        std::snprintf(logPath, sizeof logPath, "%s", path.c_str());
        return ConvertForeignLog(logPath, convert, converted, logPath, sizeof logPath, workLog, told);
    }

    TempDir dir;
    std::string converted;
    // What the conversions and the working log had to say, in the order met.
    MessageList told;
    CLogFile workLog{&told};
    // 256 bytes, enough for the temporary paths used here; ConvertedLogPathTooLongForLogPath
    // passes a smaller buffer of its own.
    char logPath[256] = {};
};

// One ADIF record dated 15 August 2025 at 12:30, with each field length computed from its value
// and extra fields placed just before the EOR.
std::string Adif(const char* call, const char* mode, const char* freq, const std::string& extra = "")
{
    return std::string("<CALL:") + std::to_string(std::strlen(call)) + ">" + call +
           " <QSO_DATE:8>20250815 "
           "<TIME_ON:4>1230 <MODE:" +
           std::to_string(std::strlen(mode)) + ">" + mode + " <FREQ:" + std::to_string(std::strlen(freq)) + ">" + freq +
           " " + extra + "<EOR>\r\n";
}

} // namespace

TEST(ForeignFormat, ChosenByExtensionInAnyCase)
{
    struct Case {
        const char* path;
        ForeignFormat format;
    };
    // Only the last extension counts, in any case: .adi and .adif for ADIF, .adx, .l2 and .dbs. A
    // name that is nothing but an extension, an extension on a folder, and a trailing dot each
    // give ForeignNone.
    const Case cases[] = {
        {"/logs/2025.adi", ForeignAdif}, {"/logs/2025.Adi", ForeignAdif}, {"LOG.ADI", ForeignAdif},
        {"log.l2", ForeignLog200},       {"LOG.L2", ForeignLog200},       {"hamlog.dbs", ForeignHamlog},
        {"HAMLOG.DBS", ForeignHamlog},   {"log.lgd", ForeignNone},        {"log", ForeignNone},
        {".adi", ForeignNone},           {"/logs.adi/log", ForeignNone},  {"log.adif", ForeignAdif},
        {"LOG.ADIF", ForeignAdif},       {"log.", ForeignNone},           {"log.adx", ForeignAdx},
        {"LOG.Adx", ForeignAdx},         {"log.adx.lgd", ForeignNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForeignFormatOf(c.path), c.format) << c.path;
}

TEST_F(ImportDriverTest, OwnLogsPassUnchanged)
{
    // Paths that name no foreign format come back as the same pointer, and logPath is not written.
    for (const char* path : {"/logs/2025.lgd", "/logs/NOEXT", ".adi"}) {
        char before[256];
        std::snprintf(logPath, sizeof logPath, "%s", "previous");
        std::snprintf(before, sizeof before, "%s", path);
        EXPECT_EQ(ConvertForeignLog(before, true, converted, logPath, sizeof logPath, workLog, told), before);
        EXPECT_STREQ(logPath, "previous");
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(ImportDriverTest, WithoutConvertTheConvertedLogIsNamedOnly)
{
    // With convert false and an .adi file that does not exist, nothing is read or written: the
    // result is logPath holding the converted log's name, with no message.
    const char* result = Load(dir / "missing.adi", false);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result, logPath);
    EXPECT_EQ(std::string(result), converted);
    EXPECT_FALSE(std::filesystem::exists(converted));
    EXPECT_TRUE(told.empty());
}

TEST_F(ImportDriverTest, AdifTakesSstvFrom35MHzUp)
{
    std::string adi = dir / "log.adi";
    // Six records; the three expected are the SSTV ones at 3.5 MHz and up. The 1.910 MHz and 0.475
    // MHz records and the SSB record are left out. The mode is matched in any case.
    WriteFile(adi, "header <EOH>\r\n" + Adif("JA1AAA", "SSTV", "14.230", "<COMMENT:5>first ") +
                       Adif("JA1BBB", "SSTV", "1.910") + Adif("JA1CCC", "SSB", "14.230") +
                       Adif("JA1DDD", "SSTV", "0.475") + Adif("JA1EEE", "sstv", "3.525", "<STX:3>007 ") +
                       Adif("JA1FFF", "SSTV", "433.500"));
    const char* result = Load(adi);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result), converted);
    EXPECT_TRUE(told.empty());
    std::vector<QSOREC> records = LogRecords(converted);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(records[0].call, "JA1AAA");
    EXPECT_STREQ(records[0].rem, "first");
    EXPECT_STREQ(records[1].call, "JA1EEE");
    // 3.525 MHz is stored as band 2.
    EXPECT_EQ(records[1].band, 2);
    // The buffer is cleared between ADIF records: nothing of one record
    // reaches the next.
    EXPECT_STREQ(records[1].rem, "");
    // STX gives the report its serial, and a record with neither a report nor STX gets 599.
    EXPECT_STREQ(records[1].his, "007");
    EXPECT_STREQ(records[2].call, "JA1FFF");
    EXPECT_STREQ(records[2].his, "599");
    EXPECT_EQ(+records[2].date, 815);
    // The ADIF time of 12:30 becomes 21:30, so 21 * 1800 + 30 * 30; the date stays 815.
    EXPECT_EQ(+records[2].time_on, 21 * 1800 + 30 * 30);
}

TEST_F(ImportDriverTest, Log200Import)
{
    std::string l2 = dir / "log.L2";
    // Two Log200 records; the second, at 1.910 MHz, is left out.
    WriteFile(l2, Log200Record({"250815", "2130", "2135", "JA1ABC", "14.230", "SSTV", "595001", "595002", "", "", "",
                                "", "OPT1[JA9] nice"}) +
                      Log200Record({"250815", "2140", "2145", "JA1XYZ", "1.910", "SSTV", "595003", "595004"}));
    ASSERT_NE(Load(l2), nullptr);
    std::vector<QSOREC> records = LogRecords(converted);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].call, "JA1ABC");
    // The OPT1 keyword is taken out of the remark, and opt1 stays empty.
    EXPECT_STREQ(records[0].opt1, "");
    EXPECT_STREQ(records[0].rem, "nice");
    EXPECT_TRUE(told.empty());
}

TEST_F(ImportDriverTest, HamlogExchangesAreCompletedFromTheRemarks)
{
    struct Case {
        const char* what;
        std::string sent, rcvd, remark1, remark2;
        const char* his;
        const char* my;
    };
    // Digits at the start of each remark are added to the report when it is shorter than six
    // characters. A single digit becomes three, so 59 and 7 give 59007, while four digits stay
    // four, so 595 and 3456 give 5953456. Blanks before the digits are skipped. A remark of zeros
    // ending in 7 or 12 gives the same result as 7 or 12.
    const std::vector<Case> cases = {
        {"two-digit report and a digit", "59", "57", "7 nice pictures", "12", "59007", "57012"},
        {"leading blanks before the digits", "595", "595", " \t12 x", "3456", "595012", "5953456"},
        {"remarks that do not begin with a digit", "595", "595", "x12", "", "595", "595"},
        {"a serial number from the SN keyword already makes six characters", "595", "595", "SN[001] 22", "", "595001",
         "595"},
        {"remarks that are digits from end to end", "59", "57", std::string(55, '0') + "7", std::string(52, '0') + "12",
         "59007", "57012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HamTexts texts;
        HamRecord rec;
        rec.sent = c.sent;
        rec.rcvd = c.rcvd;
        rec.textOffset = texts.Add("", c.remark1, c.remark2);
        // A copy of the same record in SSB, which is not taken, so the log ends with one record.
        HamRecord other = rec;
        other.mode = "SSB";
        WriteFile(dir / "log.dbs", HamTable({rec, other}));
        WriteFile(dir / "log.DBR", texts.file);
        told.clear();
        // Each case loads over the converted log of the case before; the record count shows that
        // nothing of it remains.
        ASSERT_NE(Load(dir / "log.dbs"), nullptr);
        std::vector<QSOREC> records = LogRecords(converted);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_STREQ(records[0].his, c.his);
        EXPECT_STREQ(records[0].my, c.my);
        EXPECT_TRUE(told.empty());
    }
}

// Loading the same file again gives a byte-identical converted log, and loading another file
// leaves only that file's record.
TEST_F(ImportDriverTest, EachImportReplacesThePreviousOne)
{
    std::string a = dir / "a.adi";
    std::string b = dir / "b.adi";
    WriteFile(a, Adif("JA1AAA", "SSTV", "14.230") + Adif("JA1BBB", "SSTV", "21.340"));
    WriteFile(b, Adif("JA2CCC", "SSTV", "7.040"));
    ASSERT_NE(Load(a), nullptr);
    std::string first = ReadFile(converted);
    ASSERT_NE(Load(a), nullptr);
    EXPECT_EQ(ReadFile(converted), first) << "the same file gives the same converted log";
    ASSERT_NE(Load(b), nullptr);
    std::vector<QSOREC> records = LogRecords(converted);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].call, "JA2CCC");
}

// SSTV QSOs that all fall away at the close (no date) are not "no SSTV QSO":
// the message says what is missing, and an earlier converted log stays.
TEST_F(ImportDriverTest, NoDatedContestQsoIsSaidAndKeepsTheConvertedLog)
{
    std::string adi = dir / "log.adi";
    // One SSTV record at 14.230 MHz with no QSO_DATE, so it is dropped at the close.
    WriteFile(adi, "<CALL:6>JA1AAA <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 <EOR>\r\n");
    WriteFile(dir / "old.adi", Adif("JA2BBB", "SSTV", "14.230"));
    ASSERT_NE(Load(dir / "old.adi"), nullptr);
    const std::string before = ReadFile(converted);
    // The same conversion runs twice, once for each language the message is shown in, and each
    // time the earlier log is kept.
    for (bool english : {true, false}) {
        told.clear();
        ImportStats stats;
        std::snprintf(logPath, sizeof logPath, "%s", adi.c_str());
        // Called directly to get the stats; the result is null and logPath still receives the
        // converted log's name.
        EXPECT_EQ(ConvertForeignLog(logPath, true, converted, logPath, sizeof logPath, workLog, told, &stats), nullptr);
        EXPECT_EQ(stats.taken, 0);
        EXPECT_EQ(stats.undated, 1);
        EXPECT_EQ(ReadFile(converted), before);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, MessageKind::Info);
        EXPECT_EQ(
            Shown(told[0], english).utf8,
            english ? "'" + adi + "' holds no SSTV QSO on 3.5 MHz and up with a date and a time: nothing to totalise."
                    : "'" + adi + "'には日付と時刻のある3.5MHz以上のSSTVのQSOがありません. 集計するものがありません.");
    }
}

// A band text that names no band at all is not one the log cannot store.
TEST_F(ImportDriverTest, BandTextsThatNameNoBandAreUnknown)
{
    // Six records: only JA1AAA is taken. xx, abc and XX name no band, and XX is named once as xx.
    // 60m and 2190M are bands the log cannot store, named in lower case.
    std::string adi = dir / "log.adi";
    WriteFile(adi, Adif("JA1AAA", "SSTV", "14.230") + Adif("JA1BBB", "SSTV", "x", "<BAND:2>xx ") +
                       Adif("JA1CCC", "SSTV", "abc") + Adif("JA1DDD", "SSTV", "5.3585", "<BAND:3>60m ") +
                       Adif("JA1EEE", "SSTV", "x", "<BAND:5>2190M ") + Adif("JA1FFF", "SSTV", "x", "<BAND:2>XX "));
    ImportStats stats;
    // Writes to out.lgd in the folder rather than to the fixture's converted log.
    EXPECT_EQ(ConvertForeignFile(ForeignAdif, adi.c_str(), (dir / "out.lgd").c_str(), workLog, told, &stats), 1);
    EXPECT_EQ(stats.taken, 1);
    EXPECT_EQ(stats.unknownBand, 3);
    EXPECT_EQ(stats.unknownBandNames, "xx, abc");
    EXPECT_EQ(stats.unstoredBand, 2);
    EXPECT_EQ(stats.unstoredBandNames, "60m, 2190m");
}

// Nothing to load: the user hears why, instead of a failed open of a file
// they never named, in either language.
TEST_F(ImportDriverTest, NoContestQsoIsSaidAndStopsTheLoad)
{
    // One SSTV record below 3.5 MHz and one CW record: nothing is taken.
    std::string adi = dir / "log.adi";
    WriteFile(adi, Adif("JA1AAA", "SSTV", "1.910") + Adif("JA1BBB", "CW", "14.030"));
    for (bool english : {true, false}) {
        told.clear();
        // A null result, yet logPath names the converted log, and no converted file was made.
        EXPECT_EQ(Load(adi), nullptr);
        EXPECT_EQ(std::string(logPath), converted);
        EXPECT_FALSE(std::filesystem::exists(converted));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, MessageKind::Info);
        EXPECT_EQ(Shown(told[0], english).utf8,
                  english ? "'" + adi + "' holds no SSTV QSO on 3.5 MHz and up: nothing to totalise."
                          : "'" + adi + "'には3.5MHz以上のSSTVのQSOがありません. 集計するものがありません.");
    }
}

// A file that holds nothing to take - no SSTV QSO, or no ADIF at all (a
// binary file named .adi) - leaves the log converted before as it was, with
// the corrections the user made in it.
TEST_F(ImportDriverTest, ImportThatTakesNothingKeepsTheConvertedLog)
{
    // Loads a good log first, then changes it by hand through CLogFile so that its bytes differ
    // from any fresh conversion.
    const std::string good = dir / "good.adi";
    WriteFile(good, Adif("JA1AAA", "SSTV", "14.230"));
    ASSERT_NE(Load(good), nullptr);
    {
        CLogFile log;
        ASSERT_TRUE(log.OpenLog(converted.c_str(), true));
        QSOREC r{};
        ASSERT_TRUE(log.ReadRecord(0, r));
        std::snprintf(r.opt1, sizeof r.opt1, "KX"); // a hand correction
        ASSERT_TRUE(log.WriteRecord(0, r));
        ASSERT_TRUE(log.CloseLog());
    }
    const std::string corrected = ReadFile(converted);
    // 4096 bytes with no ADIF in them, under an .adi name.
    std::string binary(4096, '\0');
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131) % 251);
    const std::pair<const char*, std::string> nothing[] = {
        {"no SSTV", Adif("JA1BBB", "CW", "14.030")},
        {"binary", binary},
        {"empty", ""},
    };
    // After each of these, the converted log still holds the hand correction byte for byte.
    for (const auto& [what, content] : nothing) {
        SCOPED_TRACE(what);
        const std::string bad = dir / "bad.adi";
        WriteFile(bad, content);
        told.clear();
        EXPECT_EQ(Load(bad), nullptr);
        EXPECT_EQ(ReadFile(converted), corrected);
    }
}

// Whatever case a logging program writes calls in, the converted log holds
// them in upper case (single-byte letters only: a CP932 trail byte may look
// like a lower-case letter).
TEST_F(ImportDriverTest, CallsAreUpperCased)
{
    // The CP932 character's trail byte is left as it is while the ASCII letters around it are
    // upper-cased.
    const std::string odd = "ja1" + Cp932("ヂ"); // trail byte 0x61, an 'a'
    std::string adi = dir / "log.adi";
    WriteFile(adi,
              Adif("g5o", "SSTV", "14.230") + Adif("ja3eee/p", "SSTV", "14.230") + Adif(odd.c_str(), "SSTV", "14.230"));
    ASSERT_NE(Load(adi), nullptr);
    std::vector<QSOREC> records = LogRecords(converted);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(records[0].call, "G5O");
    EXPECT_STREQ(records[1].call, "JA3EEE/P");
    EXPECT_EQ(std::string(records[2].call), "JA1" + Cp932("ヂ"));
}

// In each failure the result is null, one message says why, and logPath names the converted log.
TEST_F(ImportDriverTest, FailuresReturnNothingButNameTheConvertedLog)
{
    // The foreign file cannot be opened: the reader's message.
    {
        told.clear();
        EXPECT_EQ(Load(dir / "missing.l2"), nullptr);
        EXPECT_EQ(std::string(logPath), converted);
        ASSERT_EQ(told.size(), 1u);
        // Only the reader's Japanese text is checked here.
        EXPECT_EQ(Shown(told[0], false).utf8, "'" + (dir / "missing.l2") + "'がオープンできません.");
    }
    // The converted log exists but is not a TARNO log: the log's message,
    // and the file is left as it was.
    {
        std::string adi = dir / "log.adi";
        WriteFile(adi, Adif("JA1AAA", "SSTV", "14.230"));
        // A converted log that CLogFile rejects: the conversion stops there, and the file keeps
        // its bytes.
        WriteFile(converted, "not a log");
        told.clear();
        EXPECT_EQ(Load(adi), nullptr);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, MessageKind::Error);
        EXPECT_EQ(Shown(told[0], false).text, "'" + converted + "' is not a correct format.");
        EXPECT_EQ(ReadFile(converted), "not a log");
    }
}

// The 16-byte buffer cannot hold the converted log's path, so the same message and an empty buffer
// come back whether convert is true or false.
TEST_F(ImportDriverTest, ConvertedLogPathTooLongForLogPath)
{
    // A cut path would name another file: nothing is written and LogPath
    // names no log, whether or not the conversion was asked for.
    std::string adi = dir / "log.adi";
    WriteFile(adi, Adif("JA1AAA", "SSTV", "14.230"));
    for (bool convert : {true, false}) {
        SCOPED_TRACE(convert);
        char small[16];
        std::snprintf(small, sizeof small, "%s", "previous");
        told.clear();
        EXPECT_EQ(ConvertForeignLog(adi.c_str(), convert, converted, small, sizeof small, workLog, told), nullptr);
        // The buffer is emptied rather than left holding "previous" or a cut path.
        EXPECT_STREQ(small, "");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(Shown(told[0], false).text, "Cannot open '" + converted + "'.");
        EXPECT_FALSE(std::filesystem::exists(converted));
    }
}

// The foreign file is made read-only for its owner: the load still works, and the file's bytes
// stay as they were.
TEST_F(ImportDriverTest, ForeignFileIsOnlyRead)
{
    std::string adi = dir / "log.adi";
    WriteFile(adi, Adif("JA1AAA", "SSTV", "14.230"));
    std::filesystem::permissions(adi, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    ASSERT_NE(Load(adi), nullptr);
    EXPECT_EQ(LogRecords(converted).size(), 1u);
    EXPECT_EQ(ReadFile(adi), Adif("JA1AAA", "SSTV", "14.230"));
    EXPECT_TRUE(told.empty());
}

// Each record that is not taken is counted under its reason; bands the log
// cannot store are named as the foreign log names them.
TEST_F(ImportDriverTest, ConvertIntoAnyLogWithFigures)
{
    std::string adi = dir / "log.adi";
    // Nine records, each counted under one reason: two are not SSTV, one is below 3.5 MHz, three
    // are on a band the log cannot store, and three are taken.
    WriteFile(adi, Adif("JA1AAA", "SSTV", "14.230") + Adif("JA1BBB", "CW", "14.030") + Adif("JA1CCC", "SSTV", "1.910") +
                       Adif("JA1DDD", "SSTV", "5.3585", "<BAND:3>60m ") +
                       Adif("JA1EEE", "SSTV", "5.3585", "<BAND:3>60M ") +
                       Adif("JA1FFF", "SSTV", "50.1", "<BAND:2>5m ") + Adif("JA1GGG", "SSTV", "3.5", "<BAND:3>80m ") +
                       Adif("JA1HHH", "SSTV", "5.3585") + Adif("JA1III", "RTTY", "5.3585"));
    ImportStats stats;
    EXPECT_EQ(ConvertForeignFile(ForeignAdif, adi.c_str(), (dir / "out.lgd").c_str(), workLog, told, &stats), 1);
    EXPECT_EQ(stats.read, 9);
    // For JA1FFF, the FREQ of 50.1 gives the band even though BAND says 5m.
    EXPECT_EQ(stats.taken, 3); // 14.230, 50.1 (FREQ names 6 m), 3.5
    EXPECT_EQ(stats.notSstv, 2);
    EXPECT_EQ(stats.belowContestBands, 1);
    EXPECT_EQ(stats.unstoredBand, 3);
    // 60m and 60M are named once, in lower case, and JA1HHH, which has no BAND, is named by its
    // frequency.
    EXPECT_EQ(stats.unstoredBandNames, "60m, 5.3585 MHz");
    EXPECT_EQ(LogRecords(dir / "out.lgd").size(), 3u);
}
