// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TextUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Walks text field by field the way callers do.
std::vector<std::string> Fields(const char* input, char delim)
{
    std::string buffer = input;
    std::vector<std::string> fields;
    char* p = buffer.data();
    while (*p) {
        char* field;
        p = SplitField(field, p, delim);
        fields.push_back(field);
    }
    return fields;
}

TEST(SplitFieldTest, QuotesAndDelimiters)
{
    struct Case {
        const char* text;
        char delim;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a,\"b,c\",d", ',', {"a", "b,c", "d"}},
        // A closing quote not at the field's end keeps both quotes.
        {"\"b\"x,d", ',', {"\"b\"x", "d"}},
        // Quotes that do not open the field stay.
        {"x\"b\",d", ',', {"x\"b\"", "d"}},
        {"\"\",d", ',', {"", "d"}},
        // At the end of the text one character may follow the closing quote.
        {"a,\"b\"", ',', {"a", "b"}},
        {"a,\"b\"\r", ',', {"a", "b"}},
        {"a,\"b\"xy", ',', {"a", "\"b\"xy"}},
        // An unclosed quote runs to the end of the text.
        {"\"a,b", ',', {"\"a,b"}},
        {"JA1ABC/3", '/', {"JA1ABC", "3"}},
        {"a,,b", ',', {"a", "", "b"}},
        // The trail byte of a double-byte character (here 0x5C) is no delimiter.
        {"\x95\x5c,b", '\\', {"\x95\x5c,b"}},
        // A trail byte equal to the delimiter (0x7C) does not split.
        {"\x83\x7c|x", '|', {"\x83\x7c", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(c.text, c.delim), c.fields) << c.text;
}

TEST(SplitFieldTest, ResultIsWhereTheNextFieldBegins)
{
    char text[] = "ab,cd";
    char* field;
    char* next = SplitField(field, text, ',');
    EXPECT_EQ(field, text);
    EXPECT_EQ(next, text + 3);
    next = SplitField(field, next, ',');
    EXPECT_STREQ(field, "cd");
    EXPECT_EQ(*next, 0);
}

TEST(CopyBracketedTest, NestingDelimiterAndMax)
{
    struct Case {
        const char* src;
        char close;
        int max;
        const char* copied;
        int restOffset; // -1: none
    };
    const Case cases[] = {
        {"ab(x)y)z", ')', 100, "ab(x)y", 7},
        {"abc", ')', 100, "abc", -1},
        {"a;b", ';', 100, "a", 2},      // a plain delimiter
        {"ab(x)y)z", ')', 3, "ab(", 7}, // the scan goes on past max
        {"[a]b]c", ']', 100, "[a]b", 5},
        {"\xa2x\xa3y\xa3z", '\xa3', 100, "\xa2x\xa3y", 5},
        // A trail byte equal to ']' (0x5D) is neither copied apart nor a close.
        {"\x83\x5d]z", ']', 100, "\x83\x5d", 3},
    };
    for (const Case& c : cases) {
        char dst[128];
        const char* rest = CopyBracketed(dst, c.src, static_cast<unsigned char>(c.close), c.max);
        EXPECT_STREQ(dst, c.copied) << c.src;
        if (c.restOffset < 0)
            EXPECT_EQ(rest, nullptr) << c.src;
        else
            EXPECT_EQ(rest, c.src + c.restOffset) << c.src;
    }
}

TEST(ExtractKeywordTest, Table)
{
    struct Case {
        const char* text;
        const char* name;
        int max;
        int result;
        const char* value;
        const char* rest;
    };
    const Case cases[] = {
        {"TEST POW(50W) ok", "POW", 255, 1, "50W", "TEST ok"},
        {"XPOW(5)", "POW", 255, 0, "", "XPOW(5)"}, // X is no delimiter
        {"pow[10]", "POW", 255, 1, "10", ""},      // case ignored, any pair
        {"a,POW{1}b", "POW", 255, 1, "1", "a,b"},
        {"POW()x POW<2>", "POW", 255, 1, "2", "POW()x"}, // an empty value is passed over
        {"POW(", "POW", 255, 0, "", "POW("},
        {"POW 5", "POW", 255, 0, "", "POW 5"},
        {"POW(a(b)c) d", "POW", 255, 1, "a(b)c", " d"},
        // After a double-byte character a single-byte keyword may start.
        {"\x88\xa4POW(3)", "POW", 255, 1, "3", "\x88\xa4"},
        // ... but a double-byte keyword may not.
        {"\x88\xa4\x96\xbc(3)", "\x96\xbc", 255, 0, "", "\x88\xa4\x96\xbc(3)"},
        {"x \x96\xbc(3)", "\x96\xbc", 255, 1, "3", "x"},
        // A value longer than max is cut; the whole keyword still goes.
        {"A POW(123456) B", "POW", 3, 1, "123", "A B"},
        // An unclosed value runs to the end of the text, which then ends.
        {"A POW(50W", "POW", 255, 1, "50W", "A"},
    };
    for (const Case& c : cases) {
        char text[128];
        std::strcpy(text, c.text);
        char dst[256];
        EXPECT_EQ(ExtractKeyword(dst, text, c.name, c.max), c.result) << c.text;
        EXPECT_STREQ(dst, c.value) << c.text;
        EXPECT_STREQ(text, c.rest) << c.text;
    }
}

TEST(AppendKeywordTest, SpaceAndLimit)
{
    char dst[64] = "";
    AppendKeyword(dst, "MyQTH", "Tokyo", '[', ']', 54);
    EXPECT_STREQ(dst, "MyQTH[Tokyo]");
    AppendKeyword(dst, "MyQTH", "Osaka", '[', ']', 54);
    EXPECT_STREQ(dst, "MyQTH[Tokyo] MyQTH[Osaka]");
    AppendKeyword(dst, "X", "", '[', ']', 54);
    EXPECT_STREQ(dst, "MyQTH[Tokyo] MyQTH[Osaka]");

    // 25 + 1 + 25 + 2 = 53 < 54 fits into 55 bytes; one more does not.
    char slot[55] = "";
    std::string value(25, 'v');
    std::memset(slot, 'q', 25);
    slot[25] = 0;
    AppendKeyword(slot, "N", value.c_str(), '[', ']', 54);
    EXPECT_EQ(std::strlen(slot), 25u + 1 + 1 + 1 + 25 + 1);
    char full[55] = "";
    std::memset(full, 'q', 26);
    full[26] = 0;
    AppendKeyword(full, "N", value.c_str(), '[', ']', 54);
    EXPECT_EQ(std::strlen(full), 26u);
}

TEST(ExpandCommandTest, PercentRules)
{
    struct Case {
        const char* templ;
        const char* arg;
        const char* out;
    };
    const Case cases[] = {
        {"browser.exe \"%1\"", "http://x", "browser.exe \"http://x\""},
        {"browser.exe", "http://x", "browser.exe http://x"},
        {"a %1 %1", "u", "a u "}, // a later %1 gives nothing
        {"100%% %1", "u", "100% u"},
        {"a %L %1", "u", "a  u"},
        {"a %", "u", "a  u"}, // a lone % at the end; no %1 replaced
        {"a", nullptr, "a"},
        {"%1", nullptr, ""},
    };
    for (const Case& c : cases) {
        char out[64];
        ExpandCommand(out, c.templ, c.arg, sizeof out);
        EXPECT_STREQ(out, c.out) << c.templ;
    }
}

TEST(ExpandCommandTest, NeverOverrunsTheBuffer)
{
    char out[8 + 4];
    std::memset(out, '#', sizeof out);
    ExpandCommand(out, "open %1", "http://long.example/", 8);
    EXPECT_STREQ(out, "open ht");
    EXPECT_EQ(out[8], '#');
}

TEST(ParseDecimalTest, Table)
{
    struct Case {
        const char* text;
        int n;
        int value;
    };
    const Case cases[] = {
        {"12a4", -1, 1214}, // a counts as 1
        {"007", -1, 7},     {"2024", 2, 20}, {"", -1, 0}, {"123", 0, 0}, {"45", 10, 45},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimal(c.text, c.n), c.value) << c.text;
}

TEST(TextHelpersTest, TrimUpperAndCopy)
{
    char text[] = "ab c \t ";
    EXPECT_STREQ(TrimRight(text), "ab c");

    // The trail byte 0x61 ('a') of a double-byte character stays as it is.
    char mixed[] = "ab\x83\x61z";
    EXPECT_STREQ(UpperCase(mixed), "AB\x83\x61Z");

    char dst[8];
    const char* src = "JA1ABCDEF";
    EXPECT_EQ(CopyN(dst, src, 6), src + 6);
    EXPECT_STREQ(dst, "JA1ABC");
    const char* shortSrc = "AB";
    EXPECT_EQ(CopyN(dst, shortSrc, 6), shortSrc + 2);
    EXPECT_STREQ(dst, "AB");

    char lines[] = "first\r\nsecond";
    CutAtLineEnd(lines);
    EXPECT_STREQ(lines, "first");

    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits("01 3"));
    EXPECT_EQ(LastChar(""), 0);
    EXPECT_EQ(LastChar("ab\xa3"), 0xa3);
    const char* empty = "";
    EXPECT_EQ(LastCharPos(empty), empty);
    EXPECT_STREQ(SkipBlanks(" \t x"), "x");

    char* copy = DuplicateText("KH6");
    EXPECT_STREQ(copy, "KH6");
    delete[] copy;
}

} // namespace
