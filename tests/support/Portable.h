// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few POSIX calls the tests use, on Windows too, and a way to skip a
// test where the behaviour it checks does not exist on Windows.

#include <gtest/gtest.h>

#ifdef _WIN32
#include "util/WideText.h"

#include <io.h> // chmod, access: the write bits are the read-only attribute there
#include <stdlib.h>

// UTF-8 in, as the program reads the environment (wide) on Windows.
inline int setenv(const char* name, const char* value, int)
{
    return _wputenv_s(Utf8ToWide(name).c_str(), Utf8ToWide(value).c_str());
}
inline int unsetenv(const char* name)
{
    return _wputenv_s(Utf8ToWide(name).c_str(), L"");
}
inline int mkdir(const char* path, int)
{
    return _wmkdir(Utf8ToWide(path).c_str());
}
#ifndef W_OK
#define W_OK 2
#endif
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

// Ends the test as skipped on Windows, with the reason.
#ifdef _WIN32
#define SKIP_ON_WINDOWS(why) GTEST_SKIP() << "not on Windows: " << why
#else
#define SKIP_ON_WINDOWS(why) static_cast<void>(0)
#endif

inline constexpr const char* kNoFolderWriteBit =
    "a folder's read-only attribute does not stop Windows from making files in it; only access lists do, and "
    "setting one up needs rights a test does not have";
inline constexpr const char* kNoSymlinks = "symbolic links need administrator rights or developer mode on Windows";
