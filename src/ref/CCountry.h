// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Message.h"

#include <cstdint>
#include <cstdio>
#include <memory>

// The DXCC entity list read from ARRL.DX: which entity and continent a
// non-Japanese call belongs to. Loaded once at start-up (the run settings
// hold the program's list) and searched linearly in file order: the first entry with a
// pattern that matches the whole call wins, and only when none does, the
// first entry with a pattern that matches a prefix of the call.
//
// ARRL.DX lines: "entity;prefix list;name;continent;CQ zone". The prefix
// list holds comma-separated patterns ("?" any one character, "*" a stretch
// of the call up to where the rest of the pattern follows, backslash the
// end of the call) and ranges S-E (AA-AK).
class CCountry {
public:
    static constexpr int kMaxEntries = 512;
    // A line holds at most 511 characters; the rest of a longer one is read
    // as a line of its own.
    static constexpr int kLineSize = 512;

    CCountry();
    ~CCountry();
    CCountry(const CCountry&) = delete;
    CCountry& operator=(const CCountry&) = delete;

    // Clears the list and reads the file at path. A file that cannot be
    // opened leaves the list empty: the answer is then the warning that
    // says so (empty otherwise).
    MessageList Load(const char* path);
    // Clears the list and reads an open file from its current position to
    // its end (the caller closes it): what Load does once the file is open.
    void LoadFrom(std::FILE* file);
    // Frees every entry.
    void Clear();
    // Number (from 1) of the entry the call belongs to; 0 when the list or
    // the call is empty or no entry matches.
    int Find(const char* call);
    // The first half of Find alone: the entry with a pattern that matches
    // the call as a whole (an exact call), 0 when none does.
    int FindWholeCall(const char* call);
    // Entity code of entry `number` (a number Find gave), "?" for 0. The
    // text stays valid until the next call of any operation of the list.
    const char* GetEntity(int number);
    // Continent of entry `number`; "?" for 0 or when the entry has none.
    const char* GetContinent(int number);
    // Entries read, 0 to kMaxEntries.
    int32_t Count() const { return count_; }

private:
    struct Entry;
    struct Pattern;
    struct Compiled;

    const char* CopyOut(const char* text);
    int SearchPass(const char* call, bool wholeCall) const;
    void Compile(int index);

    int32_t count_ = 0;
    std::unique_ptr<Entry[]> entries_;   // kMaxEntries entries, in file order
    std::unique_ptr<Compiled> compiled_; // the prefix lists, split once at Load
    char scratch_[kLineSize] = {};       // every text handed out is copied here
};
