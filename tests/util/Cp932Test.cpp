// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Cp932.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Cp932Test, Cp932ToUtf8)
{
    struct Case {
        const char* cp932;
        const char* utf8;
    };
    const Case cases[] = {
        {"JA1ABC", "JA1ABC"},
        {"\x8c\x78\x8d\x90", "\xe8\xad\xa6\xe5\x91\x8a"},         // 警告
        {"\xb4\xd7\xb0", "\xef\xbd\xb4\xef\xbe\x97\xef\xbd\xb0"}, // ｴﾗｰ
        {"\x83\x5c", "\xe3\x82\xbd"},                             // ソ, trail byte 0x5C
        {"a\x81", "a\xef\xbf\xbd"},                               // lead byte cut off
        {"a\x81 b", "a\xef\xbf\xbd b"},                           // lead byte without trail
        {"\xa0x", "\xef\xbf\xbdx"},                               // not a CP932 byte
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
}

TEST(Cp932Test, Utf8ToCp932)
{
    struct Case {
        const char* utf8;
        const char* cp932;
    };
    const Case cases[] = {
        {"JA1ABC", "JA1ABC"},
        {"\xe8\xad\xa6\xe5\x91\x8a", "\x8c\x78\x8d\x90"},
        {"\xe2\x91\xa0\xef\xbd\x9e", "\x87\x40\x81\x60"}, // Microsoft's additions: circled 1, fullwidth tilde
        {"\xe2\x82\xac", "?"},                            // the euro sign is not in CP932
        {"x\xf0\x9f\x98\x80y", "x?y"},                    // an emoji is not
        {"x\xc3y", "x?y"},                                // a broken sequence
        {"\xff", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
}

TEST(Cp932Test, LongTextsConvertWhole)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "\x8c\x78";
    std::string utf8 = Cp932ToUtf8(text.c_str());
    EXPECT_EQ(utf8.size(), 3000u * 3);
    EXPECT_EQ(Utf8ToCp932(utf8.c_str()), text);
}

TEST(Cp932Test, BoundedFormsCutAtCharacterBoundaries)
{
    char out[8];
    std::memset(out, '#', sizeof out);
    // Two characters of three bytes fit into 7 bytes; the third does not.
    EXPECT_EQ(Cp932ToUtf8(out, 7, "\x8c\x78\x8c\x78\x8c\x78"), 6u);
    EXPECT_STREQ(out, "\xe8\xad\xa6\xe8\xad\xa6");
    EXPECT_EQ(out[7], '#');

    char sjis[4];
    // "a" and one double-byte character fit into 3 bytes and a NUL; the
    // second double-byte character is not split.
    EXPECT_EQ(Utf8ToCp932(sjis, sizeof sjis, "a\xe8\xad\xa6\xe8\xad\xa6"), 3u);
    EXPECT_STREQ(sjis, "a\x8c\x78");
    EXPECT_EQ(Utf8ToCp932(sjis, 3, "a\xe8\xad\xa6"), 1u);
    EXPECT_STREQ(sjis, "a");
}

} // namespace
