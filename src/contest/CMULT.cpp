// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CMULT.h"

#include <algorithm>
#include <numeric>

CMULT::Entry* CMULT::Find(const char* name)
{
    // The pointer is used at once: a later push_back may move the entries.
    const auto at = index_.find(name);
    return at != index_.end() ? &entries_[at->second] : nullptr;
}

void CMULT::Reindex()
{
    // Positions change in a sort, so the index is rebuilt from the new order.
    index_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        index_.emplace(entries_[i].name, i);
}

const CMULT::Entry* CMULT::Find(const char* name) const
{
    // The non-const Find changes nothing, so casting away const here is sound.
    return const_cast<CMULT*>(this)->Find(name);
}

bool CMULT::Add(const char* name)
{
    if (Entry* entry = Find(name)) {
        ++entry->count;
        return false;
    }
    // entries_.size() before the push_back is the new entry's position.
    index_.emplace(name, entries_.size());
    entries_.push_back({name, 1});
    return true;
}

bool CMULT::SetCount(const char* name, int32_t value)
{
    if (Entry* entry = Find(name)) {
        entry->count = value;
        return false;
    }
    index_.emplace(name, entries_.size());
    // The analysis file uses this to add its "all" row with a column total.
    entries_.push_back({name, value});
    return true;
}

int32_t CMULT::GetCount(const char* name) const
{
    const Entry* entry = Find(name);
    return entry != nullptr ? entry->count : 0;
}

int32_t CMULT::GetTotal() const
{
    // Unsigned addition wraps where 32-bit signed overflow would be undefined.
    const uint32_t total =
        std::accumulate(entries_.begin(), entries_.end(), uint32_t{0},
                        [](uint32_t sum, const Entry& e) { return sum + static_cast<uint32_t>(e.count); });
    // Counts 0x7FFFFFFF and 1 sum to 0x80000000, which comes back as INT32_MIN.
    return static_cast<int32_t>(total);
}

// The names are distinct, so both orders are total and an unstable sort
// gives one result.
void CMULT::SortByName()
{
    // std::string compares its bytes as unsigned char.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    Reindex();
}

void CMULT::SortByCount()
{
    // Counts {B:3, A:3, C:5} sort as C, A, B.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return a.name < b.name;
    });
    Reindex();
}

void CMULT::Reset()
{
    entries_.clear();
    index_.clear();
}

const char* CMULT::Name(int32_t index) const
{
    // Out-of-range indexes give nullptr, so a caller printing the name must check it.
    return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].name.c_str() : nullptr;
}

int32_t CMULT::CountAt(int32_t index) const
{
    return index >= 0 && index < Count() ? entries_[static_cast<size_t>(index)].count : 0;
}
