// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/ProgramFolder.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The files the program reads beside itself; a per-user folder gets a copy.
const char* const kSeedFiles[] = {kArrlDxFile, kHelpTextJa, kHelpTextEn};

bool IsFolder(const char* path)
{
    struct stat st {};
    return stat(path, &st) == 0 && (st.st_mode & S_IFMT) == S_IFDIR;
}

// The program writes its settings, logs and documents into its folder.
// A folder without any write permission bit counts as not writable even
// for root, the same rule as for read-only files.
bool IsWritableFolder(const char* folder)
{
    const char* path = *folder ? folder : ".";
    if (!IsFolder(path))
        return false;
#ifdef _WIN32
    return _access(path, 2) == 0;
#else
    struct stat st {};
    if (stat(path, &st) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return access(path, W_OK) == 0;
#endif
}

bool MakeFolder(const char* path)
{
#ifdef _WIN32
    return _mkdir(path) == 0 || errno == EEXIST;
#else
    return mkdir(path, 0755) == 0 || errno == EEXIST;
#endif
}

// Creates folder and every missing parent. folder ends in the separator.
bool MakeFolders(const std::string& folder)
{
    for (size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] != '/' && folder[i] != kPathSeparator)
            continue;
        std::string part = folder.substr(0, i);
        if (!IsFolder(part.c_str()) && !MakeFolder(part.c_str()))
            return false;
    }
    return IsFolder(folder.c_str());
}

// Copies from to to; a half-written copy is removed so it is not taken
// for the real file next time.
bool CopyOneFile(const std::string& from, const std::string& to)
{
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    std::FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char buffer[8192];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    if (std::ferror(in))
        ok = false;
    std::fclose(in);
    if (std::fclose(out) != 0)
        ok = false;
    if (!ok)
        std::remove(to.c_str());
    return ok;
}

// The data folder of an installed program, <prefix>/share/velkora/ beside
// its <prefix>/bin/, when the executable's folder holds no ARRL.DX of its
// own (a build tree has one beside the executables); else empty.
std::string InstalledDataFolder(const std::string& exeFolder)
{
    if (exeFolder.empty() || FileExists((exeFolder + kArrlDxFile).c_str()))
        return {};
    std::string data = exeFolder + ".." + kPathSeparator + "share" + kPathSeparator + "velkora" + kPathSeparator;
    return FileExists((data + kArrlDxFile).c_str()) ? data : std::string();
}

} // namespace

char* ExecutablePath(char* out, int size)
{
    if (size <= 0)
        return out;
    out[0] = 0;
#ifdef _WIN32
    DWORD n = GetModuleFileNameA(nullptr, out, static_cast<DWORD>(size));
    if (n == 0 || n >= static_cast<DWORD>(size))
        out[0] = 0;
#else
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size));
    // A path that filled the buffer may have been cut: unusable.
    if (n <= 0 || n >= size)
        n = 0;
    out[n] = 0;
#endif
    return out;
}

int UserDataFolder(char* out, int size)
{
    if (size <= 0)
        return 0;
    out[0] = 0;
    std::string folder;
#ifdef _WIN32
    const char* appData = std::getenv("APPDATA");
    if (!appData || !*appData)
        return 0;
    folder = std::string(appData) + "\\velkora\\";
#else
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG's base directory rules ignore a relative XDG_DATA_HOME.
    if (dataHome && dataHome[0] == '/') {
        folder = dataHome;
    } else if (home && *home) {
        folder = std::string(home) + "/.local/share";
    } else {
        return 0;
    }
    if (folder.back() != '/')
        folder += '/';
    folder += "velkora/";
#endif
    if (folder.size() >= static_cast<size_t>(size))
        return 0;
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return 1;
}

int FindProgramFolder(const char* exePath, std::string& folder)
{
    folder.clear();
    // The whole folder, not cut to a field: a cut folder is another folder.
    std::string exeFolder;
    if (exePath) {
        const char* end = exePath;
        for (const char* p = exePath; *p; ++p) {
            if (IsLeadByte(static_cast<unsigned char>(*p)) && p[1]) {
                ++p;
                continue;
            }
            if (*p == '/' || *p == kPathSeparator || (*p == ':' && p == exePath + 1))
                end = p + 1;
        }
        exeFolder.assign(exePath, end);
    }

    // An installed program never writes into its installation folders,
    // even where it could (run as root): its files live per user.
    const std::string installed = InstalledDataFolder(exeFolder);
    if (installed.empty() && IsWritableFolder(exeFolder.c_str())) {
        folder = exeFolder;
        return 1;
    }

    const std::string& seeds = installed.empty() ? exeFolder : installed;
    char user[256];
    if (UserDataFolder(user, sizeof user) && MakeFolders(user)) {
        for (const char* name : kSeedFiles) {
            std::string target = std::string(user) + name;
            std::string source = seeds + name;
            if (!FileExists(target.c_str()) && FileExists(source.c_str()))
                CopyOneFile(source, target);
        }
        folder = user;
        return 2;
    }
    if (!installed.empty())
        return 0;
    // Neither folder will do for writing; reading still works from the
    // executable's folder.
    folder = exeFolder;
    return 1;
}
