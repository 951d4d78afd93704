// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CallSign.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CallCase {
    const char* call;
    bool expected;
};

TEST(IsJaCallTest, PrefixBlocksAndCompoundCalls)
{
    const CallCase cases[] = {
        // Japan proper: JA-JS except JD, 7J-7N, 8J-8N.
        {"JA1ABC", true},
        {"JE1ABC", true},
        {"JS3XYZ", true},
        {"7K1ABC", true},
        {"7N4XYZ", true},
        {"8J1ABC", true},
        {"8N3ABC", true},
        {"JD1ABC", false},
        {"JT1ABC", false},
        {"7O1ABC", false},
        {"7I1ABC", false},
        {"8I1ABC", false},
        {"W1AW", false},
        // 8J1R plus one letter is in Antarctica; a longer call is not.
        {"8J1RL", false},
        {"8J1RLL", true},
        // Letters are compared as capitals only.
        {"ja1abc", false},
        // The first prefix-like part of a compound call decides.
        {"JA1ABC/JD1", false},
        {"JD1/JA1ABC", false},
        {"W6/JA1ABC", false},
        {"JA1ABC/KH6", false},
        {"7J1/W1AW", true},
        {"JA1ABC/3", true},
        {"JA1ABC/P", true},
        {"JA1ABC/MM", true},
        // A J prefix outside the blocks passes the decision on.
        {"JT1/JA1ABC", false},
        {"JT1/W1AW", false},
        {"", false},
        {"J", false},
        // Only the first 16 characters are split into parts: W6 lies beyond.
        {"JA1ABCDEFGHIJKLM/W6", true},
    };
    for (const CallCase& c : cases)
        EXPECT_EQ(IsJaCall(c.call), c.expected) << c.call;
}

TEST(IsCallLikeTest, Shapes)
{
    const CallCase cases[] = {
        {"JA1ABC", true},
        {"K1A", true},
        {"4X1AB", true},
        {"W6", false},
        {"KH6", false},
        {"AB12", false},
        {"12AB", false},
        {"QRP", false},
        {"JA1ABCDEFGHIJKLM", true},   // 16 characters
        {"JA1ABCDEFGHIJKLMN", false}, // 17 characters
        {"3D2", false},
        {"3D2AB", true},
        {"KH6ABC", true},
        {"AB123", true},
    };
    for (const CallCase& c : cases)
        EXPECT_EQ(IsCallLike(c.call), c.expected) << c.call;
}

struct TextCase {
    const char* in;
    const char* out;
};

TEST(ApplyAreaSuffixTest, DigitSuffixReplacesAreaDigit)
{
    const TextCase cases[] = {
        {"JA1ABC/3", "JA3ABC"},   {"JA1ZZ9/2", "JA1ZZ2"}, // the nearest digit before the "/"
        {"ABC/3", "ABC/3"},                               // no digit: unchanged
        {"1ABC/3", "1ABC/3"},                             // the first character is not looked at
        {"JA1ABC/P", "JA1ABC/P"}, {"JA1ABC/33", "JA1ABC/33"}, {"JA1ABC", "JA1ABC"}, {"/3", "/3"}, {"1/3", "1/3"},
    };
    for (const TextCase& c : cases) {
        char call[32];
        std::strcpy(call, c.in);
        ApplyAreaSuffix(call);
        EXPECT_STREQ(call, c.out) << c.in;
    }
}

TEST(PortableDigitTest, PositionOfTheDigit)
{
    const char* call = "JA1ABC/3";
    EXPECT_EQ(PortableDigit(call), call + 7);
    EXPECT_EQ(PortableDigit("JA1ABC/P"), nullptr);
    EXPECT_EQ(PortableDigit("JA1ABC3"), nullptr);
    EXPECT_EQ(PortableDigit(""), nullptr);
}

TEST(HomeCallTest, OperatorsOwnCall)
{
    const TextCase cases[] = {
        {"W6/JA1ABC", "JA1ABC"},
        {"JA1ABC/W6", "JA1ABC"},
        {"JA1ABC/P", "JA1ABC"},
        {"KH6/W1AW/P", "W1AW"}, // C too short, B is the call
        {"JA1ABC", "JA1ABC"},
        {"W6/JA1ABC/3", "JA1ABC"},
        {"KH6/P/JA1ABCD", "JA1ABCD"},                  // C long enough and longer than A
        {"JA1ABC/P/W1AWX", "JA1ABC"},                  // C long enough but not longer than A
        {"JA1ABCDEFGHIJKLMNOP/P", "JA1ABCDEFGHIJKLM"}, // A is cut to 16
        // The length tests at their boundaries.
        {"JA1ABC/JA2XYZ", "JA1ABC"}, // one "/": B must be longer than A
        {"W6/PP/JA1A", "JA1A"},      // C is exactly 2 longer than B
        {"JA1AB/W1AW/P", "W1AW"},    // B plus 1 is as long as A
        {"JA1ABC/W1AW/P", "JA1ABC"}, // B plus 1 is shorter than A
    };
    for (const TextCase& c : cases)
        EXPECT_STREQ(HomeCall(c.in), c.out) << c.in;
}

TEST(HomeCallTest, PositionOrPrivateBuffer)
{
    const char* call = "W6/JA1ABC";
    EXPECT_EQ(HomeCall(call), call + 3);
    EXPECT_EQ(HomeCall(call + 3), call + 3);
    // The buffer result is overwritten by the next call.
    const char* first = HomeCall("JA1ABC/P");
    std::string kept = first;
    HomeCall("JA2XYZ/P");
    EXPECT_EQ(kept, "JA1ABC");
    EXPECT_STREQ(first, "JA2XYZ");
}

TEST(BaseCallTest, LocatingPrefix)
{
    const TextCase cases[] = {
        {"JA1ABC/3", "JA3ABC"},
        {"JA1ABC/P", "JA1ABC"},
        {"W6/JA1ABC", "W6"},
        {"JA1ABC/KH6", "KH6"},
        {"MM/JA1ABC", "JA1ABC"}, // through HomeCall
        {"QRP/JA1ABC", "JA1ABC"},
        {"4X1AB", "4X1AB"},
        {"JA1ABC", "JA1ABC"},
        {"3D2/JA1ABC", "3D2"},
        {"JA1ABCDEFGHIJKLMNOP", "JA1ABCDEFGHIJKLM"},
    };
    for (const TextCase& c : cases)
        EXPECT_STREQ(BaseCall(c.in), c.out) << c.in;
}

TEST(BaseCallTest, LeavesTheArgumentAlone)
{
    char call[] = "JA1ABC/3";
    BaseCall(call);
    EXPECT_STREQ(call, "JA1ABC/3");
}

} // namespace
