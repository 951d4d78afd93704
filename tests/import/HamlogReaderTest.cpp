// SPDX-License-Identifier: GPL-3.0-or-later
// The Turbo HAMLOG reader: the .dbs table, the .DBR text file beside it,
// and what happens when either is damaged or missing.
#include "import/internal/CHamLog.h"
#include "import/ImportFixture.h"
#include "support/ShownMessages.h"

#include <functional>

namespace {

// Holds what one read produced: the value Open returned (1 opened, 0 refused, as the tests below
// expect), every record ReadAll returned, and every message met, in order.
struct HamRun {
    int opened = 0;
    std::vector<QSOREC> records;
    // The reader reports here through ReportTo, and the log of user modes is built on the same
    // list, so one list shows the messages of both in the order they were raised.
    MessageList told; // by the reader and the log of user modes
};

// The reader speaks Japanese whatever the user reads: the message's text.
std::string Said(const Message& message)
{
    // Renders the message in both languages and fails the test if they differ; the Japanese text
    // is what callers then match against.
    const std::string text = Shown(message, false).utf8;
    EXPECT_EQ(Shown(message, true).utf8, text) << "a reader's message in English";
    return text;
}

// Writes log.dbs (and log.DBR unless texts is null) and reads them.
HamRun ReadHamlog(const std::string& table, const std::string* texts, const std::string& textName = "log.DBR")
{
    // The folder lives only for this call; the reader is closed before the return, so the folder
    // goes away with nothing left open in it.
    TempDir dir;
    std::string path = dir / "log.dbs";
    WriteFile(path, table);
    // A null texts leaves no .DBR at all, the case MissingTextFileWarnsOnceAndGoesOn needs;
    // textName lets a test write the file under another spelling of its name.
    if (texts)
        WriteFile(dir / textName, *texts);
    HamRun run;
    CLogFile modeLog(&run.told);
    CHamLog reader(modeLog);
    reader.ReportTo(run.told);
    // Reading and closing run even when Open returns 0, so each test also sees that a refused
    // table gives no records.
    run.opened = reader.Open(path.c_str());
    run.records = ReadAll(reader, false);
    // Close is expected to return 1 whether or not Open succeeded.
    EXPECT_EQ(reader.Close(), 1);
    return run;
}

// Builds a one-record table from record; without texts, the .DBR is still written, taken from a
// default HamTexts, so only the given record's own fields are under test.
HamRun ReadOne(const HamRecord& record, HamTexts* texts = nullptr)
{
    // Kept in this scope so the string it holds outlives the call to ReadHamlog that reads it.
    HamTexts none;
    return ReadHamlog(HamTable({record}), texts ? &texts->file : &none.file);
}

} // namespace

// One record with all three texts of its .DBR block: the QTH, a first remark with SN and POW, and
// a second remark with RN and END.
TEST(HamlogReader, RecordWithTexts)
{
    HamTexts texts;
    HamRecord rec;
    rec.name = "Taro";
    rec.qsl = "JY ";
    // The QTH keeps its trailing blanks and the first remark its blanks at both ends, so the
    // expected values below show that they are trimmed away.
    rec.textOffset = texts.Add("Tokyo  ", "  SN[012] nice pictures POW[50]  ", "RN(034) via bureau END[1245]");
    HamRun run = ReadOne(rec, &texts);
    ASSERT_EQ(run.opened, 1);
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_TRUE(run.told.empty());
    const QSOREC& r = run.records[0];
    // Call, band, frequency, mode, date and time_on come from a default HamRecord; only the name,
    // QSL and texts are set here.
    EXPECT_STREQ(r.call, "JA1ABC");
    EXPECT_EQ(r.band, 6);
    EXPECT_EQ(+r.freq, 225);
    EXPECT_EQ(r.mode, 8);
    EXPECT_STREQ(r.name, "Taro");
    EXPECT_EQ(r.year, 25);
    // The date is month times 100 plus day: 15 August is 815.
    EXPECT_EQ(+r.date, 815);
    // Times are hours times 1800 plus minutes times 30: 21:30 gives 37800 + 900 = 38700. time_off
    // comes from END[1245] in the second remark.
    EXPECT_EQ(+r.time_on, 21 * 1800 + 30 * 30);
    EXPECT_EQ(+r.time_off, 12 * 1800 + 45 * 30);
    EXPECT_STREQ(r.qth, "Tokyo");
    // The SN and POW keywords are taken out of the first remark, and what is left is trimmed.
    EXPECT_STREQ(r.rem, "nice pictures");
    // Leading blanks of the second remark text stay (only the first loses them).
    EXPECT_STREQ(r.qsl, " via bureau");
    // POW[50] goes to power, and the digits of SN[012] and RN(034) are added after the 595
    // reports.
    EXPECT_STREQ(r.power, "50");
    EXPECT_STREQ(r.his, "595012");
    EXPECT_STREQ(r.my, "595034");
    // The second QSL character, 'Y', is the sent mark; the blank third character leaves qsl_rcvd
    // at 0.
    EXPECT_EQ(r.qsl_sent, 'Y');
    EXPECT_EQ(r.qsl_rcvd, 0);
    // usr1 holds the QSL characters; the report keeps its first 11.
    EXPECT_STREQ(UserField(r, 0), "QSL[JY ]");
}

