// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/PathUtil.h"
#include "util/FileSystem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#ifdef _WIN32
#include "util/WideText.h"
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif
#include <cstring>

bool IsPathSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

bool FileExists(const char* path)
{
    // A folder opens for reading on some systems, but it is no file.
    const FileInfo info = InfoOf(path);
    // A missing path or a folder is false without an open.
    if (!info.exists || info.folder)
        return false;
    // Opening for reading makes an existing but unreadable file count as absent.
    std::FILE* f = OpenFile(path, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool IsDeviceName(const char* name)
{
    // Windows reads the name up to its first '.', trailing blanks left out.
    size_t length = std::strcspn(name, ".");
    while (length > 0 && name[length - 1] == ' ')
        --length;
    char upper[5] = {};
    // Only three or four characters can name a device.
    if (length < 3 || length > 4)
        return false;
    for (size_t i = 0; i < length; ++i)
        upper[i] = static_cast<char>(name[i] >= 'a' && name[i] <= 'z' ? name[i] - 'a' + 'A' : name[i]);
    if (length == 3) {
        for (const char* device : {"CON", "PRN", "AUX", "NUL"})
            if (std::strcmp(upper, device) == 0)
                return true;
        return false;
    }
    // COM1 to COM9 and LPT1 to LPT9; COM0 is no device.
    return (std::strncmp(upper, "COM", 3) == 0 || std::strncmp(upper, "LPT", 3) == 0) && upper[3] >= '1' &&
           upper[3] <= '9';
}

bool IsReadOnlyFile(const char* path)
{
    // The permission bits, not access(): root may write anything, yet a
    // file nobody is meant to write is still read-only to the user.
    const FileInfo info = InfoOf(path);
    return info.exists && !info.writeBit;
}

const char* ExtensionOf(const char* path)
{
    size_t n = std::strlen(path);
    // Stopping before index 0 keeps a leading dot from counting: ".profile" has no extension, and
    // a path without one gets its terminating NUL.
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
    // The last dot on, ext's own dot included: "log.txt" with ".adi" gives "log.adi"; the buffer
    // must hold the longer result.
    char* dot = std::strrchr(path, '.');
    if (dot)
        std::strcpy(dot, ext);
    else
        std::strcat(path, ext);
    return path;
}

void DirOfPath(char* out, const char* path)
{
    // Paths are UTF-8, whose characters never hold a separator byte.
    size_t keep = 0;
    size_t i = 0;
#ifdef _WIN32
    // A drive letter is kept with no separator after it: "C:file" gives "C:".
    if (path[0] && path[1] == ':' && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        keep = 2;
        i = 2;
    }
#endif
    while (path[i]) {
        if (IsPathSeparator(path[i]))
            keep = i + 1;
        ++i;
    }
    // out must hold kDirOfPathSize bytes; the folder keeps its trailing separator ("/a/b.txt"
    // gives "/a/"), and a bare name gives "".
    if (keep > kDirOfPathSize - 1)
        keep = kDirOfPathSize - 1;
    std::memcpy(out, path, keep);
    out[keep] = 0;
}

std::string FullPathOf(const char* path)
{
#ifdef _WIN32
    const std::wstring wide = Utf8ToWide(path);
    std::wstring full(32768, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // On failure or a result that does not fit, the path is returned as given.
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    return WideToUtf8(full);
#else
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path, nullptr), &std::free);
    if (real)
        return real.get();
    // For a missing file realpath fails: an absolute path is kept, a relative one joined to the
    // current folder, ".." unresolved.
    if (path[0] == '/')
        return path;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr)
        return path;
    std::string full = folder;
    if (full.back() != '/')
        full += '/';
    return full + path;
#endif
}
