// SPDX-License-Identifier: GPL-3.0-or-later
#include "ref/CCountry.h"

#include <string>

#include "ref/CountryFixture.h"
#include "support/ShownMessages.h"
#include "util/Globals.h"

namespace {

TEST_F(CountryTest, LineRulesDecideWhichLinesAreEntries)
{
    Load("! comment\n"
         "\t! a TAB before the comment mark\n"
         "\n"
         "no separator\n"
         "K;K,N,W;United States;NA;5\n"
         "KH\t6 ;KH6;Hawaii;OC  ;31;extra;more\n"
         "VE;VE\n"
         "\t$X;Q;tab dollar;EU\n"
         "$ end of the list\n"
         "DL;DL;Germany;EU;14\n");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(Entity("K1ABC"), "K");
    // TABs go wherever they stand; trailing spaces go, the sixth field is ignored.
    EXPECT_EQ(Entity("KH6XYZ"), "K"); // K,N,W is nearer the top
    EXPECT_STREQ(list.GetEntity(2), "KH6");
    EXPECT_STREQ(list.GetContinent(2), "OC");
    // Two fields only: no continent.
    EXPECT_EQ(Entity("VE3ABC"), "VE");
    EXPECT_STREQ(list.GetContinent(list.Find("VE3ABC")), "?");
    // A TAB in front of "$" keeps the line an entry; "$" first ends the list.
    EXPECT_EQ(Entity("Q1"), "$X");
    EXPECT_EQ(Entity("DL1ABC"), "?");
    EXPECT_STREQ(list.GetEntity(0), "?");
    EXPECT_STREQ(list.GetContinent(0), "?");
}

TEST_F(CountryTest, LeadingSpacesStayPartOfPatterns)
{
    Load("A;K, N;a;NA\n");
    EXPECT_EQ(Entity("K1"), "A");
    EXPECT_EQ(Entity("N1"), "?");
    EXPECT_EQ(Entity(" N1"), "A");
}

TEST_F(CountryTest, FileOrderDecidesBetweenEntries)
{
    Load("K;K,N,W;;NA\nKH6;KH6;;OC\n");
    EXPECT_EQ(Entity("KH6XYZ"), "K");
    Load("KH6;KH6;;OC\nK;K,N,W;;NA\n");
    EXPECT_EQ(Entity("KH6XYZ"), "KH6");
    // The whole-call pass runs over every entry before the prefix pass.
    Load("K;K;;NA\nX;KH6XYZ;;OC\n");
    EXPECT_EQ(Entity("KH6XYZ"), "X");
    EXPECT_EQ(Entity("KH6XYZA"), "K");
}

// Whole calls ("CALL\\", most of a real list) are looked up rather than
// compared one by one: the file's order must still decide.
TEST_F(CountryTest, WholeCallsKeepTheFileOrder)
{
    Load("A;W1AW\\;;NA\nB;W1AW\\,W;;OC\n");
    EXPECT_EQ(Entity("W1AW"), "A") << "the first entry listing it";
    EXPECT_EQ(Entity("W1AWX"), "B");
    Load("A;*AW;;NA\nB;W1AW\\;;OC\n");
    EXPECT_EQ(Entity("W1AW"), "A") << "an earlier entry's pattern still comes first";
    Load("K;W;;NA\nX;W1AW\\;;OC\n");
    EXPECT_EQ(Entity("W1AW"), "X") << "the whole-call pass before the prefixes";
    EXPECT_EQ(list.FindWholeCall("W1AW"), 2);
    EXPECT_EQ(Entity("W1AW/P"), "K");
}

TEST_F(CountryTest, PatternsAndRanges)
{
    struct Case {
        const char* patterns;
        const char* call;
        bool match;
    };
    const Case cases[] = {
        {"4U1ITU\\", "4U1ITU", true},
        {"4U1ITU\\", "4U1ITUA", false},
        {"4U1ITU", "4U1ITUA", true},
        {"K?1", "KA1B", true},
        {"K??", "K", true}, // "?" after the end of the call matches
        {"KB", "K", false},
        {"*/KH6", "JA1ABC/KH6", true},
        {"*/KH6", "JA1ABC/KH6X", true}, // prefix pass
        {"*/W6", "JA1ABC/W6/W6", true}, // prefix pass, first place only
        {"*/KH6", "JA1ABC/KH", false},
        {"*", "Q", true},
        {"K*", "K", false}, // a final "*" needs a character of the call
        {"K*", "K1", true},
        {"*\\", "K1", false}, // a backslash after "*" must stand in the call
        {"\\", "K", false},
        {"AA-AK", "AK1A", true},
        {"AA-AK", "AL1A", false},
        {"AA-AA", "AA1A", false},
        {"K-KZ", "K1", false},
        {"AK-AA", "AA1", false}, // end below start
        {"K1A-K5Z", "K5A", true},
        {"K1A-K5Z", "K3B", false},
        {"K1A-K5Z", "K6A", false},
        {"a-~", "z1", true}, // 26 codes from "a": up to "z"
        {"a-~", "{1", false},
        {"0-J", "Q1", true},     // "?" (0x3F) lies between "0" and "J"
        {"?A-?C", "XB1", false}, // same first character, not the call's: passed over
        {"\"A,B\",C", "A,B1", true},
        {"\"A,B\",C", "C1", true},
        {",K", "Q1", true}, // an empty pattern matches every call
    };
    for (const Case& c : cases) {
        Load(std::string("E;") + c.patterns + ";;EU\n");
        EXPECT_EQ(list.Find(c.call) == 1, c.match) << c.patterns << " / " << c.call;
    }
}

TEST_F(CountryTest, WholeCallOnlyPatterns)
{
    // In the whole-call pass "*/W6" needs the call to end at the first "/W6".
    Load("J;JA;;AS\nK;*/W6;;NA\n");
    EXPECT_EQ(Entity("JA1ABC/W6"), "K");
    EXPECT_EQ(Entity("JA1ABC/W6/P"), "J");
    // The whole-call pass alone: no prefix match.
    EXPECT_EQ(list.FindWholeCall("JA1ABC/W6"), 2);
    EXPECT_EQ(list.FindWholeCall("JA1ABC/W6/P"), 0);
}

TEST_F(CountryTest, KeepsTheFirst512Entries)
{
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += "E" + std::to_string(i) + ";X" + std::to_string(i) + "\\;;EU\n";
    Load(text);
    EXPECT_EQ(list.Count(), 512);
    EXPECT_EQ(Entity("X511"), "E511");
    EXPECT_EQ(Entity("X512"), "?");
}

TEST_F(CountryTest, EmptyListsAndCalls)
{
    Load("! only a comment\n");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find("K1ABC"), 0);
    Load("K;K;;NA\n");
    EXPECT_EQ(list.Find(""), 0);
}

