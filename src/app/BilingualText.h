// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A text of the windows in both languages (UTF-8 literals); the window picks
// one by the language it is made in.
struct BilingualText {
    const char* en;
    const char* ja;
};

inline QString Text(const BilingualText& text, bool english)
{
    return QString::fromUtf8(english ? text.en : text.ja);
}
