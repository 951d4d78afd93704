// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/internal/StrText.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>

StrText::StrText(size_t size)
    : start(new char[size])
    , end(start)
    , capacity(size)
{
    assert(size > 0 && "a text buffer needs room for its NUL");
    *start = '\0';
}

StrText::~StrText()
{
    delete[] start;
}

char* StrText::Printf(const char* format, ...)
{
    char* piece = end;
    size_t room = capacity - static_cast<size_t>(end - start);
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(end, room, format, args);
    va_end(args);
    if (written < 0) {
        // A format error appends nothing; the text keeps its NUL.
        *end = '\0';
        return piece;
    }
    if (static_cast<size_t>(written) >= room) {
        // vsnprintf kept room - 1 bytes and a NUL.
        end = start + capacity - 1;
        return piece;
    }
    end += written;
    return piece;
}
