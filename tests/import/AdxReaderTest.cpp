// SPDX-License-Identifier: GPL-3.0-or-later
// The ADIF XML reader: the same records as the ADIF reader from the same
// QSOs, XML as it comes (entities, CDATA, attributes, other elements), and
// files that are cut, are no XML or try to blow up on entity expansion.
#include "import/internal/CLogADX.h"
#include "import/ImportDriver.h"
#include "import/ImportFixture.h"
#include "support/ShownMessages.h"

#include <chrono>
#include <functional>

namespace {

// Unlike the ADIF helper's result, it keeps Open's return instead of asserting it, and the step
// that ended the reading, so refused and broken files can be checked.
struct AdxRun {
    int opened = 0;
    std::vector<QSOREC> records;
    CLogConv::ReadStep lastRead = CLogConv::ReadStep::End; // what the Read after the last record gave
    MessageList told;                                      // by the reader and the log of user modes
};

// Reads until Read gives anything but Record: End after a whole file, Broken after a fault the
// reader finds past what Open took in.
AdxRun ReadAdx(const std::string& content)
{
    TempDir dir;
    std::string path = dir / "log.adx";
    WriteFile(path, content);
    AdxRun run;
    CLogFile modeLog(&run.told);
    CLogADX reader(modeLog);
    reader.ReportTo(run.told);
    run.opened = reader.Open(path.c_str());
    QSOREC r = ZeroRecord();
    while ((run.lastRead = reader.Read(r)) == CLogConv::ReadStep::Record)
        run.records.push_back(r);
    // Close returns 1 even after a refused Open or a broken read.
    EXPECT_EQ(reader.Close(), 1);
    return run;
}

// The declaration is 38 characters, so substr(38) keeps the newline after it and substr(39) drops
// that newline too.
std::string Adx(const std::string& records, const std::string& header = "<HEADER><ADIF_VER>3.1.4</ADIF_VER></HEADER>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>" + header + "<RECORDS>" + records + "</RECORDS></ADX>\n";
}

// A complete SSTV record around extra field elements.
std::string Record(const std::string& extra)
{
    return "<RECORD><CALL>JA1ABC</CALL><QSO_DATE>20250815</QSO_DATE><TIME_ON>1230</TIME_ON><MODE>SSTV</MODE>" + extra +
           "</RECORD>\n";
}

// The same units as the ADIF tests: 1800 an hour and 30 a minute.
constexpr int kJst1230 = 21 * 1800 + 30 * 30; // 12:30 UTC is 21:30 in Japan

} // namespace

// Converts the same QSOs from log.adi and log.adx in the test data into two logs. Read and taken
// counts, unstored band names and the output bytes must all agree, and neither conversion may
// leave a message.
TEST(AdxReader, TheSameQsosAsAdiGiveTheSameConvertedLog)
{
    TempDir dir;
    const std::string data = std::string(VELKORA_TEST_DATA) + "/adx-same-qsos/";
    MessageList told;
    CLogFile modeLog(&told);
    ImportStats fromAdi, fromAdx;
    ASSERT_EQ(
        ConvertForeignFile(ForeignAdif, (data + "log.adi").c_str(), (dir / "adi.lgd").c_str(), modeLog, told, &fromAdi),
        1);
    ASSERT_EQ(
        ConvertForeignFile(ForeignAdx, (data + "log.adx").c_str(), (dir / "adx.lgd").c_str(), modeLog, told, &fromAdx),
        1);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(fromAdx.read, fromAdi.read);
    EXPECT_EQ(fromAdx.taken, 4);
    EXPECT_EQ(fromAdx.taken, fromAdi.taken);
    EXPECT_EQ(fromAdx.unstoredBandNames, fromAdi.unstoredBandNames);
    const std::string adi = ReadFile(dir / "adi.lgd");
    ASSERT_FALSE(adi.empty());
    EXPECT_TRUE(adi == ReadFile(dir / "adx.lgd")) << "the converted logs differ";
    // The texts arrived as CP932, as the ADIF reader converts them.
    std::vector<QSOREC> records = LogRecords(dir / "adx.lgd");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Utf8(records[0].name), "山田 太郎");
    // Entities in the ADX come back as the characters they stand for.
    EXPECT_STREQ(records[1].rem, "Pic <B&W> & \"nice\"");
    EXPECT_EQ(Utf8(records[2].qsl), "TNX ? SSTV"); // no CP932 character for the emoji
}

