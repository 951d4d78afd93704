// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language the user reads: of the windows, the terminal's messages, the
// summary sheet and the help text.
enum class Language { Japanese, English };

inline bool IsEnglish(Language language)
{
    return language == Language::English;
}
inline Language LanguageOf(bool english)
{
    return english ? Language::English : Language::Japanese;
}
