// SPDX-License-Identifier: GPL-3.0-or-later
// How the station lookup reads compound calls, on a small list in which
// each wrong reading lands on another entity.
#include <gtest/gtest.h>

#include <string>

#include "ref/CountryFixture.h"
#include "ref/StationLookup.h"

namespace {

// EF6 is an exact call of Spain and a prefix of the Balearics; RU4SS/9 an
// exact call whose area digit alone would place it in Asia; M an English
// prefix and LH a Norwegian one, so that /M, /MM and /LH would land in
// England or Norway if taken for places.
const char kList[] = "EA;EF6\\;Spain;EU\n"
                     "UA;RU4SS/9\\;European Russia;EU\n"
                     "EA6;EF6;Balearic Is.;EU\n"
                     "EA;EA,EF;Spain;EU\n"
                     "UA2;RA2,UA2;Kaliningrad;EU\n"
                     "UA9;R0,R8,R9,RA9,UA0,UA8,UA9;Asiatic Russia;AS\n"
                     "UA;R,U;European Russia;EU\n"
                     "DU;DU,DV;Philippines;OC\n"
                     "LU;LT,LU;Argentina;SA\n"
                     "CE0Y;CE0,CE0Y\\;Easter I.;SA\n"
                     "K;K,N,W;United States;NA\n"
                     "G;G,M;England;EU\n"
                     "LA;LA-LN;Norway;EU\n";

class StationLookupTest : public CountryTest {
protected:
    std::string Station(const char* call)
    {
        const int n = FindStation(list, call);
        std::string text = list.GetEntity(n);
        return text + " " + list.GetContinent(n);
    }
};

TEST_F(StationLookupTest, ReadsCompoundCallsAsContestLoggersDo)
{
    Load(kList);
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        // An exact call wins over every other reading.
        {"RU4SS/9", "UA EU"},
        {"EF6", "EA EU"},
        // A one-digit suffix is the area digit.
        {"RA3ABC/9", "UA9 AS"},
        {"UA3TT/2", "UA2 EU"},
        {"R9OM/6", "UA EU"},
        {"R0AI/3", "UA EU"},
        {"W1AW/6", "K NA"},
        {"CE0ABC/7", "CE0Y SA"}, // CE7 is no prefix: the call keeps its own
        // Suffixes that name no place go first, whatever follows them.
        {"UA9QCP/3/P", "UA EU"},
        {"UA9QCP/3/DV5", "DU OC"},
        {"W1AW/M", "K NA"},
        {"W1AW/MM", "K NA"},
        {"W1AW/LH", "K NA"},
        {"K2UA/", "K NA"},
        // The shorter part is the designator, at either end.
        {"KG5EVS/DV5", "DU OC"},
        {"N8PPQ/LT", "LU SA"},
        {"W6/G3ABC", "K NA"},
        {"G3ABC/W6", "K NA"},
        {"W1AW/EF6", "EA6 EU"},
        // Of equal parts, the one the list knows, else the first.
        {"W1AW/CE0Y", "CE0Y SA"},
        {"CE0Y/W1AW", "CE0Y SA"},
        {"G3AB/W1AW", "G EU"},
        // A designator that locates nothing leaves the call itself.
        {"G0GDA/70", "G EU"},
        {"ZZ9ZZ/P", "? ?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Station(c.call), c.expected) << c.call;
}

TEST_F(StationLookupTest, AListWithoutExactCallsStillReadsPortableCalls)
{
    // A list made elsewhere, with primary prefixes only.
    Load("UA9;UA9,UA0;Asiatic Russia;AS\nUA;UA;European Russia;EU\nKH6;KH6;Hawaii;OC\nK;K,W;United States;NA\n");
    EXPECT_EQ(Station("UA3ABC/9"), "UA9 AS");
    EXPECT_EQ(Station("W1AW/KH6"), "KH6 OC");
    EXPECT_EQ(Station("KH6/W1AW/P"), "KH6 OC");
    EXPECT_EQ(Station("W1AW"), "K NA");
}

} // namespace
