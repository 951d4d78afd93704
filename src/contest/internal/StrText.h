// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/PrintfFormat.h"

#include <cstddef>

// A text of fixed capacity, filled by formatted appends. An append that
// would not fit is cut at the capacity (the text always stays
// NUL-terminated), so no content of a log can write past the buffer.
class StrText {
public:
    explicit StrText(size_t capacity);
    ~StrText();
    StrText(const StrText&) = delete;
    StrText& operator=(const StrText&) = delete;

    // Appends the formatted text at the end; returns where the appended
    // piece begins.
    char* Printf(const char* format, ...) VELKORA_PRINTF(2, 3);

    const char* Text() const { return start; }
    size_t Length() const { return static_cast<size_t>(end - start); }

private:
    char* start;
    char* end;
    size_t capacity;
};
