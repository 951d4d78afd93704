// SPDX-License-Identifier: GPL-3.0-or-later
// The LOG200 reader: 200-byte records of 0x1E-separated fields.
#include "import/internal/CLog200.h"
#include "import/ImportFixture.h"
#include "support/ShownMessages.h"
#include "util/Globals.h"

#include <functional>

namespace {

// clearEach is false by default because Read clears the record itself, as ReadClearsTheRecordFirst
// shows; Close is expected to give 1 whether or not Open worked.
std::vector<QSOREC> ReadLog200(const std::string& content, bool clearEach = false, bool opens = true)
{
    TempDir dir;
    std::string path = dir / "log.l2";
    WriteFile(path, content);
    CLogFile modeLog;
    CLog200 reader(modeLog);
    EXPECT_EQ(reader.Open(path.c_str()), opens);
    std::vector<QSOREC> records = ReadAll(reader, clearEach);
    EXPECT_EQ(reader.Close(), 1);
    return records;
}

// Eight filled fields, then empty ones up to 17; each pair sets the field of that number, counted
// from 1, to its text.
std::vector<std::string> Fields(std::vector<std::pair<int, std::string>> set)
{
    std::vector<std::string> f = {"250815", "1230", "1235", "JA1ABC", "14.230", "SSTV", "595001", "595002"};
    f.resize(17);
    for (auto& [number, text] : set)
        f[static_cast<size_t>(number - 1)] = text;
    return f;
}

} // namespace

TEST(Log200Reader, FullRecord)
{
    // Trailing blanks and the final dot of the frequency go, and POW[100] moves from the remarks
    // to power. Fields 14, 15, 11 and 12 become the MyQTH, MyRIG, RIG and TEST keywords of qsl, in
    // that order. An off time of 0000 gives 1, the same as a missing time.
    std::vector<QSOREC> records = ReadLog200(
        Log200Record({"080815", "1230", "0000", "JA1ABC   ", "14.230.", "SSTV", "595001 ", "595002 ", "Tokyo  ",
                      "Taro ", "IC-7300 ", "KIRPA ", "hello POW[100] world  ", "Yokohama", "FT-991", "J", "N"}));
    ASSERT_EQ(records.size(), 1u);
    const QSOREC& r = records[0];
    EXPECT_EQ(r.year, 8);
    EXPECT_EQ(+r.date, 815);
    EXPECT_EQ(+r.time_on, 22500);
    EXPECT_EQ(+r.time_off, 1);
    EXPECT_STREQ(r.call, "JA1ABC");
    EXPECT_EQ(r.band, 6);
    EXPECT_EQ(+r.freq, 230);
    EXPECT_EQ(r.mode, 8);
    EXPECT_STREQ(r.his, "595001");
    EXPECT_STREQ(r.my, "595002");
    EXPECT_STREQ(r.qth, "Tokyo");
    EXPECT_STREQ(r.name, "Taro");
    EXPECT_STREQ(r.power, "100");
    EXPECT_STREQ(r.rem, "hello world");
    EXPECT_STREQ(r.qsl, "MyQTH[Yokohama] MyRIG[FT-991] RIG[IC-7300] TEST[KIRPA]");
    EXPECT_EQ(r.qsl_sent, 'J');
    EXPECT_EQ(r.qsl_rcvd, 'N');
}