TEST(AdxReader, XmlAsItComes)
{
    struct Case {
        const char* what;
        std::string adx;
        std::function<void(const QSOREC&)> check;
    };
    // Every case must open, read to End with no message and give one record dated 815. Attributes,
    // even ones holding escaped tags, are skipped; element names match in any case; APP, USERDEF,
    // CONT and unknown elements are skipped whatever field their attributes name.
    const std::vector<Case> cases = {
        {"predefined entities and character references", Adx(Record("<NAME>Tom &amp; &#x3042;&#12356; &lt;3</NAME>")),
         [](const QSOREC& r) { EXPECT_EQ(Utf8(r.name), "Tom & あい <3"); }},
        {"Japanese by character reference", Adx(Record("<QTH>&#x5C71;&#x7530;</QTH>")),
         [](const QSOREC& r) { EXPECT_EQ(Utf8(r.qth), "山田"); }},
        {"CDATA is text", Adx(Record("<COMMENT><![CDATA[<b>NOF</b> & more]]></COMMENT>")),
         [](const QSOREC& r) { EXPECT_STREQ(r.rem, "<b>NOF</b> & more"); }},
        {"attributes are passed over",
         "<ADX version=\"3\"><RECORDS count=\"1\"><RECORD id=\"7\"><CALL TYPE=\"S\" X=\"&lt;CALL&gt;\">JA1ABC</CALL>"
         "<QSO_DATE>20250815</QSO_DATE><TIME_ON>1230</TIME_ON><MODE>SSTV</MODE></RECORD></RECORDS></ADX>",
         [](const QSOREC& r) { EXPECT_STREQ(r.call, "JA1ABC"); }},
        {"element names in any case",
         "<adx><records><record><call>JA1ABC</call><qso_date>20250815</qso_date><time_on>1230</time_on>"
         "<Mode>SSTV</Mode></record></records></adx>",
         [](const QSOREC& r) {
             EXPECT_STREQ(r.call, "JA1ABC");
             EXPECT_EQ(r.mode, 8);
         }},
        {"unknown, application and user fields are passed over",
         Adx(Record("<FOO>bar</FOO><APP PROGRAMID=\"X\" FIELDNAME=\"CALL\">W1AW</APP>"
                    "<USERDEF FIELDNAME=\"NAME\">Bob</USERDEF><CONT>EU</CONT>")),
         [](const QSOREC& r) {
             EXPECT_STREQ(r.call, "JA1ABC");
             EXPECT_STREQ(r.name, "");
             EXPECT_STREQ(r.opt2, "");
         }},
        {"an element inside a field keeps its text to itself", Adx(Record("<NAME>Ta<B>ignored</B>ro</NAME>")),
         [](const QSOREC& r) { EXPECT_STREQ(r.name, "Taro"); }},
        {"a line break in a text becomes one space", Adx(Record("<COMMENT>line one\r\nline two\nthree</COMMENT>")),
         [](const QSOREC& r) { EXPECT_STREQ(r.rem, "line one line two three"); }},
        {"texts are cut to their slots", Adx(Record("<NAME>ABCDEFGHIJKLMNOPQRSTU</NAME>")),
         [](const QSOREC& r) { EXPECT_STREQ(r.name, "ABCDEFGHIJKLMNOP"); }},
        {"an empty element is an empty field", Adx(Record("<RST_SENT/><STX>12</STX><RST_RCVD></RST_RCVD>")),
         [](const QSOREC& r) {
             // An empty RST_SENT adds no report, so his is the serial 12 alone, while an empty
             // RST_RCVD leaves my at the SSTV default 599.
             EXPECT_STREQ(r.his, "12");
             EXPECT_STREQ(r.my, "599");
         }},
        {"the header's fields are no QSO's", Adx(Record(""), "<HEADER><CALL>W1AW</CALL><NAME>Header</NAME></HEADER>"),
         [](const QSOREC& r) {
             EXPECT_STREQ(r.call, "JA1ABC");
             EXPECT_STREQ(r.name, "");
         }},
        {"a byte-order mark, comments and processing instructions",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- log -->" + Adx(Record("<?app data?><!-- x -->")).substr(38),
         [](const QSOREC& r) { EXPECT_EQ(+r.time_on, kJst1230); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdxRun run = ReadAdx(c.adx);
        EXPECT_EQ(run.opened, 1);
        EXPECT_TRUE(run.told.empty());
        EXPECT_EQ(run.lastRead, CLogConv::ReadStep::End);
        ASSERT_EQ(run.records.size(), 1u);
        EXPECT_EQ(+run.records[0].date, 815);
        c.check(run.records[0]);
    }
}

TEST(AdxReader, OnlyRecordsInsideRecordsCount)
{
    // Only records inside a RECORDS element count: the RECORD directly under ADX and the empty one
    // under OTHER are skipped, the NOTE between records changes nothing, and a second RECORDS
    // block is read too. These records have only a call and are still taken.
    AdxRun run = ReadAdx("<ADX><RECORD><CALL>W1AW</CALL><TIME_ON>1200</TIME_ON></RECORD><OTHER><RECORD/></OTHER>"
                         "<RECORDS><RECORD><CALL>JA1AAA</CALL></RECORD><NOTE>x</NOTE><RECORD><CALL>JA1BBB</CALL>"
                         "</RECORD></RECORDS><RECORDS><RECORD><CALL>JA1CCC</CALL></RECORD></RECORDS></ADX>");
    EXPECT_TRUE(run.told.empty());
    ASSERT_EQ(run.records.size(), 3u);
    EXPECT_STREQ(run.records[0].call, "JA1AAA");
    EXPECT_STREQ(run.records[1].call, "JA1BBB");
    EXPECT_STREQ(run.records[2].call, "JA1CCC");
}

TEST(AdxReader, RecordsCompletedAsTheAdifReaderCompletesThem)
{
    // The completion rules are the ADIF reader's: TIME_OFF with seconds, FREQ deciding over an
    // earlier BAND, midnight as 1 and the report placed before the serial.
    AdxRun run = ReadAdx(Adx(Record("<TIME_OFF>123059</TIME_OFF><BAND>2M</BAND><FREQ>14.230</FREQ>") +
                             Record("<TIME_ON>000000</TIME_ON><STX>012</STX><RST_SENT>595</RST_SENT>")));
    ASSERT_EQ(run.records.size(), 2u);
    EXPECT_EQ(+run.records[0].time_on, kJst1230);
    EXPECT_EQ(+run.records[0].time_off, 22529 + 16200);
    EXPECT_EQ(run.records[0].band, 6); // FREQ decides, whatever the order
    EXPECT_EQ(+run.records[1].time_on, 1 + 9 * 1800);
    EXPECT_STREQ(run.records[1].his, "595012");
}

TEST(AdxReader, BrokenFilesAreRefusedWithTheirPlace)
{
    struct Case {
        const char* what;
        std::string adx;
        std::string message; // what the one error box says after the file's name
    };
    // Two records; the cut cases and the second root start from this.
    const std::string good = Adx(Record("") + Record(""));
    // 1000 records make the file long enough that its cut end lies past the first block read.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += Record("");
    const std::vector<Case> cases = {
        {"an .adi file", "<CALL:6>JA1ABC <EOR>\r\n", " is not an ADIF XML (.adx) file."},
        {"an empty file", "", " is not an ADIF XML (.adx) file."},
        {"text, no XML", "Just some notes.\n", " is not an ADIF XML (.adx) file."},
        {"another XML file", "<?xml version=\"1.0\"?><html><body>ADX</body></html>",
         " is not an ADIF XML (.adx) file."},
        {"an encoding expat does not know", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><ADX/>",
         " is not an ADIF XML (.adx) file."},
        {"cut inside a record", good.substr(0, good.size() - 60),
         " line 3, column 57: the file ends before its last element is closed. Nothing was converted."},
        {"cut inside a tag", good.substr(0, good.find("<MODE>") + 3),
         " line 2, column 137: the file ends before its last element is closed. Nothing was converted."},
        {"elements that do not nest", Adx("<RECORD><CALL>JA1ABC</RECORD></CALL>"),
         " line 2, column 80: it is not well-formed XML. Nothing was converted."},
        {"an unknown entity", Adx(Record("<NAME>&nbsp;</NAME>")),
         " line 2, column 160: it is not well-formed XML. Nothing was converted."},
        {"cut after the first block read", Adx(many).substr(0, Adx(many).size() - 20),
         " line 1001, column 97: the file ends before its last element is closed. Nothing was converted."},
        {"a second root", good + "<ADX/>", " line 5, column 1: it is not well-formed XML. Nothing was converted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdxRun run = ReadAdx(c.adx);
        // A fault in the first block read refuses the file at once; one
        // further on fails a Read after the records before it.
        EXPECT_TRUE(run.opened == 0 || run.lastRead == CLogConv::ReadStep::Broken);
        ASSERT_EQ(run.told.size(), 1u);
        EXPECT_EQ(run.told[0].kind, MessageKind::Error);
        const std::string text = Shown(run.told[0], true).text;
        const std::size_t quote = text.find("log.adx'");
        ASSERT_NE(quote, std::string::npos) << text;
        // Everything after "log.adx'", which is 8 characters, must match exactly.
        EXPECT_EQ(text.substr(quote + 8), c.message);
    }
}

TEST(AdxReader, EntityDeclarationsAreRefusedBeforeAnyExpansion)
{
    // A billion laughs: ten levels of ten references, 10^9 "lol"s (3 GB)
    // if expanded.
    std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE ADX [\n <!ENTITY lol0 \"lol\">\n";
    // Each level holds ten references to the level below.
    for (int i = 1; i <= 9; ++i) {
        dtd += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            dtd += "&lol" + std::to_string(i - 1) + ";";
        dtd += "\">\n";
    }
    dtd += "]>\n";
    // The three small cases show that any entity declaration, harmless, external or parameter, is
    // refused the same way; substr(39) drops the XML declaration and its newline so the DOCTYPE
    // comes right before the root.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"billion laughs", dtd + Adx(Record("<NAME>&lol9;</NAME>")).substr(39)},
        {"one harmless entity",
         "<!DOCTYPE ADX [<!ENTITY me \"JA1ABC\">]>" + Adx(Record("<NAME>&me;</NAME>")).substr(39)},
        {"an external entity",
         "<!DOCTYPE ADX [<!ENTITY pw SYSTEM \"/etc/passwd\">]>" + Adx(Record("<NAME>&pw;</NAME>")).substr(39)},
        {"a parameter entity", "<!DOCTYPE ADX [<!ENTITY % p \"x\">]>" + Adx(Record("")).substr(39)},
    };
    for (const auto& [what, adx] : cases) {
        SCOPED_TRACE(what);
        const auto start = std::chrono::steady_clock::now();
        AdxRun run = ReadAdx(adx);
        // Two seconds is far less than expanding ten levels would take, so the refusal must come
        // before any expansion.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(run.opened, 0);
        EXPECT_TRUE(run.records.empty());
        ASSERT_EQ(run.told.size(), 1u);
        const std::string text = Shown(run.told[0], true).text;
        EXPECT_NE(text.find("it declares entities, which an ADIF file never needs"), std::string::npos) << text;
    }
}

TEST(AdxReader, ABrokenFileLeavesThePreviousConversion)
{
    TempDir dir;
    MessageList told;
    CLogFile modeLog(&told);
    const std::string out = dir / "out.lgd";
    const std::string good = Adx(Record("<BAND>20m</BAND>") + Record("<BAND>40m</BAND>"));
    WriteFile(dir / "good.adx", good);
    WriteFile(dir / "cut.adx", good.substr(0, good.size() - 30));
    // The first conversion writes two records to out.
    ASSERT_EQ(ConvertForeignFile(ForeignAdx, (dir / "good.adx").c_str(), out.c_str(), modeLog, told), 1);
    const std::string before = ReadFile(out);
    EXPECT_EQ(LogRecords(out).size(), 2u);
    // The cut file fails with one message, and the log from the earlier conversion is left byte
    // for byte.
    EXPECT_EQ(ConvertForeignFile(ForeignAdx, (dir / "cut.adx").c_str(), out.c_str(), modeLog, told), 0);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(ReadFile(out) == before) << "a cut file replaced the converted log";
}

TEST(AdxReader, JapaneseMessages)
{
    // Cut after 80 characters, which lands in the second line.
    AdxRun cut = ReadAdx(Adx(Record("")).substr(0, 80));
    ASSERT_EQ(cut.told.size(), 1u);
    // Shown with false gives the Japanese text, with the line and column in Japanese words.
    const std::string cutText = Shown(cut.told[0], false).utf8;
    EXPECT_NE(cutText.find("2行 40桁: ファイルが途中で終わっています. 何も変換していません."), std::string::npos)
        << cutText;
    // ADIF text in place of XML gives the Japanese form of the message about the file type.
    AdxRun notXml = ReadAdx("<CALL:6>JA1ABC <EOR>");
    ASSERT_EQ(notXml.told.size(), 1u);
    EXPECT_NE(Shown(notXml.told[0], false).utf8.find("はADIF XML (.adx) ファイルではありません."), std::string::npos);
}
