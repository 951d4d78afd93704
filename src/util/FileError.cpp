// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/FileError.h"

#include <cstring>

// An errno of 0 gives an empty string instead of strerror's words.
std::string FileError::Reason() const
{
    return code != 0 ? std::string(std::strerror(code)) : std::string();
}