TEST_F(CountryTest, MissingFileWarnsOnceInTheInterfaceLanguage)
{
    Load("K;K;;NA\n");
    ASSERT_EQ(list.Count(), 1);
    const MessageList told = list.Load((dir / "no-such-folder/ARRL.DX").c_str());
    EXPECT_EQ(list.Count(), 0) << "the list before is gone";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, MessageKind::Warning);
    for (bool english : {true, false}) {
        const ShownMessage shown = Shown(told[0], english);
        if (english)
            EXPECT_EQ(shown.text, "'ARRL.DX' was not found.\r\n\r\nYou cannot use a re-creating DX entity function.\r\n"
                                  "This is not a problem if you do not need it");
        else // 'ARRL.DX'が見つかりません.\r\n\r\nDXエンティティの再構築機能は使用できません. in CP932
            EXPECT_EQ(shown.text,
                      "'ARRL.DX'\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1.\r\n\r\n"
                      "DX\x83\x47\x83\x93\x83\x65\x83\x42\x83\x65\x83\x42\x82\xcc\x8d\xc4\x8d\x5c\x92\x7a\x8b\x40"
                      "\x94\x5c\x82\xcd\x8e\x67\x97\x70\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1.");
    }
}

// Damaged or hostile files: long lines, NUL bytes, double-byte characters.
TEST_F(CountryTest, LongLinesAreCutAt511Characters)
{
    // 511 characters: one line. Longer: the rest is a line of its own.
    const std::string line511 = "E;" + std::string(505, 'A') + ";;EU";
    ASSERT_EQ(line511.size(), 511u);
    Load(line511 + "\n");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_STREQ(list.GetContinent(1), "EU");

    Load(line511 + "R;QQ\n");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_STREQ(list.GetContinent(1), "EU");
    EXPECT_EQ(Entity("QQ1"), "R");

    // The 512th character cuts a field.
    Load("E;" + std::string(505, 'A') + ";;EUROPE;Z;QQ\n");
    EXPECT_STREQ(list.GetContinent(1), "EU");
    EXPECT_EQ(Entity("QQ1"), "?"); // "ROPE;Z;QQ": an entry with the pattern Z
    EXPECT_EQ(Entity("Z1"), "ROPE");

    // A line far longer than the buffer, with no newline at the end.
    Load("E;" + std::string(5000, 'B'));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(CountryTest, NulBytesEndTheLineText)
{
    Load(std::string("AB\0;K;;NA\nC;N\0,W;;NA\n\0\n", 23));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Entity("N1"), "C");
    EXPECT_EQ(Entity("W1"), "?");
}