// Each case changes one part of a default HamRecord through set and checks the fields it should
// produce in the one record read back.
TEST(HamlogReader, TableFields)
{
    struct Case {
        const char* what;
        std::function<void(HamRecord&)> set;
        std::function<void(const QSOREC&)> check;
    };
    const std::vector<Case> cases = {
        {"7.05 MHz packed",
         [](HamRecord& h) { h.freq[0] = 0xA2, h.freq[1] = 0x11, h.freq[2] = 0x01, h.freq[3] = 0x81; },
         [](const QSOREC& r) {
             // The packed frequency bytes are given as they are; only the resulting band and
             // frequency are checked.
             EXPECT_EQ(r.band, 4);
             EXPECT_EQ(+r.freq, 50);
         }},
        {"frequency as characters",
         [](HamRecord& h) { h.freq[0] = '4', h.freq[1] = '3', h.freq[2] = '0', h.freq[3] = 0; },
         [](const QSOREC& r) { EXPECT_EQ(r.band, 13); }},
        {"trailing zeros kept (rule 6)",
         [](HamRecord& h) { h.freq[0] = 0xA2, h.freq[1] = 0x11, h.freq[2] = 0x01, h.freq[3] = 0x80 | (6 << 3) | 1; },
         [](const QSOREC& r) {
             // Same bytes as the case above except the last, with the same band and frequency
             // expected.
             EXPECT_EQ(r.band, 4);
             EXPECT_EQ(+r.freq, 50);
         }},
        {"mode STV", [](HamRecord& h) { h.mode = "STV"; }, [](const QSOREC& r) { EXPECT_EQ(r.mode, 8); }},
        {"mode FTV", [](HamRecord& h) { h.mode = "FTV"; }, [](const QSOREC& r) { EXPECT_EQ(r.mode, 11); }},
        {"mode RTT", [](HamRecord& h) { h.mode = "RTT"; }, [](const QSOREC& r) { EXPECT_EQ(r.mode, 5); }},
        {"mode SSB", [](HamRecord& h) { h.mode = "SSB"; }, [](const QSOREC& r) { EXPECT_EQ(r.mode, 2); }},
        {"UTC moves to Japan time across the year",
         [](HamRecord& h) { h.utc = true, h.year = 25, h.month = 12, h.day = 31, h.hour = 20, h.minute = 15; },
         [](const QSOREC& r) {
             // Reading the record as Japan time, UTC plus nine hours, moves 20:15 on 31 December
             // of year 25 to 05:15 on 1 January of year 26, changing day, month and year together.
             EXPECT_EQ(r.year, 26);
             EXPECT_EQ(+r.date, 101);
             EXPECT_EQ(+r.time_on, 5 * 1800 + 15 * 30);
         }},
        {"local time is taken as it is", [](HamRecord& h) { h.month = 12, h.day = 31, h.hour = 20, h.minute = 0; },
         [](const QSOREC& r) {
             // Without the utc flag, the date and time are taken as they are stored: 31 December
             // at 20:00 gives 1231 and 20 * 1800.
             EXPECT_EQ(+r.date, 1231);
             EXPECT_EQ(+r.time_on, 20 * 1800);
         }},
        {"midnight is stored as 1", [](HamRecord& h) { h.hour = 0, h.minute = 0; },
         [](const QSOREC& r) {
             // An hour and minute of 0 would give 0 by the formula above; the reader stores 1
             // instead, for time_on and time_off alike.
             EXPECT_EQ(+r.time_on, 1);
             EXPECT_EQ(+r.time_off, 1);
         }},
        {"designator after the call", [](HamRecord& h) { h.designator = "KH6"; },
         [](const QSOREC& r) { EXPECT_STREQ(r.call, "JA1ABC/KH6"); }},
        {"two-character reports", [](HamRecord& h) { h.sent = "59", h.rcvd = "57"; },
         [](const QSOREC& r) {
             // Reports shorter than three characters are taken as they are.
             EXPECT_STREQ(r.his, "59");
             EXPECT_STREQ(r.my, "57");
         }},
        {"QSL via JARL, nothing marked", [](HamRecord& h) { h.qsl = "J  "; },
         [](const QSOREC& r) {
             // A 'J' route with blank marks gives no sent or received flag, while usr1 still holds
             // the three QSL characters unchanged.
             EXPECT_EQ(r.qsl_sent, 0);
             EXPECT_EQ(r.qsl_rcvd, 0);
             EXPECT_STREQ(UserField(r, 0), "QSL[J  ]");
         }},
        {"no QSL", [](HamRecord& h) { h.qsl = "N  "; }, [](const QSOREC& r) { EXPECT_EQ(r.qsl_sent, 'N'); }},
        {"sent mark upper-cased", [](HamRecord& h) { h.qsl = "Jy*"; },
         [](const QSOREC& r) {
             // The second QSL character is upper-cased for qsl_sent, and the third is taken as it
             // is for qsl_rcvd.
             EXPECT_EQ(r.qsl_sent, 'Y');
             EXPECT_EQ(r.qsl_rcvd, '*');
         }},
        {"other route in lower case", [](HamRecord& h) { h.qsl = "D  "; },
         [](const QSOREC& r) { EXPECT_EQ(r.qsl_sent, 'd'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HamRecord rec;
        c.set(rec);
        HamRun run = ReadOne(rec);
        ASSERT_EQ(run.records.size(), 1u);
        c.check(run.records[0]);
    }
}

// Keywords in the remarks that change the call: $DX puts the designator before the call, ToRadio
// and CALL replace it.
TEST(HamlogReader, RemarkKeywordsAndPrefixFirstCalls)
{
    struct Case {
        const char* what;
        std::string designator;
        std::string remark1, remark2;
        const char* call;
        const char* rem;
    };
    // A $DX in either remark changes the call, but only in the first remark does it stay in the
    // remark text. When both ToRadio and CALL appear, ToRadio gives the call and the CALL keyword
    // is left in the remark.
    const std::vector<Case> cases = {
        {"$DX writes the prefix first", "KH6", "$DX", "", "KH6/JA1ABC", "$DX"},
        {"$DX in the second remark", "KH6", "", "x $DX", "KH6/JA1ABC", ""},
        {"ToRadio wins over CALL", "", "ToRadio[8J1RL] CALL[JA1XYZ]", "", "8J1RL", "CALL[JA1XYZ]"},
        {"CALL keyword", "KH6", "CALL(W1AW) ok", "", "W1AW", "ok"},
        {"ENV and M", "", "ENV[7] M[!] x", "", "JA1ABC", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HamTexts texts;
        HamRecord rec;
        rec.designator = c.designator;
        rec.textOffset = texts.Add("", c.remark1, c.remark2);
        HamRun run = ReadOne(rec, &texts);
        ASSERT_EQ(run.records.size(), 1u);
        EXPECT_STREQ(run.records[0].call, c.call);
        EXPECT_STREQ(run.records[0].rem, c.rem);
    }
}

// Each damaged table makes Open return 0 with exactly one error and no records.
TEST(HamlogReader, WrongTableHeader)
{
    std::string good = HamTable({HamRecord()});
    std::string badMagic = good;
    // Only the first byte differs from a table that opens.
    badMagic[0] = 0x1B;
    struct Case {
        const char* what;
        std::string table;
    };
    // HamTable's further arguments set the header length and record length it writes: a 448-byte
    // header is refused, and so is a 449-byte header with 57-byte records. A table cut to 31 bytes
    // is refused, while TableShapes shows that 32 bytes are enough to open.
    const std::vector<Case> cases = {
        {"first byte", badMagic},
        {"header length", HamTable({HamRecord()}, 448)},
        {"record length", HamTable({HamRecord()}, 449, 57)},
        {"shorter than the header", good.substr(0, 31)},
        {"empty", ""},
    };
    HamTexts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HamRun run = ReadHamlog(c.table, &texts.file);
        EXPECT_EQ(run.opened, 0);
        EXPECT_TRUE(run.records.empty());
        ASSERT_EQ(run.told.size(), 1u);
        EXPECT_EQ(run.told[0].kind, MessageKind::Error);
        // Unlike the reader's other messages, the refusal names the file in
        // the user's language.
        const std::string english = Shown(run.told[0], true).utf8;
        const std::string japanese = Shown(run.told[0], false).utf8;
        // Both endings are checked so that the file name and the text are checked in each
        // language.
        EXPECT_TRUE(english.ends_with("/log.dbs' is not a Turbo HAMLOG (.dbs) file that VELKORA can read.")) << english;
        EXPECT_TRUE(japanese.ends_with("/log.dbs'はVELKORAが読めるTurbo HAMLOG (.dbs) ファイルではありません."))
            << japanese;
    }
}

// Tables that open but hold fewer whole records than their bytes might suggest; none of them
// raises a message.
TEST(HamlogReader, TableShapes)
{
    HamRecord a, b;
    b.call = "JA2BBB";
    struct Case {
        const char* what;
        std::string table;
        size_t records;
    };
    // Two records from the same defaults, with only the call of the second changed.
    std::string two = HamTable({a, b});
    const std::vector<Case> cases = {
        {"header only: no record", HamTable({}), 0},
        {"header cut short after its first 32 bytes", HamTable({}).substr(0, 100), 0},
        {"a truncated last record is ignored", two.substr(0, two.size() - 1), 1},
        {"two records", two, 2},
    };
    HamTexts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HamRun run = ReadHamlog(c.table, &texts.file);
        EXPECT_EQ(run.opened, 1);
        EXPECT_EQ(run.records.size(), c.records);
        EXPECT_TRUE(run.told.empty());
    }
}

// Three records point into a .DBR that does not exist: the reader warns once, not once per record,
// and still returns every record with empty texts.
TEST(HamlogReader, MissingTextFileWarnsOnceAndGoesOn)
{
    HamRecord rec;
    rec.textOffset = 256;
    HamRun run = ReadHamlog(HamTable({rec, rec, rec}), nullptr);
    EXPECT_EQ(run.opened, 1);
    ASSERT_EQ(run.records.size(), 3u);
    EXPECT_STREQ(run.records[2].rem, "");
    // The default report is still set when the texts cannot be read.
    EXPECT_STREQ(run.records[2].his, "595");
    ASSERT_EQ(run.told.size(), 1u);
    EXPECT_EQ(run.told[0].kind, MessageKind::Warning);
    std::string text = Said(run.told[0]);
    // The message begins with the quoted path of the text file.
    EXPECT_EQ(text.substr(0, 1), "'");
    EXPECT_NE(text.find("log.DBR'がオープンできません."), std::string::npos) << text;
}

// The text file is written as log.dbr, and its QTH is still read with no message.
TEST(HamlogReader, LowerCaseTextFileIsFound)
{
    HamTexts texts;
    HamRecord rec;
    rec.textOffset = texts.Add("Osaka", "", "");
    HamRun run = ReadHamlog(HamTable({rec}), &texts.file, "log.dbr");
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_STREQ(run.records[0].qth, "Osaka");
    EXPECT_TRUE(run.told.empty());
}

// A .DBR of 255 zero bytes is refused as a whole: Open returns 0 and one error says the import
// stops.
TEST(HamlogReader, ShortTextFileHeaderAbortsTheImport)
{
    std::string shortHeader(255, '\0');
    HamRun run = ReadHamlog(HamTable({HamRecord()}), &shortHeader);
    EXPECT_EQ(run.opened, 0);
    EXPECT_TRUE(run.records.empty());
    ASSERT_EQ(run.told.size(), 1u);
    EXPECT_EQ(run.told[0].kind, MessageKind::Error);
    std::string text = Said(run.told[0]);
    EXPECT_NE(text.find("log.DBR'が正常に読みこめません. 処理を中断します."), std::string::npos) << text;
}

// Blocks whose offsets lie beyond the file, or whose length runs past its end, give empty texts,
// and none of them raises a message.
TEST(HamlogReader, DamagedTextBlocks)
{
    HamTexts texts;
    HamRecord inside, beyond, huge, cut;
    inside.textOffset = texts.Add("Kyoto", "12 first", "34 second");
    beyond.textOffset = 1000000;
    // The largest 32-bit offset, so that adding a block length to it would overflow.
    huge.textOffset = 0xFFFFFFFF;
    // The last block promises more bytes than the file holds: the QTH is
    // read, the remark texts are not.
    cut.textOffset = texts.Add("Nara", "remark", "");
    // Dropping the last two bytes cuts the last block short: its QTH is still read, its remarks
    // are not.
    texts.file.resize(texts.file.size() - 2);
    HamRun run = ReadHamlog(HamTable({inside, beyond, huge, cut}), &texts.file);
    ASSERT_EQ(run.records.size(), 4u);
    EXPECT_TRUE(run.told.empty());
    EXPECT_STREQ(run.records[0].qth, "Kyoto");
    EXPECT_STREQ(run.records[0].rem, "12 first");
    EXPECT_STREQ(run.records[0].qsl, "34 second");
    // The records after a bad offset are still read; only that record's texts are empty.
    EXPECT_STREQ(run.records[1].qth, "");
    EXPECT_STREQ(run.records[2].qth, "");
    EXPECT_STREQ(run.records[3].qth, "Nara");
    EXPECT_STREQ(run.records[3].rem, "");
}

// Forty records of pseudo-random bytes: each is still read, and every text copied out fits its
// field.
TEST(HamlogReader, GarbageTableRecordsConvertWithoutHarm)
{
    std::string table = HamTable({});
    // 58 bytes per record, so the 40 records asserted below are whole.
    for (int i = 0; i < 58 * 40; ++i)
        table += static_cast<char>((i * 131 + 7) & 0xFF);
    HamTexts texts;
    texts.Add("x", "y", "z");
    HamRun run = ReadHamlog(table, &texts.file);
    ASSERT_EQ(run.records.size(), 40u);
    for (const QSOREC& r : run.records) {
        // These bounds are the string lengths the reader is expected to keep within for call and
        // report.
        EXPECT_LE(std::strlen(r.call), 16u);
        EXPECT_LE(std::strlen(r.his), 20u);
    }
}

// A reader that was never given ReportTo still keeps its messages, read here through Messages().
TEST(HamlogReader, OpenFailure)
{
    TempDir dir;
    std::string path = dir / "missing.dbs";
    CLogFile modeLog;
    CHamLog reader(modeLog);
    EXPECT_EQ(reader.Open(path.c_str()), 0);
    EXPECT_FALSE(reader.IsOpen());
    QSOREC r = ZeroRecord();
    // After a failed Open, Read ends at once rather than returning a record.
    EXPECT_EQ(reader.Read(r), CLogConv::ReadStep::End);
    const MessageList& told = reader.Messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, MessageKind::Error);
    EXPECT_EQ(Said(told[0]), "'" + path + "'がオープンできません.");
}
