// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// UTF-8 <-> UTF-16, for the Windows calls that take and give wide texts
// (paths, the command line, the environment, the console). Windows only:
// elsewhere the system's texts are the program's UTF-8 bytes.
#ifdef _WIN32

#include <string>

// Invalid UTF-8 becomes U+FFFD; so does an unpaired surrogate the other way.
std::wstring Utf8ToWide(const char* utf8);
std::string WideToUtf8(const std::wstring& wide);

#endif
