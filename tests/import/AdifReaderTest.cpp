// SPDX-License-Identifier: GPL-3.0-or-later
// The ADIF reader: field mapping, record boundaries, ADIF as current logging
// programs write it, long lines, data across line ends and bad input.
#include "import/internal/CLogADIF.h"
#include "import/ImportFixture.h"
#include "support/ShownMessages.h"
#include "util/Globals.h"

#include <chrono>
#include <functional>
#include <random>

namespace {

// Everything one read of a file leaves behind: the records in order, the messages, the first 12
// bytes of the user mode table and the encoding the reader settled on at Open.
struct AdifRun {
    std::vector<QSOREC> records;
    MessageList told; // by the reader and the log of user modes
    // Raw bytes with their NULs, so a mode name can be compared together with the NUL that ends
    // it.
    std::string userModes;
    TextEncoding encoding = TextEncoding::Auto;
};

// Writes content to a fresh temporary file and reads it through a CLogADIF tied to a CLogFile,
// with both sending their messages into run.told. Open is expected to succeed, so the helper suits
// only files that exist. The encoding is taken right after Open, before any record is read, so the
// reader must already have chosen it there.
AdifRun ReadAdif(const std::string& content, TextEncoding asked = TextEncoding::Auto)
{
    TempDir dir;
    std::string path = dir / "log.adi";
    WriteFile(path, content);
    AdifRun run;
    CLogFile modeLog(&run.told);
    CLogADIF reader(modeLog);
    reader.ReportTo(run.told);
    reader.AskEncoding(asked);
    EXPECT_EQ(reader.Open(path.c_str()), 1);
    run.encoding = reader.Encoding();
    run.records = ReadAll(reader);
    QSOREC after = ZeroRecord();
    // One more Read after ReadAll has finished must still give End, so reading past the end stays
    // at the end.
    EXPECT_EQ(reader.Read(after), CLogConv::ReadStep::End) << "reads on after the end";
    EXPECT_EQ(reader.Close(), 1);
    // Assigning with a count copies all 12 bytes, NULs included; the table is read only after
    // Close.
    run.userModes.assign(modeLog.UserModeTable(), 12);
    return run;
}

// A complete SSTV record around extra field tags.
std::string Record(const std::string& extra)
{
    // Fields are spaced as logging programs write them. The extra tags come before EOR so they
    // land in the same record and can overwrite the call, date, time or mode given here.
    return "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV " + extra + "<EOR>\r\n";
}

// Times count two-second steps: 1800 an hour and 30 a minute, so 21:30 is 37800 + 900 = 38700.
constexpr int kJst1230 = 21 * 1800 + 30 * 30; // 12:30 UTC is 21:30 in Japan

} // namespace

TEST(AdifReader, LowerCaseRecordIsMovedToJapanTime)
{
    // No spaces between tags, lower-case names and no line end at all: the record is still read
    // whole.
    AdifRun run = ReadAdif("<call:6>JA1ABC<qso_date:8>20080815<time_on:4>1230<mode:4>SSTV<band:3>20m<eor>");
    ASSERT_EQ(run.records.size(), 1u);
    const QSOREC& r = run.records[0];
    EXPECT_STREQ(r.call, "JA1ABC");
    // The band name 20m gives code 6, the same code that FREQ 14.230 gives in later cases.
    EXPECT_EQ(r.band, 6);
    EXPECT_EQ(r.mode, 8);
    // QSO_DATE 20080815 splits into the two-digit year 8 and the month-day number 815. 12:30 UTC
    // plus nine hours is 21:30, that is 38700, and time_off copies time_on when the record has no
    // TIME_OFF.
    EXPECT_EQ(r.year, 8);
    EXPECT_EQ(+r.date, 815);
    EXPECT_EQ(+r.time_on, 38700);
    EXPECT_EQ(+r.time_off, 38700);
    // With no RST fields, SSTV gets the three-digit default 599 in both directions.
    EXPECT_STREQ(r.his, "599");
    EXPECT_STREQ(r.my, "599");
    EXPECT_TRUE(run.told.empty());
}

