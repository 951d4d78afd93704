// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Texts.h"

#include "util/Cp932.h"

#include <array>
#include <cassert>
#include <string>

namespace {

// One row of Texts.def. An empty english string marks a Japanese-only text, and HasEnglish tests
// only its first byte.
struct Entry {
    const char* english;
    const char* japanese;
};

// Texts.def is expanded here in the same order as the TextId enum in Texts.h, so a TextId's value
// is its row index in this array.
constexpr Entry kEntries[] = {
#define VELKORA_TEXT(id, english, japanese) {english, japanese},
#include "util/Texts.def"
#undef VELKORA_TEXT
};

constexpr std::size_t kCount = sizeof kEntries / sizeof kEntries[0];

const Entry& EntryOf(TextId id)
{
    const auto index = static_cast<std::size_t>(id);
    // Checked only in builds where assertions are enabled.
    assert(index < kCount && "a TextId outside Texts.def");
    return kEntries[index];
}

// English first, then Japanese, for each text.
using Cp932Table = std::array<std::string, 2 * kCount>;

// Interleaves the two languages, so text i has its English at 2i and its Japanese at 2i+1.
Cp932Table MakeCp932Table()
{
    Cp932Table table;
    for (std::size_t i = 0; i < kCount; ++i) {
        table[2 * i] = Utf8ToCp932(kEntries[i].english);
        table[2 * i + 1] = Utf8ToCp932(kEntries[i].japanese);
    }
    return table;
}

} // namespace

bool HasEnglish(TextId id)
{
    return EntryOf(id).english[0] != '\0';
}

const char* TextUtf8(TextId id, bool english)
{
    const Entry& entry = EntryOf(id);
    // If English is asked for but the row has none, the Japanese is returned.
    return english && HasEnglish(id) ? entry.english : entry.japanese;
}

const char* TextCp932(TextId id, bool english)
{
    // A function-local static: the table is built on the first call and kept for the rest of the
    // run.
    static const Cp932Table table = MakeCp932Table();
    const auto index = static_cast<std::size_t>(id);
    // Worked example: id 3 with English asked for and present gives slot 6; with Japanese asked
    // for, or no English form, it gives slot 7.
    return table[2 * index + (english && HasEnglish(id) ? 0 : 1)].c_str();
}
