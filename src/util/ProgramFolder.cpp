// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/ProgramFolder.h"
#include "util/CFileReplace.h"
#include "util/FileSystem.h"
#include "util/PathUtil.h"
#include "util/WideText.h"

#include <cstdint>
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
// ARRL.DX is seeded apart (SeedDxList): it follows the installed list.
const char* const kSeedFiles[] = {kHelpTextJa, kHelpTextEn, kSettingsFile};

enum class DxListSeed { Kept, Copied, Replaced, OwnKept };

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

// What the per-user ARRL.DX was made from: its size and a 64-bit FNV-1a
// hash of its bytes, as one line. A copy whose own record still matches
// is the one the program put there, unchanged by the user.
std::string ContentRecord(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%zu %016llx\n", bytes.size(), static_cast<unsigned long long>(hash));
    return line;
}

bool WriteRecord(const std::string& path, const std::string& record)
{
    std::FILE* out = OpenFile(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(record.data(), 1, record.size(), out) == record.size();
    return std::fclose(out) == 0 && written;
}

// The per-user ARRL.DX follows the installed one (`source`) while the user
// leaves it as it was copied: the list has no date of its own, so any
// installed list that differs from the recorded copy counts as newer. A
// copy the user changed, or one made before copies were recorded, is kept.
// The copy is replaced whole or not at all, then its record is written: a
// run that dies between the two finds the lists equal and writes the
// record then.
DxListSeed SeedDxList(const std::string& source, const std::string& target)
{
    std::string installed;
    if (!ReadWholeFile(source.c_str(), installed))
        return DxListSeed::Kept;
    const std::string record = target + kDxListRecordSuffix;
    if (!FileExists(target.c_str())) {
        if (!CopyOneFile(source, target))
            return DxListSeed::Kept;
        WriteRecord(record, ContentRecord(installed));
        return DxListSeed::Copied;
    }
    std::string own;
    if (!ReadWholeFile(target.c_str(), own))
        return DxListSeed::Kept;
    std::string recorded;
    const bool haveRecord = ReadWholeFile(record.c_str(), recorded);
    if (own == installed) {
        if (!haveRecord || recorded != ContentRecord(installed))
            WriteRecord(record, ContentRecord(installed));
        return DxListSeed::Kept;
    }
    if (haveRecord && recorded == ContentRecord(installed))
        return DxListSeed::Kept; // the user's own list; nothing newer came
    if (!haveRecord || recorded != ContentRecord(own))
        return DxListSeed::OwnKept;
    CFileReplace replace(target.c_str());
    if (!replace.Begin(false) || !CopyOneFile(source, replace.NewPath()) || !replace.Commit())
        return DxListSeed::Kept; // the old list still works; next run tries again
    WriteRecord(record, ContentRecord(installed));
    return DxListSeed::Replaced;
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

ProgramFolderFound FindProgramFolder(const char* exePath, std::string& folder, std::string* newerDxList)
{
    folder.clear();
    if (newerDxList)
        newerDxList->clear();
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
        const std::string dxSource = seeds + kArrlDxFile;
        if (FileExists(dxSource.c_str()) &&
            SeedDxList(dxSource, std::string(user) + kArrlDxFile) == DxListSeed::OwnKept && newerDxList)
            *newerDxList = Utf8Path(FsPath(dxSource).lexically_normal()); // named to the user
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