TEST(AdifReader, FieldMapping)
{
    struct Case {
        const char* what;
        std::string adif;
        std::function<void(const QSOREC&)> check;
    };
    // Worked values for the first cases: TIME_OFF 123059 is 12*1800 + 30*30 + 59/2 = 21600 + 900 +
    // 29 = 22529, the odd second dropped, plus 16200 for the nine-hour shift. TIME_ON 000000
    // becomes 1 rather than 0 and then gets the same 9*1800.
    const std::vector<Case> cases = {
        {"seconds count beyond four characters", Record("<TIME_OFF:6>123059 "),
         [](const QSOREC& r) { EXPECT_EQ(+r.time_off, 22529 + 16200); }},
        {"midnight is stored as 1 before the shift",
         "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:6>000000 <MODE:4>SSTV <EOR>",
         [](const QSOREC& r) { EXPECT_EQ(+r.time_on, 1 + 9 * 1800); }},
        {"time off of its own", "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1200 <TIME_OFF:4>1205 <EOR>",
         [](const QSOREC& r) {
             // 12:00 UTC becomes 21:00, 21*1800; TIME_OFF moves by the same nine hours and stays
             // five minutes, 150 steps, later.
             EXPECT_EQ(+r.time_on, 21 * 1800);
             EXPECT_EQ(+r.time_off, 21 * 1800 + 5 * 30);
         }},
        {"the shift carries into the next day and year",
         "<CALL:6>JA1ABC <QSO_DATE:8>20251231 <TIME_ON:4>2000 <MODE:4>SSTV <EOR>",
         [](const QSOREC& r) {
             // 20:00 UTC on 31 December plus nine hours is 05:00 on 1 January, so year, date and
             // time all roll over: 26, 101 and 5*1800.
             EXPECT_EQ(r.year, 26);
             EXPECT_EQ(+r.date, 101);
             EXPECT_EQ(+r.time_on, 5 * 1800);
         }},
        {"report before serial", Record("<RST_SENT:3>595 <STX:3>012 <RST_RCVD:2>57 <SRX:1>7 "),
         [](const QSOREC& r) {
             // his is always the report followed by the serial, whatever order their tags come in:
             // 595 + 012. my is 57 + 7, the serial taken as it stands with no padding.
             EXPECT_STREQ(r.his, "595012");
             EXPECT_STREQ(r.my, "577");
         }},
        {"serial before report", Record("<STX:3>012 <RST_SENT:3>595 <SRX:3>034 <RST_RCVD:3>575 "),
         [](const QSOREC& r) {
             // The reversed tag order gives the same joining. In the next case the 10-character
             // report and the 15-character serial make 25, and only the first 20 are kept, report
             // first.
             EXPECT_STREQ(r.his, "595012");
             EXPECT_STREQ(r.my, "575034");
         }},
        {"reports are cut at 20 characters", Record("<STX:15>123456789012345 <RST_SENT:10>5999999999 "),
         [](const QSOREC& r) { EXPECT_STREQ(r.his, "59999999991234567890"); }},
        {"FREQ writes the band even after BAND", Record("<BAND:2>2M <FREQ:6>14.230 "),
         [](const QSOREC& r) {
             // FREQ 14.230 sets band 6 even though BAND 2M came first and named another band, and
             // the frequency is stored as 230. In the cases after it, a BAND after FREQ changes
             // nothing, 80M gives 2, 3cm gives 17 and the unlisted 60m leaves 0.
             EXPECT_EQ(r.band, 6);
             EXPECT_EQ(+r.freq, 230);
         }},
        {"BAND does not overwrite a band from FREQ", Record("<FREQ:9>14.230000 <BAND:2>2M "),
         [](const QSOREC& r) { EXPECT_EQ(r.band, 6); }},
        {"band names: first row wins, any case", Record("<BAND:3>80M "), [](const QSOREC& r) { EXPECT_EQ(r.band, 2); }},
        {"band name 3cm", Record("<BAND:3>3cm "), [](const QSOREC& r) { EXPECT_EQ(r.band, 17); }},
        {"unknown band name", Record("<BAND:3>60m "), [](const QSOREC& r) { EXPECT_EQ(r.band, 0); }},
        {"QSL marks", Record("<QSL_SENT:1>Y <QSL_RCVD:1>  "),
         [](const QSOREC& r) {
             // Y is stored as the character itself; a mark of one blank leaves 0.
             EXPECT_EQ(r.qsl_sent, 'Y');
             EXPECT_EQ(r.qsl_rcvd, 0);
         }},
        {"texts are cut to their slots",
         Record("<NAME:20>ABCDEFGHIJKLMNOPQRST <QTH:29>Tokyo Tokyo Tokyo Tokyo Tokyo <TX_PWR:6>100000 "
                "<QSLMSG:8>TNX QSO! <COMMENT:6>Hello! "),
         [](const QSOREC& r) {
             // The slots hold 16, 28 and 4 characters here: NAME loses its last four letters, QTH
             // of 29 loses its last letter and TX_PWR 100000 keeps 1000, while QSLMSG and COMMENT
             // fit whole.
             EXPECT_STREQ(r.name, "ABCDEFGHIJKLMNOP");
             EXPECT_STREQ(r.qth, "Tokyo Tokyo Tokyo Tokyo Toky");
             EXPECT_STREQ(r.power, "1000");
             EXPECT_STREQ(r.qsl, "TNX QSO!");
             EXPECT_STREQ(r.rem, "Hello!");
         }},
        {"a later field tag overwrites", Record("<CALL:5>W1AW/ "),
         [](const QSOREC& r) { EXPECT_STREQ(r.call, "W1AW/"); }},
        {"CONT and unknown names are passed over with their data",
         Record("<CONT:2>AS <APP_LOGGER_X:10><CALL:3>XX <MY_GRIDSQUARE:4>PM95 "),
         [](const QSOREC& r) { EXPECT_STREQ(r.call, "JA1ABC"); }},
        {"two-digit default report for phone", "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:3>SSB <EOR>",
         [](const QSOREC& r) {
             // In the case above, APP_LOGGER_X:10 takes exactly the ten characters <CALL:3>XX as
             // its data, so that embedded tag never sets the call. Here SSB gets mode 2 and the
             // two-digit default 59 instead of 599.
             EXPECT_EQ(r.mode, 2);
             EXPECT_STREQ(r.his, "59");
         }},
        {"typed field tags of ADIF 3",
         "<CALL:6:S>JA1ABC <QSO_DATE:8:D>20250815 <TIME_ON:6:T>123000 <MODE:4:E>SSTV "
         "<FREQ:9:N>14.230000 <eor>",
         [](const QSOREC& r) {
             // The type letter after the second colon is ignored while the length before it still
             // counts; TIME_ON 123000 gives the same value as 1230.
             EXPECT_STREQ(r.call, "JA1ABC");
             EXPECT_EQ(+r.time_on, kJst1230);
             EXPECT_EQ(r.band, 6);
         }},
        {"text copied as it is, Japanese included", Record("<NAME:4>" + Cp932("太郎") + " <QTH:5>tokyo "),
         [](const QSOREC& r) {
             // CP932 bytes are copied unchanged, so converting them back to UTF-8 gives the
             // original name; QTH keeps its lower case.
             EXPECT_EQ(Utf8(r.name), "太郎");
             EXPECT_STREQ(r.qth, "tokyo");
         }},
    };
    // Each case gets its own temporary file, and SCOPED_TRACE names the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdifRun run = ReadAdif(c.adif);
        ASSERT_EQ(run.records.size(), 1u);
        c.check(run.records[0]);
    }
}