TEST(Log200Reader, Fields)
{
    struct Case {
        const char* what;
        std::vector<std::string> fields;
        std::function<void(const QSOREC&)> check;
    };
    // In the qsl case the 40-character MQSL text fills qsl, so MyQTH[Yokohama-shi] and
    // RIG[IC-7300] are left out while the shorter MyRIG[FT8] still fits.
    const std::vector<Case> cases = {
        {"a final dot of the frequency goes", Fields({{5, "14.230."}}),
         [](const QSOREC& r) {
             EXPECT_EQ(r.band, 6);
             EXPECT_EQ(+r.freq, 230);
         }},
        {"CALL keyword when the call has 15 characters", Fields({{4, "JA1ABC/123456XY"}, {13, "CALL[JA1XYZ] hi"}}),
         [](const QSOREC& r) {
             // JA1ABC/123456XY has 15 characters, so CALL[JA1XYZ] replaces the call and is taken
             // out of the remarks; with 14 characters, as in the next case, both stay as given.
             EXPECT_STREQ(r.call, "JA1XYZ");
             EXPECT_STREQ(r.rem, "hi");
         }},
        {"CALL keyword stays in the remarks otherwise", Fields({{4, "JA1ABC/123456X"}, {13, "CALL[JA1XYZ] hi"}}),
         [](const QSOREC& r) {
             EXPECT_STREQ(r.call, "JA1ABC/123456X");
             EXPECT_STREQ(r.rem, "CALL[JA1XYZ] hi");
         }},
        {"the other keywords", Fields({{13, "  ENV(3) M[x] OPT1[JA1] OPT2[AS] USR1[abc] USR2{de} MQSL[TNX]"}}),
         [](const QSOREC& r) {
             // Every keyword is taken out of the remarks, leaving them empty; USR1 and USR2 come
             // out in capitals with square or curly brackets alike, and opt1 and his stay as they
             // were.
             EXPECT_EQ(+r.env, 3);
             EXPECT_EQ(r.mark, 'x');
             EXPECT_STREQ(UserField(r, 0), "ABC");
             EXPECT_STREQ(UserField(r, 1), "DE");
             EXPECT_STREQ(r.his, "595001");
             EXPECT_STREQ(r.qsl, "TNX");
             EXPECT_STREQ(r.rem, "");
             EXPECT_STREQ(r.opt1, "");
         }},
        {"keywords that do not fit into qsl are left out, later shorter ones still fit",
         Fields({{13, "MQSL[0123456789012345678901234567890123456789]"},
                 {14, "Yokohama-shi"},
                 {15, "FT8"},
                 {11, "IC-7300"}}),
         [](const QSOREC& r) { EXPECT_STREQ(r.qsl, "0123456789012345678901234567890123456789 MyRIG[FT8]"); }},
        {"missing fields are empty, missing times are 1",
         {"250815"},
         [](const QSOREC& r) {
             // Only field 1 is given: the date still comes from it, both times become 1 and the
             // mode 0.
             EXPECT_EQ(+r.date, 815);
             EXPECT_EQ(+r.time_on, 1);
             EXPECT_EQ(+r.time_off, 1);
             EXPECT_STREQ(r.call, "");
             EXPECT_EQ(r.mode, 0);
         }},
        {"a quoted field keeps its separator",
         Fields({{9, "\"Tokyo\x1E"
                     "Chiba\""}}),
         [](const QSOREC& r) {
             // The quotes go, and the 0x1E between them stays in qth instead of starting the next
             // field.
             EXPECT_STREQ(r.qth, "Tokyo\x1E"
                                 "Chiba");
         }},
        {"Japanese texts are copied as they are", Fields({{10, Cp932("太郎")}, {9, Cp932("東京都")}}),
         [](const QSOREC& r) {
             // The CP932 bytes are copied unchanged; comparing after Utf8 keeps the expected texts
             // readable here.
             EXPECT_EQ(Utf8(r.name), "太郎");
             EXPECT_EQ(Utf8(r.qth), "東京都");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QSOREC> records = ReadLog200(Log200Record(c.fields));
        ASSERT_EQ(records.size(), 1u);
        c.check(records[0]);
    }
}

TEST(Log200Reader, RecordsAreWhole200ByteBlocks)
{
    std::string two = Log200Record(Fields({{4, "JA1AAA"}})) + Log200Record(Fields({{4, "JA1BBB"}}));
    struct Case {
        const char* what;
        std::string file;
        size_t records;
        bool opens; // a file without one whole record is no LOG200 log
    };
    const std::vector<Case> cases = {
        {"450 bytes: the last 50 are ignored", two + std::string(50, 'x'), 2, true},
        {"199 bytes", std::string(199, '1'), 0, false},
        {"empty file", "", 0, false},
    };
    // 450 bytes give two records and the partial 50 are dropped; below 200 bytes Open fails and
    // nothing is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadLog200(c.file, false, c.opens).size(), c.records);
    }
    // The second block is read from offset 200, so its call is JA1BBB.
    std::vector<QSOREC> records = ReadLog200(two + std::string(50, 'x'));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[1].call, "JA1BBB");
}

TEST(Log200Reader, RecordWithoutNulOrSeparators)
{
    // The text runs to the 200th byte: it is all field 1.
    std::string digits;
    while (digits.size() < 200)
        digits += "0123456789";
    std::vector<QSOREC> records = ReadLog200(digits + std::string(200, '\xFF'));
    ASSERT_EQ(records.size(), 2u);
    // The first six digits, 012345, give year 1 and date 2345; the second block of 0xFF bytes
    // still gives a record, with empty remarks.
    EXPECT_EQ(records[0].year, 1);
    EXPECT_EQ(+records[0].date, 2345);
    EXPECT_STREQ(records[0].call, "");
    EXPECT_STREQ(records[1].rem, "");
}

TEST(Log200Reader, ReadClearsTheRecordFirst)
{
    TempDir dir;
    std::string path = dir / "log.l2";
    WriteFile(path, Log200Record({"250815", "1230"}));
    CLogFile modeLog;
    CLog200 reader(modeLog);
    ASSERT_EQ(reader.Open(path.c_str()), 1);
    QSOREC r;
    // Every byte is 'Z', so an empty call and a zero at opt2[8] show that Read cleared the whole
    // record before filling it.
    std::memset(&r, 'Z', sizeof r);
    ASSERT_EQ(reader.Read(r), CLogConv::ReadStep::Record);
    EXPECT_STREQ(r.call, "");
    EXPECT_EQ(r.opt2[8], 0);
    // One 200-byte block gives one record, then End.
    EXPECT_EQ(reader.Read(r), CLogConv::ReadStep::End);
}

TEST(Log200Reader, OpenFailureIsInJapaneseWhateverTheLanguage)
{
    TempDir dir;
    std::string path = dir / "missing.l2";
    CLogFile modeLog;
    CLog200 reader(modeLog);
    // For a missing file Open gives 0 and the reader stays closed, yet Close still gives 1.
    EXPECT_EQ(reader.Open(path.c_str()), 0);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Close(), 1);
    const MessageList& told = reader.Messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, MessageKind::Error);
    // The one error shows the same Japanese text whether English is asked for or not.
    for (bool english : {true, false})
        EXPECT_EQ(Shown(told[0], english).utf8, "'" + path + "'がオープンできません.") << english;
}
