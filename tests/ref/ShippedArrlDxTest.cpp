// SPDX-License-Identifier: GPL-3.0-or-later
// The ARRL.DX shipped in data/: its limits, the portable designators that
// entrants log, and its agreement with the Country Files it is built from.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "ref/ArrlDxBuilder.h"
#include "ref/CCountry.h"
#include "ref/CountryFixture.h"
#include "ref/CtyDat.h"
#include "ref/StationLookup.h"

namespace {

const std::string kShipped = std::string(VELKORA_SOURCE_DIR) + "/data/ARRL.DX";
const char kCtyDat[] = "/usr/share/hamradio-files/cty.dat";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedList : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        list = new CCountry;
        list->Load(kShipped.c_str());
    }
    static void TearDownTestSuite()
    {
        delete list;
        list = nullptr;
    }
    static std::string Lookup(const char* call)
    {
        const int n = FindStation(*list, call);
        // Each accessor's text lives only until the next call.
        std::string text = list->GetEntity(n);
        text += " ";
        return text + list->GetContinent(n);
    }
    static CCountry* list;
};
CCountry* ShippedList::list = nullptr;

TEST_F(ShippedList, FitsTheListLimits)
{
    EXPECT_GT(list->Count(), 300);
    EXPECT_LE(list->Count(), CCountry::kMaxEntries);
    std::istringstream text(ReadAll(kShipped));
    std::string line;
    int entries = 0;
    while (std::getline(text, line)) {
        EXPECT_LE(line.size(), 510u) << line.substr(0, 40);
        entries += !line.empty() && line[0] != '!';
    }
    // Every line was read as one entry: none was cut, none lost.
    EXPECT_EQ(entries, list->Count());
}

