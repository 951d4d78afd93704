// SPDX-License-Identifier: GPL-3.0-or-later
// The one decision per file between UTF-8 and CP932: texts that Japanese
// loggers write in CP932 (half-width katakana above all, whose byte pairs
// can be well-formed UTF-8) stay CP932; texts of today's loggers in UTF-8,
// Latin, Cyrillic or Japanese, are read as UTF-8.
#include "util/CEncodingScan.h"

#include "support/TempDir.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TextEncoding Decide(const std::string& bytes)
{
    CEncodingScan scan;
    scan.Feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return scan.Verdict();
}

// The same bytes fed one at a time: a decision must not depend on where the
// reads of a file happen to split it.
TextEncoding DecideBytewise(const std::string& bytes)
{
    CEncodingScan scan;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        scan.Feed(&b, 1);
    }
    return scan.Verdict();
}

std::string Field(const char* name, const std::string& data)
{
    return "<" + std::string(name) + ":" + std::to_string(data.size()) + ">" + data + " ";
}

constexpr TextEncoding kCp932 = TextEncoding::Cp932;
constexpr TextEncoding kUtf8 = TextEncoding::Utf8;

} // namespace

TEST(CEncodingScan, DecidesForTheWholeFile)
{
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding expected;
    };
    const std::string record = "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV ";
    const Case cases[] = {
        // Half-width katakana in CP932 whose bytes also make UTF-8.
        {"ﾐｷ (з in UTF-8)", record + Field("NAME", "\xd0\xb7") + "<EOR>\r\n", kCp932},
        {"ﾃｽ", record + Field("NAME", "\xc3\xbd") + "<EOR>\r\n", kCp932},
        {"ﾅｵ", record + Field("NAME", "\xc5\xb5") + "<EOR>\r\n", kCp932},
        {"ﾐｷ at the very end of the file", "<NAME:2>\xd0\xb7", kCp932},
        {"kana names in several records",
         record + Field("NAME", "\xd0\xb7") + "<EOR>\n" + record + Field("NAME", "\xc5\xb5") + Field("QTH", "Tokyo") +
             "<EOR>\n",
         kCp932},
        // Lead bytes that UTF-8 never has.
        {"IBM-extension kanji and a half-width kana", record + Field("NAME", "\xfa\x9f\xb1") + "<EOR>", kCp932},
        {"F5 to FF lead with continuation bytes", record + Field("COMMENT", "x\xfd\x80\x80y") + "<EOR>", kCp932},
        // Japanese names.
        {"山﨑 髙橋 in UTF-8", record + Field("NAME", "\xe5\xb1\xb1\xef\xa8\x91 \xe9\xab\x99\xe6\xa9\x8b") + "<EOR>",
         kUtf8},
        {"山﨑 髙橋 in CP932, NEC codes", record + Field("NAME", "\x8e\x52\xed\x95 \xee\xe0\x8b\xb4") + "<EOR>",
         kCp932},
        {"山﨑 髙橋 in CP932, IBM codes", record + Field("NAME", "\x8e\x52\xfa\xb1 \xfb\xfc\x8b\xb4") + "<EOR>",
         kCp932},
        {"half-width kana in UTF-8", record + Field("NAME", "\xef\xbe\x90\xef\xbd\xb7") + "<EOR>", kUtf8},
        // Latin and Cyrillic in UTF-8: two-byte sequences only.
        {"Müller", record + Field("NAME", "M\xc3\xbcller") + "<EOR>", kUtf8},
        {"José", record + Field("NAME", "Jos\xc3\xa9") + "<EOR>", kUtf8},
        {"Müller and José in one file",
         record + Field("NAME", "M\xc3\xbcller") + "<EOR>" + record + Field("NAME", "Jos\xc3\xa9") + "<EOR>", kUtf8},
        {"Иван (a byte below A1)", record + Field("NAME", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd") + "<EOR>", kUtf8},
        {"a word of kana pairs beside a three-byte sequence",
         record + Field("NAME", "\xc3\xa9") + Field("QTH", "\xe6\x9d\xb1\xe4\xba\xac") + "<EOR>", kUtf8},
        // Byte-order mark.
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" + record + Field("NAME", "\xd0\xb7") + "<EOR>", kUtf8},
        {"a byte-order mark decides even over bytes that are no UTF-8",
         "\xef\xbb\xbf" + record + Field("NAME", "\x8e\x52") + "<EOR>", kUtf8},
        {"a byte-order mark cut short", "\xef\xbb", kCp932},
        {"the mark's bytes later in the file", "a\xef\xbb\xbf", kUtf8}, // one three-byte sequence
        // A mixed file is not UTF-8: one CP932 field decides.
        {"mixed: UTF-8 and CP932 fields",
         record + Field("NAME", "\xe5\xb1\xb1\xe7\x94\xb0") + "<EOR>" + record + Field("NAME", "\x8e\x52\x93\x63") +
             "<EOR>",
         kCp932},
        {"mixed: UTF-8 Latin and a CP932 kanji",
         record + Field("NAME", "M\xc3\xbcller") + "<EOR>" + record + Field("QTH", "\x93\x8c\x8b\x9e") + "<EOR>",
         kCp932},
        {"plain ASCII", record + "<EOR>", kCp932},
        {"empty file", "", kCp932},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decide(c.bytes), c.expected);
        EXPECT_EQ(DecideBytewise(c.bytes), c.expected);
    }
}

