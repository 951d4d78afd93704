// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/WideText.h"

#ifdef _WIN32

#include <windows.h>

std::wstring Utf8ToWide(const char* utf8)
{
    // Length -1 makes the count include the terminating NUL. An empty input therefore gives 1, and
    // a failed conversion gives 0; both return an empty string.
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (units <= 1)
        return {};
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), units);
    wide.pop_back(); // the NUL
    return wide;
}

std::string WideToUtf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int length = static_cast<int>(wide.size());
    // An explicit length makes the count exclude the terminator, so unlike Utf8ToWide there is no
    // NUL to drop afterwards.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

#endif