// Field order means nothing in ADIF: a band that BAND named survives a FREQ
// that names no band (frequencies outside the parser's ranges), either way
// round, while a FREQ that does name a band still decides.
TEST(AdifReader, BandIsKeptWhenFreqNamesNoBand)
{
    struct Case {
        const char* band;
        const char* freq;
        int code;
    };
    // The first six frequencies name no band the parser knows, so the band from BAND must survive
    // in either order. 14.230 does name band 6, so it overrides 2M both ways.
    const Case cases[] = {
        {"13cm", "2304.100", 15}, {"13cm", "2320.200", 15}, {"70cm", "445.000", 13}, {"3cm", "10368.100", 17},
        {"6mm", "47088.100", 20}, {"6cm", "5760.100", 16},  {"2M", "14.230", 6},
    };
    // The length written into the tag is the data's byte count; the trailing space separates it
    // from the next tag.
    auto tag = [](const char* name, const char* data) {
        return "<" + std::string(name) + ":" + std::to_string(std::strlen(data)) + ">" + data + " ";
    };
    for (const Case& c : cases) {
        // Each pair is tried with BAND first and with FREQ first.
        for (bool bandFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.band) + " " + c.freq + (bandFirst ? " BAND first" : " FREQ first"));
            const std::string fields = bandFirst ? tag("BAND", c.band) + tag("FREQ", c.freq)
                                                 : tag("FREQ", c.freq) + tag("BAND", c.band);
            AdifRun run = ReadAdif(Record(fields));
            ASSERT_EQ(run.records.size(), 1u);
            EXPECT_EQ(run.records[0].band, c.code);
        }
    }
    // Without BAND, such a frequency still names no band.
    AdifRun run = ReadAdif(Record("<FREQ:8>2304.100 "));
    // 2304.100 on its own leaves band 0, which shows that the 15 in the loop came from BAND.
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(run.records[0].band, 0);
}