// Well-formed UTF-8 as RFC 3629 defines it; anything else is CP932.
TEST(CEncodingScan, OnlyWellFormedUtf8IsUtf8)
{
    struct Case {
        std::string text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"Montr\xc3\xa9"
         "al",
         true},                             // é
        {"\xe5\xb1\xb1\xe7\x94\xb0", true}, // 山田
        {"\xf0\x9f\x93\xb7", true},         // a four-byte emoji
        {"\xf4\x8f\xbf\xbf", true},         // U+10FFFF, the last code point
        {"\xed\x9f\xbf", true},             // U+D7FF, just below the surrogates
        {"\xee\x80\x80", true},             // U+E000, just above them
        {"Tokyo", true},
        {"", true},
        {"\x8e\x52\x93\x63", false}, // 山田 in CP932
        {"\xc3\xbd\xc3", false},     // cut inside a character
        {"\xe6\x9d", false},         // cut inside a character at the end
        {"\xc0\xaf", false},         // overlong "/"
        {"\xc1\xbf", false},         // overlong, C1 lead
        {"\xe0\x80\xaf", false},     // overlong "/"
        {"\xf0\x8f\xbf\xbf", false}, // overlong U+FFFF
        {"\xed\xa0\x80", false},     // a UTF-16 surrogate
        {"\xed\xbf\xbf", false},     // the last surrogate
        {"\xf4\x90\x80\x80", false}, // past U+10FFFF
        {"\xf5\x80\x80\x80", false}, // F5 lead
        {"\xff\x80\x80", false},     // FF lead
        {"\xe6\x9d"
         "a",
         false}, // a sequence broken by ASCII
        {"\x80"
         "abc",
         false}, // a lone continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        CEncodingScan scan;
        scan.Feed(reinterpret_cast<const unsigned char*>(c.text.data()), c.text.size());
        EXPECT_EQ(scan.WellFormedUtf8(), c.wellFormed);
        if (!c.wellFormed) {
            EXPECT_EQ(scan.Verdict(), kCp932);
        }
    }
}

// The file is read to its end and left at its start for the reader.
TEST(CEncodingScan, OfFileReadsAllAndRewinds)
{
    TempDir dir;
    // The only evidence lies far past the first read.
    const std::string content = std::string(100000, 'a') + " M\xc3\xbcller";
    WriteFile(dir / "log.adi", content);
    std::FILE* file = std::fopen((dir / "log.adi").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fgetc(file), 'a');
    bool failed = true;
    EXPECT_EQ(CEncodingScan::OfFile(file, &failed), kUtf8);
    EXPECT_FALSE(failed);
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);

#ifndef _WIN32
    // A folder opens as a file here (not on Windows), but cannot be read.
    file = std::fopen(dir.Path().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CEncodingScan::OfFile(file, &failed), kCp932);
    EXPECT_TRUE(failed);
    std::fclose(file);
#endif
}
