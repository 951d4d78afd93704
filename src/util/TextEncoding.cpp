// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TextEncoding.h"

#include <cctype>
#include <string>

const char* EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp932: return "CP932";
    case TextEncoding::Utf8: return "UTF-8";
    // Auto, and any value outside the enum, falls through to the shared return of "auto" below.
    case TextEncoding::Auto: break;
    }
    return "auto";
}

bool ParseEncodingName(const char* text, TextEncoding& encoding)
{
    // Each byte is lower-cased first, so "SJIS" and "Shift_JIS" match alike; text must not be
    // null.
    std::string name;
    for (const char* p = text; *p; ++p)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (name == "cp932" || name == "sjis" || name == "shift_jis") {
        encoding = TextEncoding::Cp932;
        return true;
    }
    if (name == "utf-8" || name == "utf8") {
        encoding = TextEncoding::Utf8;
        return true;
    }
    if (name == "auto") {
        encoding = TextEncoding::Auto;
        return true;
    }
    // On an unknown name, encoding keeps whatever value the caller gave it.
    return false;
}