// Modern logging programs write UTF-8: such texts are stored in CP932, cut
// only between characters; anything else stays the bytes it was.
TEST(AdifReader, Utf8TextsBecomeCp932)
{
    // The length counts bytes of the UTF-8 data, so a kanji counts three.
    auto field = [](const char* name, const std::string& data) {
        return "<" + std::string(name) + ":" + std::to_string(data.size()) + ">" + data + " ";
    };
    // NAME is 17 bytes once in CP932, QTH and COMMENT hold letters CP932 lacks, QSLMSG is plain
    // ASCII and CALL repeats the record's call.
    const std::string fields = field("NAME", "A山田太郎さんです") + field("QTH", "Montréal") +
                               field("COMMENT", "Grüße aus Köln") + field("QSLMSG", "TNX 73") + field("CALL", "JA1ABC");
    AdifRun run = ReadAdif(Record(fields));
    ASSERT_EQ(run.records.size(), 1u);
    const QSOREC& r = run.records[0];
    // 17 bytes in CP932: the last character does not fit in 16 and goes whole.
    EXPECT_EQ(r.name, Cp932("A山田太郎さんで"));
    // Each character without a CP932 form becomes one '?': é in Montréal, and ü, ß and ö in the
    // comment.
    EXPECT_STREQ(r.qth, "Montr?al");
    EXPECT_STREQ(r.rem, "Gr??e aus K?ln");
    EXPECT_STREQ(r.qsl, "TNX 73");

    // CP932 data (not UTF-8) are copied as they come, cut by bytes.
    run = ReadAdif(Record(field("QTH", Cp932("東京都") + "\xff")));
    // A trailing 0xff is no UTF-8, so this file is read as CP932 and its bytes arrive unchanged,
    // 0xff included.
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(std::string(run.records[0].qth), Cp932("東京都") + "\xff");
}

