// SPDX-License-Identifier: GPL-3.0-or-later
// CCountry::Find prepares its prefix lists once at Load and rejects calls
// cheaply before comparing. These tests hold it to the plain search that
// prepares nothing: each prefix list is copied and split for every call,
// every range member is built and walked, in file order, whole-call pass
// first. Random lists with hostile patterns and the shipped list are tried
// with many calls; the two must give the same entry every time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ref/CCountry.h"
#include "ref/StationLookup.h"
#include "util/TextUtil.h"

namespace {

// One character of a pattern: a lead byte and the byte after it are one.
size_t CharWidth(const unsigned char* text)
{
    return IsLeadByte(text[0]) && text[1] ? 2 : 1;
}

bool PlainMatch(const unsigned char* call, const unsigned char* pattern, bool wholeCall)
{
    size_t c = 0;
    size_t i = 0;
    const size_t length = std::strlen(reinterpret_cast<const char*>(pattern));
    while (i < length) {
        const unsigned char p = pattern[i];
        if (p == '*') {
            const unsigned char* rest = pattern + i + 1;
            const size_t restLength = length - i - 1;
            if (call[c] == 0)
                return false;
            if (restLength == 0)
                return true; // a final "*" takes the rest of the call
            size_t at = c;
            while (call[at] != 0 && std::strncmp(reinterpret_cast<const char*>(call + at),
                                                 reinterpret_cast<const char*>(rest), restLength) != 0)
                ++at;
            if (call[at] == 0)
                return false;
            // The first character of the rest is matched there.
            const size_t width = CharWidth(rest);
            c = at + width;
            i += 1 + width;
            continue;
        }
        if (p == '\\') {
            if (call[c] != 0)
                return false;
            ++i;
            continue;
        }
        if (p == '?') {
            if (call[c] != 0)
                ++c;
            ++i;
            continue;
        }
        const size_t width = CharWidth(pattern + i);
        for (size_t b = 0; b < width; ++b) {
            if (call[c] == 0 || call[c] != pattern[i + b])
                return false;
            ++c;
        }
        i += width;
    }
    return !wholeCall || call[c] == 0;
}

// True when byte pos of text belongs to a double-byte character.
bool InDoubleByte(const unsigned char* text, size_t pos)
{
    for (size_t i = 0; text[i] != 0 && i <= pos; i += CharWidth(text + i)) {
        if (CharWidth(text + i) == 2 && (pos == i || pos == i + 1))
            return true;
    }
    return false;
}

// Entry number (from 1) of the first prefix list with a pattern that
// matches, 0 for none.
int PlainPass(const std::vector<std::string>& lists, const char* call, bool wholeCall)
{
    const auto* c = reinterpret_cast<const unsigned char*>(call);
    char copy[CCountry::kLineSize];
    for (size_t n = 0; n < lists.size(); ++n) {
        std::snprintf(copy, sizeof copy, "%s", lists[n].c_str());
        char* rest = copy;
        while (*rest) {
            char* text;
            rest = SplitField(text, rest, ',');
            char* dash = std::strchr(text, '-');
            if (!dash) {
                if (PlainMatch(c, reinterpret_cast<const unsigned char*>(text), wholeCall))
                    return static_cast<int>(n + 1);
                continue;
            }
            const auto* s = reinterpret_cast<const unsigned char*>(text);
            const auto* e = reinterpret_cast<const unsigned char*>(dash + 1);
            const size_t startLength = static_cast<size_t>(dash - text);
            if (startLength > 0 && s[0] != c[0] && s[0] == e[0])
                continue;
            size_t k = 0;
            while (k < startLength && e[k] != 0 && s[k] == e[k])
                ++k;
            if (k == startLength || e[k] == 0 || e[k] < s[k])
                continue;
            // Codes that run through half of a double-byte character make no range.
            if (InDoubleByte(s, k) || InDoubleByte(e, k))
                continue;
            const int codes = e[k] - s[k] > 25 ? 26 : e[k] - s[k] + 1;
            std::string member(text, startLength);
            for (int code = s[k]; code < s[k] + codes; ++code) {
                member[k] = static_cast<char>(code);
                if (PlainMatch(c, reinterpret_cast<const unsigned char*>(member.c_str()), wholeCall))
                    return static_cast<int>(n + 1);
            }
        }
    }
    return 0;
}

int PlainFind(const std::vector<std::string>& lists, const char* call)
{
    if (lists.empty() || !call[0])
        return 0;
    const int whole = PlainPass(lists, call, true);
    return whole ? whole : PlainPass(lists, call, false);
}

std::string LoadText(CCountry& list, const std::string& text)
{
    std::FILE* file = std::tmpfile();
    EXPECT_TRUE(file);
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    list.LoadFrom(file);
    std::fclose(file);
    return text;
}

// A random byte text of 0 to maxLength bytes from the alphabet.
std::string Pick(std::mt19937& rng, const std::string& alphabet, int maxLength)
{
    std::string text(std::uniform_int_distribution<int>(0, maxLength)(rng), ' ');
    for (char& ch : text)
        ch = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    return text;
}

TEST(PlainSearch, RandomListsWithHostilePatterns)
{
    // Few letters, so that patterns and calls meet often; the wildcards,
    // range dash, quotes, separators, spaces, "/" and double-byte bytes
    // (0x83 0x5C is a character whose trail byte is the backslash).
    const std::string callBytes = std::string("AKZ19/?*\\ ,\"") + "\x83\x5C\x81\xE0";
    const std::string patternBytes = std::string("AAKKZ119//??**\\\\--,,\" ") + "\x83\x5C\x81\x7E\xE0";
    std::mt19937 rng(20240807);
    int mismatches = 0;
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> lists;
        std::string file;
        const int lines = std::uniform_int_distribution<int>(1, 12)(rng);
        for (int l = 0; l < lines; ++l) {
            std::string patterns;
            const int count = std::uniform_int_distribution<int>(1, 5)(rng);
            for (int p = 0; p < count; ++p) {
                std::string pattern = Pick(rng, patternBytes, 6);
                if (rng() % 5 == 0) { // a range, codes far apart, lead bytes among them
                    const std::string head = Pick(rng, "AK1?", 2);
                    pattern =
                        head + "A~*"[rng() % 3] + Pick(rng, patternBytes, 2) + "-" + head + "Z~\xA0\xDF"[rng() % 4];
                }
                patterns += (p ? "," : "") + pattern;
            }
            // ";" in a pattern would end the field, and so would a lead byte
            // take the ";" after it as its trail byte.
            for (char& ch : patterns)
                if (ch == ';')
                    ch = 'K';
            size_t at = 0;
            while (at < patterns.size())
                at += IsLeadByte(static_cast<unsigned char>(patterns[at])) ? 2 : 1;
            if (at > patterns.size())
                patterns += 'A';
            file += "E" + std::to_string(l) + ";" + patterns + ";;EU\n";
            // The field as the list stores it: trailing spaces cut.
            while (!patterns.empty() && patterns.back() == ' ')
                patterns.pop_back();
            lists.push_back(patterns);
        }
        CCountry list;
        LoadText(list, file);
        ASSERT_EQ(list.Count(), lines);
        for (int t = 0; t < 400; ++t) {
            std::string call = Pick(rng, callBytes, 8);
            if (call.empty())
                call = "A";
            const int expected = PlainFind(lists, call.c_str());
            const int got = list.Find(call.c_str());
            found += expected != 0;
            if (got != expected && ++mismatches <= 10)
                ADD_FAILURE() << "call [" << call << "]: Find " << got << ", plain search " << expected << "\nlist:\n"
                              << [&] {
                                     std::string all;
                                     for (const std::string& s : lists)
                                         all += "  [" + s + "]\n";
                                     return all;
                                 }();
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(found, 200000); // the calls did meet the patterns
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlainSearch, ShippedListWithCallsAndTheirPortableForms)
{
    const std::string text = ReadAll(std::string(VELKORA_SOURCE_DIR) + "/data/ARRL.DX");
    CCountry list;
    LoadText(list, text);
    std::vector<std::string> lists;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '!')
            continue;
        const size_t a = line.find(';');
        const size_t b = line.find(';', a + 1);
        lists.push_back(line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
    }
    ASSERT_EQ(static_cast<int>(lists.size()), list.Count());

    // Home calls made from every pattern's leading letters and digits, and
    // each in the forms entrants log.
    std::vector<std::string> homes;
    for (const std::string& l : lists) {
        std::string item;
        std::istringstream items(l);
        while (std::getline(items, item, ',')) {
            const size_t end = item.find_first_of("/*?\\-");
            const std::string head = item.substr(0, end);
            if (!head.empty() && homes.size() < 3500)
                homes.push_back(head + (head.back() >= '0' && head.back() <= '9' ? "ABC" : "1XY"));
        }
    }
    const char* const forms[] = {"%s",     "%s/P",    "%s/KH6",  "W6/%s", "%s/MM",    "%s/W4",    "DL/%s", "%s/7",
                                 "%s/QRP", "VK9N/%s", "%s/VP2E", "%s/JW", "EA8/%s/P", "%s/3D2/R", "",      "%s/"};
    std::mt19937 rng(511);
    int mismatches = 0;
    int calls = 0;
    for (const std::string& home : homes) {
        const char* form = forms[rng() % (sizeof forms / sizeof forms[0])];
        char call[64];
        std::snprintf(call, sizeof call, form, home.c_str());
        ++calls;
        const int expected = PlainFind(lists, call);
        const int got = list.Find(call);
        if (got != expected && ++mismatches <= 10)
            ADD_FAILURE() << call << ": Find " << got << ", plain search " << expected;
    }
    EXPECT_EQ(mismatches, 0) << "of " << calls << " calls";
    EXPECT_GT(calls, 3000);
}

TEST(PlainSearch, RangeMembersThatBeginDoubleByteCharacters)
{
    // Codes 0x7E to 0x97 put lead bytes at the varying place: the member
    // "A" 0x81 0x83 0x5C is "A", the double-byte character 0x81 0x83 and
    // the end of the call, while the member "A~" 0x83 0x5C ends in a
    // double-byte character.
    const std::vector<std::string> lists = {"A~\x83\x5C-A\xA0"};
    CCountry list;
    LoadText(list, "R;" + lists[0] + ";;AS\n");
    for (const char* call : {"A\x81\x83", "A\x81\x83\x5C", "A~\x83\x5C", "A~\x83\x5CZ", "A\x82\x83"}) {
        EXPECT_EQ(list.Find(call), PlainFind(lists, call)) << call;
    }
}

} // namespace
