// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/ProgramFolder.h"
#include "util/FileSystem.h"
#include "util/PathUtil.h"
#include "util/WideText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The files the program reads beside itself; a per-user folder gets a copy.
const char* const kSeedFiles[] = {kArrlDxFile, kHelpTextJa, kHelpTextEn, kSettingsFile};

bool IsFolder(const char* path)
{
    return InfoOf(path).folder;
}

// Creates folder and every missing parent.
bool MakeFolders(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(FsPath(folder), ec);
    return IsFolder(folder.c_str());
}

// Copies from to to; a half-written copy is removed so it is not taken
// for the real file next time.
bool CopyOneFile(const std::string& from, const std::string& to)
{
    std::FILE* in = OpenFile(from.c_str(), "rb");
    if (!in)
        return false;
    std::FILE* out = OpenFile(to.c_str(), "wb");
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
        RemoveFile(to.c_str());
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
    wchar_t wide[32768];
    const DWORD n = GetModuleFileNameW(nullptr, wide, static_cast<DWORD>(std::size(wide)));
    if (n == 0 || n >= std::size(wide))
        return out;
    const std::string path = WideToUtf8(std::wstring(wide, n));
    // A path that does not fit would be cut: unusable.
    if (path.size() < static_cast<size_t>(size))
        std::memcpy(out, path.c_str(), path.size() + 1);
#else
    ssize_t n = readlink("/proc/self/exe", out, static_cast<size_t>(size));
    // A path that filled the buffer may have been cut: unusable.
    if (n <= 0 || n >= size)
        n = 0;
    out[n] = 0;
#endif
    return out;
}

bool UserDataFolder(char* out, int size)
{
    if (size <= 0)
        return false;
    out[0] = 0;
    std::string folder;
#ifdef _WIN32
    // The narrow environment is in the ANSI code page.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !*appData)
        return false;
    folder = WideToUtf8(appData);
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    folder += "velkora\\";
#else
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG's base directory rules ignore a relative XDG_DATA_HOME.
    if (dataHome && dataHome[0] == '/') {
        folder = dataHome;
    } else if (home && *home) {
        folder = std::string(home) + "/.local/share";
    } else {
        return false;
    }
    if (folder.back() != '/')
        folder += '/';
    folder += "velkora/";
#endif
    if (folder.size() >= static_cast<size_t>(size))
        return false;
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}

ProgramFolderFound FindProgramFolder(const char* exePath, std::string& folder)
{
    folder.clear();
    // The whole folder, not cut to a field: a cut folder is another folder.
    std::string exeFolder;
    if (exePath) {
        const char* end = exePath;
        // UTF-8: no character holds a separator byte.
        for (const char* p = exePath; *p; ++p) {
            if (*p == '/' || *p == kPathSeparator || (*p == ':' && p == exePath + 1))
                end = p + 1;
        }
        exeFolder.assign(exePath, end);
    }

    // An installed program never writes into its installation folders,
    // even where it could (run as root): its files live per user.
    const std::string installed = InstalledDataFolder(exeFolder);
    if (installed.empty() && FolderTakesNewFile(exeFolder.c_str())) {
        folder = exeFolder;
        return ProgramFolderFound::Beside;
    }

    const std::string& seeds = installed.empty() ? exeFolder : installed;
    char user[256];
    if (UserDataFolder(user, sizeof user) && MakeFolders(user)) {
        bool carried = false;
        for (const char* name : kSeedFiles) {
            std::string target = std::string(user) + name;
            std::string source = seeds + name;
            if (!FileExists(target.c_str()) && FileExists(source.c_str()) && CopyOneFile(source, target))
                carried = carried || std::strcmp(name, kSettingsFile) == 0;
        }
        folder = user;
        return carried ? ProgramFolderFound::Carried : ProgramFolderFound::PerUser;
    }
    if (!installed.empty())
        return ProgramFolderFound::None;
    // Neither folder will do for writing; reading still works from the
    // executable's folder.
    folder = exeFolder;
    return ProgramFolderFound::Beside;
}