// One encoding for the whole file: what a Japanese user wrote in CP932
// reaches the log as the same bytes; UTF-8 texts become CP932. Asked for,
// an encoding holds whatever the file looks like.
TEST(AdifReader, TextsAreReadInTheFilesOneEncoding)
{
    auto field = [](const char* name, const std::string& data) {
        return "<" + std::string(name) + ":" + std::to_string(data.size()) + ">" + data + " ";
    };
    // asked goes to AskEncoding; used is what Encoding() must report after Open.
    struct Case {
        const char* what;
        std::string file;
        TextEncoding asked;
        TextEncoding used;
        std::string name; // the record's name, or comment when the file has no NAME
    };
    const TextEncoding kAuto = TextEncoding::Auto;
    const TextEncoding kCp932 = TextEncoding::Cp932;
    const TextEncoding kUtf8 = TextEncoding::Utf8;
    const std::string bom = "\xef\xbb\xbf";
    const Case cases[] = {
        {"ﾐｷ", Record(field("NAME", "\xd0\xb7")), kAuto, kCp932, "\xd0\xb7"},
        {"ﾃｽ", Record(field("NAME", "\xc3\xbd")), kAuto, kCp932, "\xc3\xbd"},
        {"ﾅｵ", Record(field("NAME", "\xc5\xb5")), kAuto, kCp932, "\xc5\xb5"},
        {"IBM kanji and ｱ", Record(field("NAME", "\xfa\x9f\xb1")), kAuto, kCp932, "\xfa\x9f\xb1"},
        {"F5 to FF lead", Record(field("COMMENT", "x\xfd\x80\x80y")), kAuto, kCp932, "x\xfd\x80\x80y"},
        {"山﨑 髙橋 in UTF-8", Record(field("NAME", "山﨑 髙橋")), kAuto, kUtf8, Cp932("山﨑 髙橋")},
        {"山﨑 髙橋 in CP932, NEC codes", Record(field("NAME", "\x8e\x52\xed\x95 \xee\xe0\x8b\xb4")), kAuto, kCp932,
         "\x8e\x52\xed\x95 \xee\xe0\x8b\xb4"},
        {"山﨑 髙橋 in CP932, IBM codes", Record(field("NAME", "\x8e\x52\xfa\xb1 \xfb\xfc\x8b\xb4")), kAuto, kCp932,
         "\x8e\x52\xfa\xb1 \xfb\xfc\x8b\xb4"},
        // CP932 has no ü or é.
        {"Müller", Record(field("NAME", "Müller")), kAuto, kUtf8, "M?ller"},
        {"José", Record(field("NAME", "José")), kAuto, kUtf8, "Jos?"},
        {"byte-order mark", bom + Record(field("NAME", "\xd0\xb7")), kAuto, kUtf8, Cp932("з")},
        {"mixed file", Record(field("NAME", "山田")) + Record(field("QTH", Cp932("東京"))), kAuto, kCp932, "山田"},
        {"CP932 asked for a UTF-8 file", Record(field("NAME", "Müller")), kCp932, kCp932, "Müller"},
        {"UTF-8 asked for ﾐｷ", Record(field("NAME", "\xd0\xb7")), kUtf8, kUtf8, Cp932("з")},
        {"UTF-8 asked for a CP932 kanji", Record(field("NAME", Cp932("東京"))), kUtf8, kUtf8, "????"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdifRun run = ReadAdif(c.file, c.asked);
        // In the mixed file the CP932 QTH of the second record makes the whole file CP932, so the
        // first record's UTF-8 name stays raw bytes.
        EXPECT_EQ(run.encoding, c.used);
        ASSERT_GE(run.records.size(), 1u);
        const QSOREC& r = run.records[0];
        // Cases without NAME put their text in COMMENT, so an empty name falls back to rem.
        EXPECT_EQ(std::string(r.name[0] ? r.name : r.rem), c.name);
    }
}

TEST(AdifReader, NewModeNameGoesIntoTheGivenUserModeTable)
{
    // JT65 is not among the modes the reader knows, so it is added to the mode log's user table
    // and the record gets code 48.
    AdifRun run = ReadAdif("<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>JT65 <EOR>");
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(run.records[0].mode, 48);
    // Five bytes are compared, so the NUL that ends the name is checked too.
    EXPECT_EQ(run.userModes.substr(0, 5), std::string("JT65\0", 5));
}

TEST(AdifReader, AdifThreeFileFromALoggingProgram)
{
    // Header text before the first "<", header fields, EOH and EOR in mixed
    // case, application fields, CR LF and LF line ends and a last record
    // without a line end.
    std::string file = "ADIF export from SomeLogger 2.1\r\n"
                       "Created 2025-09-01\r\n"
                       "<ADIF_VER:5>3.1.4 <PROGRAMID:10>SomeLogger <CREATED_TIMESTAMP:15>20250901 120000\r\n"
                       "<Eoh>\r\n"
                       "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:6>123000 <BAND:3>20m <MODE:4>SSTV "
                       "<FREQ:9>14.230000 <RST_SENT:3>595 <STX:3>001 <RST_RCVD:3>575 <SRX:3>010 "
                       "<APP_SOMELOGGER_ID:4>1234 <eor>\n"
                       "<CALL:4>W1AW\n<QSO_DATE:8>20250816\n<TIME_ON:4>0100\n<MODE:4>SSTV\n<FREQ:5>7.040\n<EoR>\r\n"
                       "<CALL:5>K1ABC <QSO_DATE:8>20250817 <TIME_ON:4>0200 <MODE:4>SSTV <FREQ:6>21.340 <EOR>";
    AdifRun run = ReadAdif(file);
    // Header text, header fields and EOH make no record; only the three QSOs count.
    ASSERT_EQ(run.records.size(), 3u);
    EXPECT_STREQ(run.records[0].call, "JA1ABC");
    // STX and SRX come after their reports and are joined to them: 595001 and 575010.
    EXPECT_STREQ(run.records[0].his, "595001");
    EXPECT_STREQ(run.records[0].my, "575010");
    EXPECT_EQ(+run.records[0].time_on, kJst1230);
    EXPECT_STREQ(run.records[1].call, "W1AW");
    // The second record spreads its tags over LF-ended lines. FREQ 7.040 gives band 4, and 01:00
    // UTC plus nine hours is 10*1800 on the same date, 816.
    EXPECT_EQ(run.records[1].band, 4);
    EXPECT_EQ(+run.records[1].date, 816);
    EXPECT_EQ(+run.records[1].time_on, 10 * 1800);
    EXPECT_STREQ(run.records[2].call, "K1ABC");
    // The last record has no line end after EOR and still counts; 21.340 gives band 8.
    EXPECT_EQ(run.records[2].band, 8);
}

// What real ADIF files hold before their first field tag is never
// taken for the sign of another kind of file.
TEST(AdifReader, EveryStartOfARealFileIsTaken)
{
    const std::string record = Record("");
    struct Case {
        const char* what;
        std::string file;
    };
    // The lead-ins hold brackets that are no field tags, control characters, CP932 and UTF-8 bytes
    // and 100 kB before the first tag; none of them may cause a refusal or a message.
    const std::vector<Case> cases = {
        {"records only", record},
        {"a header text without <EOH>", "Exported by SomeLogger 2.1\r\n\r\n" + record},
        {"a header text with <EOH>", "SomeLogger\r\n<ADIF_VER:5>3.1.4\r\n<PROGRAMID:4>Test\r\n<EOH>\r\n" + record},
        {"<EOH> alone", "<eoh>\n" + record},
        {"lower-case tags", "<call:6>JA1ABC <qso_date:8>20250815 <time_on:4>1230 <mode:4>SSTV <eor>"},
        {"data types", "<CALL:6:S>JA1ABC <QSO_DATE:8:D>20250815 <TIME_ON:4:T>1230 <MODE:4:E>SSTV <EOR>"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBFMyLog \xE3\x83\xAD\xE3\x82\xB0\r\n<EOH>\r\n" + record},
        {"CP932 texts in the header", Cp932("ログ 出力: 東京\r\n") + "<EOH>\r\n" + record},
        {"angle brackets in the header text", "Made by <MyLog> for <you>: 1 < 2 > 0\r\n" + record},
        {"a tab, a form feed and a DOS end-of-file mark", "Log\t2025\f\r\n\x1A" + record},
        {"a header text of 100 kB", std::string(100 * 1024, '-') + "\r\n" + record},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdifRun run = ReadAdif(c.file);
        ASSERT_EQ(run.records.size(), 1u);
        EXPECT_STREQ(run.records[0].call, "JA1ABC");
        EXPECT_TRUE(run.told.empty());
    }
}

TEST(AdifReader, LastRecordWithoutEor)
{
    // The record has a call and a time but no EOR.
    const std::string body = "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV";
    struct Case {
        const char* what;
        std::string file;
        size_t records;
    };
    // A record left open at the end of the file is taken only when it has a call and a time; a
    // header alone yields nothing.
    const std::vector<Case> cases = {
        {"ending in a line break", body + "\r\n", 1},
        {"without a line end", body, 1},
        {"after a complete record", Record("") + body, 2},
        {"without a call it is dropped", "<QSO_DATE:8>20250815 <TIME_ON:4>1230\r\n", 0},
        {"without a time it is dropped", "<CALL:6>JA1ABC <MODE:4>SSTV\r\n", 0},
        {"a header alone", "Exported by a logger\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdifRun run = ReadAdif(c.file);
        ASSERT_EQ(run.records.size(), c.records);
        if (c.records) {
            // The record left open at the end comes last.
            EXPECT_STREQ(run.records.back().call, "JA1ABC");
        }
    }
}

TEST(AdifReader, LineEndsOfEveryKindSeparateLines)
{
    // LF, CR LF and a lone CR each end a line; nothing after a CR is lost.
    std::string r1 = "<CALL:4>W1AA <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>";
    std::string r2 = "<CALL:4>W1BB <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>";
    std::string r3 = "<CALL:4>W1CC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>";
    // r1 ends with a lone CR, r2 with LF and r3 with CR LF.
    AdifRun run = ReadAdif(r1 + "\r" + r2 + "\n" + r3 + "\r\n");
    ASSERT_EQ(run.records.size(), 3u);
    EXPECT_STREQ(run.records[0].call, "W1AA");
    EXPECT_STREQ(run.records[1].call, "W1BB");
    EXPECT_STREQ(run.records[2].call, "W1CC");
}

TEST(AdifReader, LongLinesAreReadWhole)
{
    // One line of 5,000 characters whose RST_SENT field tag lies across the
    // 1023rd character, followed on the same line by its serial number and
    // a second record.
    std::string head = "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 ";
    std::string pad = "<COMMENT:5>long! ";
    // Pads with COMMENT fields until one more would pass 1015 characters, then fills with spaces
    // to exactly 1015.
    while (head.size() + pad.size() < 1015)
        head += pad;
    head += std::string(1015 - head.size(), ' ');
    // The 12-character tag "<RST_SENT:3>" then covers characters 1015 to 1026 and crosses position
    // 1023, as the two checks below confirm.
    std::string line = head + "<RST_SENT:3>595 ";
    ASSERT_LT(line.find("<RST_SENT"), 1022u);
    ASSERT_GT(line.find("<RST_SENT") + 12, 1023u);
    // STX 012 still belongs to the first record; a second whole record follows on the same line.
    std::string tail = "<STX:3>012 <EOR> <CALL:4>W1AW <QSO_DATE:8>20250816 <TIME_ON:4>0100 <MODE:4>SSTV <EOR>";
    // 16 is the size of the filler tag itself when its length has four digits, so the declared
    // length equals the run of x added next and the filler takes exactly that run.
    std::string filler = "<APP_X_PAD:" + std::to_string(5000 - line.size() - tail.size() - 16) + ">";
    line += filler;
    line += std::string(5000 - line.size() - tail.size(), 'x');
    line += tail;
    ASSERT_EQ(line.size(), 5000u);

    AdifRun run = ReadAdif(line + "\r\n");
    ASSERT_EQ(run.records.size(), 2u);
    EXPECT_STREQ(run.records[0].call, "JA1ABC");
    // 595012 shows a report from before the 1023rd character joined to a serial nearly 4000
    // characters later.
    EXPECT_STREQ(run.records[0].his, "595012");
    // Every pad writes "long!" again, and the last one wins.
    EXPECT_STREQ(run.records[0].rem, "long!");
    EXPECT_EQ(run.records[0].band, 6);
    EXPECT_STREQ(run.records[1].call, "W1AW");
}

TEST(AdifReader, DataAcrossLineEnds)
{
    struct Case {
        const char* what;
        std::string file;
        const char* rem;
        const char* call;
    };
    // Data lengths count line-end bytes: "first\r\nsecond" is 13 bytes and "a\r\nb\r\nc\r\n" is 9.
    // Each line end within the data comes out as one space, a trailing one included.
    const std::vector<Case> cases = {
        {"CR LF inside the data",
         "<CALL:6>JA1ABC <COMMENT:13>first\r\nsecond <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>", "first second",
         "JA1ABC"},
        {"LF inside the data, ending at a line end",
         "<CALL:6>JA1ABC <COMMENT:12>first\nsecond\n<QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>", "first second",
         "JA1ABC"},
        {"several lines", "<CALL:6>JA1ABC <COMMENT:9>a\r\nb\r\nc\r\n<QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>",
         "a b c ", "JA1ABC"},
        // A length that is simply too large never eats the next field tag:
        // such data stay empty and the rest of the line goes, as within a line.
        {"a wrong length does not swallow the next field tag",
         "<COMMENT:30>Hello\r\n<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>", "", "JA1ABC"},
        {"data that run past the end of the file",
         "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <COMMENT:50>Hello\r\nworld", "", "JA1ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdifRun run = ReadAdif(c.file);
        // A COMMENT:50 that runs past the end of the file leaves the comment empty, and the record
        // left open at the end is still taken with its call.
        ASSERT_EQ(run.records.size(), 1u);
        EXPECT_STREQ(run.records[0].rem, c.rem);
        EXPECT_STREQ(run.records[0].call, c.call);
    }
}

TEST(AdifReader, BadTags)
{
    // rest closes the record, so every case must give exactly one record.
    const std::string rest = "<QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <EOR>\r\n";
    struct Case {
        const char* what;
        std::string file;
        const char* call;
        const char* rem;
    };
    // In the first case COMMENT:99 drops the rest of its line, EOR included, so the record carries
    // on into rest and keeps JA1ABC. A huge length, 4294967302 = 2^32 + 6 or a negative length
    // leaves the call empty, so no wrapped length of 6 picks up JA1ABC; the record closed by EOR
    // is taken all the same.
    const std::vector<Case> cases = {
        {"length beyond the line: empty data, the rest of the line goes",
         "<CALL:6>JA1ABC <COMMENT:99>short <EOR>\r\n" + rest, "JA1ABC", ""},
        {"huge length", "<CALL:99999999999999999999999999>JA1ABC\r\n<COMMENT:2>ok " + rest, "", "ok"},
        {"length that wraps a 32-bit number to 6", "<CALL:4294967302>JA1ABC\r\n<COMMENT:2>ok " + rest, "", "ok"},
        {"negative length", "<CALL:-6>JA1ABC\r\n<COMMENT:2>ok " + rest, "", "ok"},
        {"a '<' with no '>' takes the rest of the line", "<COMMENT:2 no\r\n<CALL:4>W1AW " + rest, "W1AW", ""},
        {"'>' in double quotes does not end the field tag", "<CALL:6>JA1ABC <\"A>B\":2>xy <COMMENT:2>ok " + rest,
         "JA1ABC", "ok"},
        {"empty field tag and lengths", "<> <:> <CALL:>JA1ABC <COMMENT::>x <CALL:4>W1AW " + rest, "W1AW", ""},
        {"a NUL ends the line's text", std::string("<CALL:4>W1AW <COMMENT:2>ok\0<CALL:6>JA1ABC\r\n", 43) + rest, "W1AW",
         "ok"},
    };
    // The NUL case gives its string 43 bytes explicitly, since the literal would otherwise end at
    // the NUL; the JA1ABC after the NUL is never read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdifRun run = ReadAdif(c.file);
        ASSERT_EQ(run.records.size(), 1u);
        EXPECT_STREQ(run.records[0].call, c.call);
        EXPECT_STREQ(run.records[0].rem, c.rem);
        EXPECT_TRUE(run.told.empty());
    }
}

TEST(AdifReader, BinaryGarbageEndsSoundly)
{
    // A fixed seed gives every run the same 20 files.
    std::mt19937 random(12345);
    std::string alphabet = "<>:\"\r\n\t 0123456789ABCEORHeorh";
    for (int round = 0; round < 20; ++round) {
        std::string file(64 * 1024, '\0');
        for (char& c : file) {
            // Half random bytes, half characters that make field tags.
            unsigned v = random();
            // Odd values give the byte from bits 8 to 15, even ones a character of alphabet, so
            // brackets, colons, digits and the letters of EOR and EOH turn up often.
            c = (v & 1) ? static_cast<char>(v >> 8) : alphabet[(v >> 8) % alphabet.size()];
        }
        // After a record, which makes it an ADIF file to be read through.
        AdifRun run = ReadAdif(Record("") + file);
        // Only field sizes are checked: a call of at most 16 and a comment of at most 56
        // characters show that no text ran past its slot.
        for (const QSOREC& r : run.records) {
            EXPECT_LE(std::strlen(r.call), 16u);
            EXPECT_LE(std::strlen(r.rem), 56u);
        }
    }
}

TEST(AdifReader, TenMegabyteSingleLine)
{
    // One record repeated with no line break between copies, so the whole file is a single line.
    std::string one = "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <FREQ:6>14.230 "
                      "<RST_SENT:3>595 <STX:3>001 <COMMENT:20>twenty characters!!! <EOR> ";
    std::string file;
    size_t count = 0;
    // Adds whole records while the file stays within 10 MiB, counting them for the check below.
    while (file.size() + one.size() <= 10u * 1024 * 1024) {
        file += one;
        ++count;
    }
    auto start = std::chrono::steady_clock::now();
    AdifRun run = ReadAdif(file);
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.records.size(), count);
    EXPECT_STREQ(run.records.back().his, "595001");
    EXPECT_STREQ(run.records.back().rem, "twenty characters!!!");
    EXPECT_LT(seconds, 10.0) << "reading one long line must not be quadratic";
}

TEST(AdifReader, JunkRunsDoNotLoseTheRecordsAround)
{
    // Megabytes without a line break, and a run of NULs, between records.
    std::string junk(3 * CLineReader::kLineMax, 'x');
    // Three times the reader's line limit each, for the run of x and the run of NULs.
    std::string nuls(3 * CLineReader::kLineMax, '\0');
    // COMMENT:4 takes the first four x characters; the rest of the run holds no '<' and is passed
    // over up to W1AW's CALL tag.
    AdifRun run =
        ReadAdif(Record("") + "<COMMENT:4>" + junk + "<CALL:4>W1AW <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>" + nuls +
                 "\r\n<CALL:5>K1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>");
    ASSERT_EQ(run.records.size(), 3u);
    EXPECT_STREQ(run.records[0].call, "JA1ABC");
    EXPECT_STREQ(run.records[1].call, "W1AW");
    EXPECT_STREQ(run.records[1].rem, "xxxx");
    EXPECT_STREQ(run.records[2].call, "K1ABC");
}

TEST(AdifReader, OpenFailureMessageByLanguage)
{
    TempDir dir;
    std::string path = dir / "missing.adi";
    struct Case {
        bool english;
        const char* text;
    };
    // The one open error in each language, with %s for the path.
    const Case cases[] = {
        {true, "Can't open '%s'"},
        {false, "'%s'がオープンできません."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        CLogFile modeLog;
        CLogADIF reader(modeLog);
        // A missing file gives 0 and leaves the reader closed; Read then gives End and Close still
        // returns 1.
        EXPECT_EQ(reader.Open(path.c_str()), 0);
        EXPECT_FALSE(reader.IsOpen());
        QSOREC r = ZeroRecord();
        EXPECT_EQ(reader.Read(r), CLogConv::ReadStep::End);
        EXPECT_EQ(reader.Close(), 1);
        // The open error goes to the reader's own messages, not to the mode log.
        EXPECT_TRUE(modeLog.Messages().empty());
        // No ReportTo here, so the message is read from reader.Messages(); Shown picks the English
        // or the Japanese text.
        const auto told = Shown(reader.Messages(), c.english);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, MessageKind::Error);
        char expected[512];
        std::snprintf(expected, sizeof expected, c.text, path.c_str());
        EXPECT_EQ(told[0].utf8, expected);
    }
}

TEST(AdifReader, ReopenStartsAfresh)
{
    TempDir dir;
    // a.adi holds two records, b.adi one.
    WriteFile(dir / "a.adi", Record("") + Record(""));
    WriteFile(dir / "b.adi", "<CALL:4>W1AW <QSO_DATE:8>20250815 <TIME_ON:4>1230 <EOR>");
    CLogFile modeLog;
    CLogADIF reader(modeLog);
    ASSERT_EQ(reader.Open((dir / "a.adi").c_str()), 1);
    QSOREC r = ZeroRecord();
    ASSERT_EQ(reader.Read(r), CLogConv::ReadStep::Record);
    // Opening b.adi while a.adi still has a record unread must drop that record and start b.adi
    // from its beginning.
    ASSERT_EQ(reader.Open((dir / "b.adi").c_str()), 1);
    std::vector<QSOREC> records = ReadAll(reader);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].call, "W1AW");
    EXPECT_EQ(reader.Close(), 1);
    EXPECT_FALSE(reader.IsOpen());
}
