// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A set of distinct texts, each with a count: multipliers worked, calls of
// the current day, and every table of the analysis file. The entries keep
// the order they were added in until a sort. A set of calls grows with the
// log (a day of a big station, every call of the analysis), so a name is
// found through a hash index beside the list, which a sort renumbers.
class CMULT {
public:
    // True when the name was new (appended with count 1), false when its
    // count grew.
    bool Add(const char* name);
    // True when the name was new (appended with count value), false when
    // replaced.
    bool SetCount(const char* name, int32_t value);
    // 0 when the name is absent.
    int32_t GetCount(const char* name) const;
    int32_t GetTotal() const;
    // Names compare as unsigned bytes, so Shift-JIS texts sort after ASCII.
    void SortByName();
    // Most counted first; equal counts by name.
    void SortByCount();
    void Reset();

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    // Entry access: outside 0..Count()-1 gives no name (nullptr) and count 0.
    const char* Name(int32_t index) const;
    int32_t CountAt(int32_t index) const;

private:
    struct Entry {
        std::string name;
        int32_t count;
    };

    Entry* Find(const char* name);
    const Entry* Find(const char* name) const;
    void Reindex();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_; // name -> position in entries_
};
