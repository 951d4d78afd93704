// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Cp932.h"
#include "util/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

const char* const kNames[] = {
#define VELKORA_TEXT(id, english, japanese) #id,
#include "util/Texts.def"
#undef VELKORA_TEXT
};

TextId IdAt(int index)
{
    return static_cast<TextId>(index);
}

// The placeholders a text's user fills in: printf conversions in order,
// then the numbered ones (%1, {0}) in any order, as a language may place
// them differently.
std::vector<std::string> Placeholders(const std::string& text)
{
    static const std::regex printf("%[-+ #0]*[0-9]*(\\.[0-9]+)?(l|ll|h|z)?[sducxXf]");
    static const std::regex numbered("%[1-9]|\\{[0-9]\\}");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), printf); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::vector<std::string> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), numbered); it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
    std::sort(numbers.begin(), numbers.end());
    found.insert(found.end(), numbers.begin(), numbers.end());
    return found;
}

// Every text is one CP932 can hold: converting it for the core and back
// gives the text as written, with no character turned into "?".
TEST(TextsTest, EveryTextFitsCp932)
{
    for (int i = 0; i < kTextCount; ++i) {
        for (bool english : {true, false}) {
            const char* utf8 = TextUtf8(IdAt(i), english);
            EXPECT_EQ(Cp932ToUtf8(TextCp932(IdAt(i), english)), utf8) << kNames[i] << (english ? " en" : " ja");
            EXPECT_NE(utf8[0], '\0') << kNames[i];
        }
    }
}

// A translation that lost or swapped a placeholder would print the wrong
// value, or read past the arguments.
TEST(TextsTest, BothLanguagesTakeTheSamePlaceholders)
{
    for (int i = 0; i < kTextCount; ++i) {
        if (!HasEnglish(IdAt(i)))
            continue;
        EXPECT_EQ(Placeholders(TextUtf8(IdAt(i), true)), Placeholders(TextUtf8(IdAt(i), false))) << kNames[i];
    }
}

// The bytes the core prints, for texts whose CP932 form has more than one
// possible source character or none beyond ASCII and kanji.
TEST(TextsTest, Cp932Bytes)
{
    struct Case {
        TextId id;
        bool english;
        const char* cp932;
    };
    const Case cases[] = {
        {TextId::BoxTitleError, true, "Error"},
        {TextId::BoxTitleError, false, "\xb4\xd7\xb0"}, // half-width katakana
        {TextId::BoxTitleWarning, false, "\x8c\x78\x8d\x90"},
        {TextId::AdxFault, false,
         "'%s' %lu\x8ds %lu\x8c\x85: %s. \x89\xbd\x82\xe0\x95\xcf\x8a\xb7\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82"
         "\xf1."},
        // Japanese only: the same bytes in both languages.
        {TextId::HamlogNoFirstRecord, true,
         "\x8d\xc5\x8f\x89\x82\xcc\x83\x8c\x83\x52\x81\x5b\x83\x68\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82"
         "\xb9\x82\xf1."},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(TextCp932(c.id, c.english), c.cp932) << kNames[static_cast<int>(c.id)];
}

TEST(TextsTest, JapaneseOnlyTextsShowTheirJapaneseInEnglish)
{
    for (int i = 0; i < kTextCount; ++i) {
        if (HasEnglish(IdAt(i)))
            continue;
        EXPECT_STREQ(TextUtf8(IdAt(i), true), TextUtf8(IdAt(i), false)) << kNames[i];
        EXPECT_STREQ(TextCp932(IdAt(i), true), TextCp932(IdAt(i), false)) << kNames[i];
    }
}

} // namespace
