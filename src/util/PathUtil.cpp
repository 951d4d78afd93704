// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

bool IsSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

} // namespace

bool FileExists(const char* path)
{
    // A folder opens for reading on some systems, but it is no file.
    struct stat st {};
    if (stat(path, &st) != 0 || (st.st_mode & S_IFMT) == S_IFDIR)
        return false;
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool IsReadOnlyFile(const char* path)
{
#ifdef _WIN32
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
#else
    // The permission bits, not access(): root may write anything, yet a
    // file nobody is meant to write is still read-only to the user.
    struct stat st {};
    if (stat(path, &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
#endif
}

const char* ExtensionOf(const char* path)
{
    size_t n = std::strlen(path);
    for (size_t i = n; i-- > 1;) {
        if (path[i] == '.')
            return path + i + 1;
    }
    return path + n;
}

char* ExtensionOf(char* path)
{
    return const_cast<char*>(ExtensionOf(static_cast<const char*>(path)));
}

char* SetExtension(char* path, const char* ext)
{
    if (!*path)
        return path;
    char* dot = std::strrchr(path, '.');
    if (dot)
        std::strcpy(dot, ext);
    else
        std::strcat(path, ext);
    return path;
}

void DirOfPath(char* out, const char* path)
{
    // Walk characters so that a trail byte equal to '\\' does not count.
    size_t keep = 0;
    size_t i = 0;
#ifdef _WIN32
    if (path[0] && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        keep = 2;
        i = 2;
    }
#endif
    while (path[i]) {
        if (IsLeadByte(static_cast<unsigned char>(path[i])) && path[i + 1]) {
            i += 2;
            continue;
        }
        if (IsSeparator(path[i]))
            keep = i + 1;
        ++i;
    }
    if (keep > kDirOfPathSize - 1)
        keep = kDirOfPathSize - 1;
    std::memcpy(out, path, keep);
    out[keep] = 0;
}