TEST_F(ShippedList, PortableDesignatorsThroughTheStationLookup)
{
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {"JA1ABC/KH6", "KH6 OC"},
        {"JA1ABC/W6", "K NA"},
        {"W6/JA1ABC", "K NA"},
        {"KH6/JA1ABC", "KH6 OC"},
        {"DL/JA1ABC", "DL EU"},
        {"K1ABC/KH6", "KH6 OC"},
        {"F/G3ABC", "F EU"},
        {"VE3ABC/W4", "K NA"},
        {"W1AW/P", "K NA"},
        {"W1AW/7", "K NA"},
        {"VE3ABC", "VE NA"},
        {"G3ABC/P", "G EU"},
        {"3D2/W1AW", "3D2 OC"},
        {"W1AW/KP4", "KP4 NA"},
        {"KP4/W1AW", "KP4 NA"},
        {"JA1ABC/VK2", "VK OC"},
        // Maritime and aeronautical mobile: the operator's own entity.
        {"W1AW/MM", "K NA"},
        {"DL1ABC/AM", "DL EU"},
        {"G3ABC/MM", "G EU"},
        // Designators of three or four characters in front, and primary
        // prefixes at the end, beside home calls whose own beginning (DL1,
        // W1) is a designator too.
        {"VK9N/DL1ABC", "VK9N OC"},
        {"3G0/DL1ABC", "CE0Y SA"},
        {"NS9/DL1ABC", "K NA"},
        {"5J0/W1AW", "HK0/A NA"},
        {"W1AW/VP2E", "VP2E NA"},
        {"DL1ABC/JW", "JW EU"},
        {"JA1ABC/DL", "DL EU"},
        {"W1AW/VK9N", "VK9N OC"},
        {"EA8/DL1ABC", "EA8 AF"},
        {"W1AW/QRP", "K NA"},
        // Russian area digits, which move a station between continents.
        {"R8FF/8", "UA9 AS"},
        {"UA3TT/8", "UA9 AS"},
        {"RQ1A/9", "UA9 AS"},
        {"RV1CC/0", "UA9 AS"},
        {"UC7T/9", "UA9 AS"},
        {"R9OM/6", "UA EU"},
        {"RM8W/3", "UA EU"},
        {"UA9QCP/3", "UA EU"},
        {"R0AI/3", "UA EU"},
        {"UA1OMX/2", "UA2 EU"},
        {"UA3TT/2", "UA2 EU"},
        {"VE3ABC/9", "VE NA"},
        // Designators at the end that are prefixes, not primary prefixes.
        {"KG5EVS/DV5", "DU OC"},
        {"N8PPQ/LT", "LU SA"},
        {"IT9JCB/PP1", "PY SA"},
        {"KH7K/W7", "K NA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lookup(c.call), c.expected) << c.call;
}

// Agreement with cty.dat's own resolution (an exact call first, otherwise
// the longest prefix), measured on every prefix and every exact call.
TEST_F(ShippedList, AgreesWithTheCountryFiles)
{
    if (!std::ifstream(kCtyDat))
        GTEST_SKIP() << kCtyDat << " is not installed (hamradio-files)";
    CtyDat cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(ReadAll(kCtyDat), error)) << error;

    auto agrees = [&](const std::string& call) {
        const CtyDat::Target* t = cty.Resolve(call);
        const int n = list->Find(call.c_str());
        if (!t)
            return n == 0;
        if (n == 0 || list->GetEntity(n) != cty.Code(t->entity))
            return false;
        return list->GetContinent(n) == t->continent;
    };
    // Each prefix as a call, and calls made from it (area digit, suffix);
    // a made call that cty.dat lists as an exact call counts with those.
    int probes = 0;
    int prefixAgree = 0;
    int prefixes = 0;
    int prefixCallsAgree = 0;
    for (const auto& [prefix, target] : cty.prefixes) {
        ++prefixes;
        prefixAgree += cty.exactCalls.count(prefix) || agrees(prefix);
        bool all = true;
        for (const char* tail : {"", "0", "1ZZ", "9AA", "A", "Z", "/P"}) {
            if (cty.exactCalls.count(prefix + tail))
                continue;
            ++probes;
            const bool ok = agrees(prefix + tail);
            all = all && ok;
            EXPECT_TRUE(ok) << prefix + tail;
        }
        prefixCallsAgree += all;
    }
    int exactAgree = 0;
    int plain = 0;
    int plainAgree = 0;
    for (const auto& [call, target] : cty.exactCalls) {
        const bool ok = agrees(call);
        exactAgree += ok;
        if (call.find('/') == std::string::npos) {
            ++plain;
            plainAgree += ok;
        }
    }
    const int exacts = static_cast<int>(cty.exactCalls.size());
    std::printf("prefixes: %d of %d agree as calls, %d of %d with all %d made calls\n"
                "exact calls: %d of %d agree (%.1f %%); without \"/\" %d of %d, with \"/\" %d of %d\n",
                prefixAgree, prefixes, prefixCallsAgree, prefixes, probes, exactAgree, exacts,
                100.0 * exactAgree / exacts, plainAgree, plain, exactAgree - plainAgree, exacts - plain);
    RecordProperty("exact_calls_agreeing", exactAgree);
    RecordProperty("exact_calls", exacts);
    EXPECT_EQ(prefixAgree, prefixes);
    EXPECT_EQ(prefixCallsAgree, prefixes);
    EXPECT_GT(exactAgree, exacts * 8 / 10);
}

// A designator before or after a home call places the call where the
// Country Files place the designator (its longest prefix): every prefix of
// up to three characters in front, and at the end every such prefix with a
// digit and every primary prefix, beside home calls of several entities.
TEST_F(ShippedList, PortableFormsAgreeWithTheCountryFiles)
{
    if (!std::ifstream(kCtyDat))
        GTEST_SKIP() << kCtyDat << " is not installed (hamradio-files)";
    CtyDat cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(ReadAll(kCtyDat), error)) << error;
    std::set<std::string> front;
    std::set<std::string> back;
    for (const auto& [prefix, target] : cty.prefixes) {
        if (prefix.size() <= 3)
            front.insert(prefix);
        if (prefix.size() >= 2 && prefix.size() <= 3 && prefix.find_first_of("0123456789") != std::string::npos)
            back.insert(prefix);
    }
    for (const CtyDat::Entity& e : cty.entities) {
        // The Vienna International Centre (*4U1V) is placed by exact calls only.
        if (e.primary.size() >= 2 && e.primary.find_first_of("*/") == std::string::npos) {
            front.insert(e.primary);
            back.insert(e.primary);
        }
    }
    int calls = 0;
    int wrong = 0;
    auto check = [&](const std::string& call, const std::string& designator) {
        const CtyDat::Target* t = cty.ResolvePrefix(designator);
        if (!t)
            return;
        ++calls;
        const std::string want = cty.Code(t->entity) + " " + t->continent;
        const std::string got = Lookup(call.c_str());
        if (got != want && ++wrong <= 20)
            ADD_FAILURE() << call << ": " << got << ", the Country Files: " << want;
    };
    for (const char* home : {"DL1ABC", "W1AW", "G3ABC", "VK2ABC", "UA3ABC", "LU1ABC"}) {
        for (const std::string& d : front)
            check(d + "/" + home, d);
        for (const std::string& d : back)
            check(home + ("/" + d), d);
    }
    EXPECT_EQ(wrong, 0) << "of " << calls;
    EXPECT_GT(calls, 20000);
}

