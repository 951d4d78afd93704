// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Texts.h"

#include <QString>

// A text of the program's list (util/Texts.def) in the language the window
// is made in.
inline QString Text(TextId id, bool english)
{
    return QString::fromUtf8(TextUtf8(id, english));
}
