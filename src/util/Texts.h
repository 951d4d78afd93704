// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's texts in English and Japanese, listed once in Texts.def.

enum class TextId {
#define VELKORA_TEXT(id, english, japanese) id,
#include "util/Texts.def"
#undef VELKORA_TEXT
};

inline constexpr int kTextCount = 0
#define VELKORA_TEXT(id, english, japanese) +1
#include "util/Texts.def"
#undef VELKORA_TEXT
    ;

// The text as written in Texts.def (UTF-8), for the windows. A
// Japanese-only text gives its Japanese in both languages.
const char* TextUtf8(TextId id, bool english);
// The same text as CP932, for the core's messages and documents; converted
// once, on first use.
const char* TextCp932(TextId id, bool english);
// Whether the text has an English form of its own.
bool HasEnglish(TextId id);
