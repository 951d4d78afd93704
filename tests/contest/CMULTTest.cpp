// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CMULT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lists the names in index order, so the tests can check the order after adds and sorts.
std::vector<std::string> Names(const CMULT& set)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < set.Count(); ++i)
        names.push_back(set.Name(i));
    return names;
}

// Add returns 1 for a new name and 0 for a repeat, which raises its count; SetCount returns 1 only
// when it creates the name and otherwise replaces the count. Total: JA1 2 + ja1 1 + all 5 = 8.
TEST(CMULT, AddAndSetCountKeepDistinctCaseSensitiveNames)
{
    CMULT set;
    EXPECT_EQ(set.GetTotal(), 0);
    EXPECT_EQ(set.Add("JA1"), 1);
    EXPECT_EQ(set.Add("JA1"), 0);
    EXPECT_EQ(set.Add("ja1"), 1);
    EXPECT_EQ(set.GetCount("JA1"), 2);
    EXPECT_EQ(set.GetCount("ja1"), 1);
    EXPECT_EQ(set.GetCount("JA"), 0); // a prefix of a name is another name
    EXPECT_EQ(set.SetCount("all", 17), 1);
    EXPECT_EQ(set.SetCount("all", 5), 0);
    EXPECT_EQ(set.GetCount("all"), 5);
    EXPECT_EQ(set.GetTotal(), 8);
    EXPECT_EQ(Names(set), (std::vector<std::string>{"JA1", "ja1", "all"}));
    // Outside the entries: no name, count 0.
    EXPECT_EQ(set.Name(3), nullptr);
    EXPECT_EQ(set.Name(-1), nullptr);
    EXPECT_EQ(set.CountAt(3), 0);
}

// 257 entries check that names and counts keep their index order as the storage grows.
TEST(CMULT, KeepsEntriesInOrderAsItGrows)
{
    CMULT set;
    auto name = [](int i) { return std::string("C").append(std::to_string(i)); };
    for (int i = 0; i < 257; ++i)
        set.SetCount(name(i).c_str(), i);
    EXPECT_EQ(set.Count(), 257);
    for (int i = 0; i < 257; ++i) {
        EXPECT_STREQ(set.Name(i), name(i).c_str());
        EXPECT_EQ(set.CountAt(i), i);
    }
}

// SortByCount puts higher counts first; of the tie at 2, DL1AA ends ahead of K1ABC.
TEST(CMULT, SortOrders)
{
    CMULT set;
    set.SetCount("K1ABC", 2);
    set.SetCount("JA1XYZ", 5);
    set.SetCount("DL1AA", 2);
    set.SortByCount();
    EXPECT_EQ(Names(set), (std::vector<std::string>{"JA1XYZ", "DL1AA", "K1ABC"}));

    CMULT names;
    for (const char* n : {"JA1", "7K1ABC", "JA10", "JA", "ja", "\x83\x41"})
        names.Add(n);
    names.SortByName();
    // Bytes as unsigned: digits, capitals, small letters, then Shift-JIS.
    EXPECT_EQ(Names(names), (std::vector<std::string>{"7K1ABC", "JA", "JA1", "JA10", "ja", "\x83\x41"}));
    EXPECT_EQ(names.GetCount("JA10"), 1); // the search still works after a sort
    // Add of an existing name returns 0 and finds it at its sorted index, raising that count to 2.
    EXPECT_FALSE(names.Add("JA"));
    EXPECT_EQ(names.CountAt(1), 2) << "found at its place after the sort";
    set.SortByName();
    EXPECT_FALSE(set.SetCount("K1ABC", 9));
    EXPECT_EQ(set.CountAt(2), 9);
}

// Reset works on an empty set, and after it names and the total start again from nothing.
TEST(CMULT, ResetEmptiesAndAllowsRefill)
{
    CMULT set;
    set.Reset();
    EXPECT_EQ(set.Count(), 0);
    set.Add("A");
    set.Add("B");
    set.Reset();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.GetCount("A"), 0);
    EXPECT_EQ(set.Add("A"), 1);
    EXPECT_EQ(set.GetTotal(), 1);
}

} // namespace