// data/ARRL.DX is what scripts/make-arrl-dx.sh makes of the installed cty.dat.
TEST(ArrlDxBuilder, RebuildsTheShippedList)
{
    if (!std::ifstream(kCtyDat))
        GTEST_SKIP() << kCtyDat << " is not installed (hamradio-files)";
    CtyDat cty;
    std::string error;
    ASSERT_TRUE(cty.Parse(ReadAll(kCtyDat), error)) << error;
    std::string built;
    ArrlDxStats stats;
    ASSERT_TRUE(BuildArrlDx(cty, built, stats, error)) << error;
    EXPECT_EQ(built, ReadAll(kShipped));
    EXPECT_EQ(stats.prefixes, static_cast<int>(cty.prefixes.size()));
}

// An exact call goes into the list only when the list and the lookup
// would place it wrongly without it: R8FF/8 is placed by its area digit,
// RU4SS/9 and R35NP are not.
TEST_F(CountryTest, BuilderWritesTheExactCallsTheLookupMisplaces)
{
    CtyDat cty;
    std::string error;
    ASSERT_TRUE(cty.Parse("European Russia: 16: 29: EU: 53.65: -41.37: -4.0: UA:\n    R,U,=RU4SS/9;\n"
                          "Asiatic Russia: 17: 30: AS: 55.88: -84.08: -7.0: UA9:\n    R8,R9,RU9,=R8FF/8,=R35NP;\n",
                          error))
        << error;
    std::string built;
    ArrlDxStats stats;
    ASSERT_TRUE(BuildArrlDx(cty, built, stats, error)) << error;
    EXPECT_NE(built.find("RU4SS/9\\"), std::string::npos) << built;
    EXPECT_NE(built.find("R35NP\\"), std::string::npos) << built;
    EXPECT_EQ(built.find("R8FF"), std::string::npos) << built;
    EXPECT_EQ(stats.exactWritten, 2);

    Load(built);
    for (const auto& [call, entity] :
         {std::pair{"RU4SS/9", "UA"}, {"R8FF/8", "UA9"}, {"R35NP", "UA9"}, {"R3ABC/9", "UA9"}, {"R9ABC/3", "UA"}})
        EXPECT_STREQ(list.GetEntity(FindStation(list, call)), entity) << call;
}

TEST(CtyDatParse, FoldsWaeEntitiesAndReadsOverrides)
{
    CtyDat cty;
    std::string error;
    ASSERT_TRUE(cty.Parse("Italy: 15: 28: EU: 42.82: -12.58: -1.0: I:\n    I,=II0XX{AF};\n"
                          "Sicily: 15: 28: EU: 37.50: -14.00: -1.0: *IT9:\n    IT9,=IT9ZZ(15);\n"
                          "Turkey: 20: 39: AS: 39.18: -35.65: -2.0: TA:\n    TA;\n"
                          "European Turkey: 20: 39: EU: 41.02: -28.97: -2.0: *TA1:\n    TA1;\n",
                          error))
        << error;
    EXPECT_EQ(cty.Code(cty.Resolve("IT9ABC")->entity), "I");
    EXPECT_EQ(cty.Resolve("IT9ZZ")->continent, "EU");
    EXPECT_EQ(cty.Resolve("II0XX")->continent, "AF");
    EXPECT_EQ(cty.Code(cty.Resolve("TA1ABC")->entity), "TA");
    EXPECT_EQ(cty.Resolve("TA1ABC")->continent, "EU");
    EXPECT_FALSE(cty.Parse("no header here;", error));
}

} // namespace