TEST_F(CountryTest, DoubleByteCharactersInPatternsAndRanges)
{
    // ソ is 0x83 0x5C: its trail byte is no backslash.
    Load("S;\x83\x5C"
         "A;;AS\n");
    EXPECT_EQ(Entity("\x83\x5C"
                     "AB"),
              "S");
    // A range over the trail byte, or over the lead byte, stands for nothing.
    Load("R;\x83\x41-\x83\x45,\x83\x41-\x84\x41;;AS\n");
    EXPECT_EQ(Entity("\x83\x42"), "?");
    EXPECT_EQ(Entity("\x84\x41"), "?");
    // Equal double-byte characters before the varying one are fine.
    Load("R;\x83\x41"
         "A-\x83\x41"
         "C;;AS\n");
    EXPECT_EQ(Entity("\x83\x41"
                     "B1"),
              "R");
    EXPECT_EQ(Entity("\x83\x41"
                     "D1"),
              "?");
    // A lone lead byte at the end of a pattern or call reads nothing beyond.
    Load("L;K\x83\n");
    EXPECT_EQ(Entity("K\x83"), "L");
    EXPECT_EQ(Entity("K"), "?");
    // ";" is no trail byte: after a lead byte it still separates fields.
    Load("D;\x83;K;AS\n");
    EXPECT_EQ(Entity("\x83;K1"), "D");
    EXPECT_STREQ(list.GetContinent(1), "AS");
}

TEST_F(CountryTest, LeadBytesBeforeSeparatorsNeitherCrashNorShiftFields)
{
    // A lone lead byte before the only ";" once left the entry without a
    // prefix list, and the load fell over it.
    Load("A\x99;B\nK;K;;NA\n");
    EXPECT_EQ(Entity("B1"), "A\x99");
    EXPECT_EQ(Entity("K1"), "K");
    // A Latin-1 name: its last letter is a CP932 lead byte, not a character.
    Load("S9;S9;Sao Tom\xe9;AF;36\n");
    const int entry = list.Find("S92AB");
    EXPECT_STREQ(list.GetEntity(entry), "S9");
    EXPECT_STREQ(list.GetContinent(entry), "AF");
    // Every lead byte before every separator, and a lead byte at the end.
    std::string hostile;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        const char c = static_cast<char>(lead);
        hostile += std::string("E") + c + ";" + c + ";" + c + ";" + c + ";" + c + "\n" + c + ";\n";
    }
    Load(hostile);
    EXPECT_GT(list.Count(), 0);
    EXPECT_STREQ(list.GetEntity(list.Find("\x81X")), "E\x81");
}

TEST_F(CountryTest, SearchesTheSameAfterAccessors)
{
    Load("K;K,N,W;United States;NA;5\n");
    const int n = list.Find("W1AW");
    EXPECT_STREQ(list.GetEntity(n), "K");
    EXPECT_STREQ(list.GetContinent(n), "NA");
    EXPECT_EQ(list.Find("N1"), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Find("N1"), 0);
}

} // namespace
