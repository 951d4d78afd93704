// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/FileSystem.h"
#include "util/WideText.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

std::wstring Wide(const char* utf8)
{
    return Utf8ToWide(utf8);
}

// Folds Windows error codes into the errno values the portable callers test; any code not listed
// here becomes EIO.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    default: return EIO;
    }
}

// Windows refuses to replace a file that another program holds open, and
// mostly says "access denied", as it does for a read-only file. Which of
// the two it is decides what the user must do.
bool HeldOpenElsewhere(const std::wstring& path)
{
    // Opening with no sharing fails with a sharing violation only while another handle is open; a
    // read-only file still opens for reading, so it yields false.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

#endif

// Fills the trailing "XXXXXX" of name with letters and digits.
void FillUnique(std::string& name)
{
    // sizeof counts the terminating NUL, so pick ranges over indexes 0 to 61, the 62 letters and
    // digits; the generator is seeded once and shared by all calls.
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    // Only the last six characters change; MakeUniqueFile checks they are "XXXXXX" before calling,
    // which also keeps size() - 6 from wrapping.
    for (size_t i = name.size() - 6; i < name.size(); ++i)
        name[i] = kChars[pick(random)];
}

} // namespace

std::filesystem::path FsPath(const char* utf8)
{
#ifdef _WIN32
    return std::filesystem::path(Wide(utf8));
#else
    return std::filesystem::path(utf8);
#endif
}

std::string Utf8Path(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

std::FILE* OpenFile(const char* path, const char* mode)
{
#ifdef _WIN32
    // Drops 'b', 't' and 'x' from mode and appends 'b', so Windows streams are always binary:
    // "w+x" becomes "w+b" with an exclusive create.
    std::string plain;
    bool exclusive = false;
    for (const char* m = mode; *m; ++m) {
        if (*m == 'x')
            exclusive = true;
        else if (*m != 'b' && *m != 't')
            plain += *m;
    }
    plain += 'b';
    if (exclusive) {
        // The C runtime knows no "x": an exclusive create, then a stream.
        const bool update = plain.find('+') != std::string::npos;
        // O_CREAT | O_EXCL fails when the file already exists, which is what "x" asks for; the
        // descriptor is closed when no stream can wrap it.
        const int fd = OpenDescriptor(path, (update ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL);
        if (fd < 0)
            return nullptr;
        std::FILE* file = _fdopen(fd, plain.c_str());
        if (!file)
            _close(fd);
        return file;
    }
    return _wfopen(Wide(path).c_str(), Wide(plain.c_str()).c_str());
#else
    return std::fopen(path, mode);
#endif
}

bool ReadWholeFile(const char* path, std::string& bytes)
{
    // bytes is emptied first, so a file that cannot be opened leaves it empty and a read error
    // leaves what was read before it.
    bytes.clear();
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr)
        return false;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // errno is taken before fclose can change it; a read error with errno 0 reports EIO, and
    // success leaves errno at 0.
    const int error = errno;
    std::fclose(file);
    errno = failed ? (error != 0 ? error : EIO) : 0;
    return !failed;
}

int OpenDescriptor(const char* path, int flags, int mode)
{
#ifdef _WIN32
    // O_BINARY stops newline translation and O_NOINHERIT, like O_CLOEXEC below, keeps the
    // descriptor out of child processes.
    return _wopen(Wide(path).c_str(), flags | O_BINARY | O_NOINHERIT, mode);
#else
    return ::open(path, flags | O_CLOEXEC, mode);
#endif
}

FileInfo InfoOf(const char* path)
{
    FileInfo info;
#ifdef _WIN32
    // The C runtime finds no folder named with a separator at its end,
    // unless it is a drive's root.
    std::wstring wide = Wide(path);
    // Separators are stripped from the end but not one after a colon: "C:\" keeps its backslash,
    // "C:\data\\" becomes "C:\data".
    while (wide.size() > 1 && (wide.back() == L'\\' || wide.back() == L'/') && wide[wide.size() - 2] != L':')
        wide.pop_back();
    struct _stat64 st {};
    if (_wstat64(wide.c_str(), &st) != 0)
        return info;
    // Here the write bit is _S_IWRITE alone; on other systems any of the owner, group or other
    // write bits counts.
    info.writeBit = (st.st_mode & _S_IWRITE) != 0;
#else
    struct stat st {};
    if (::stat(path, &st) != 0)
        return info;
    info.writeBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
#endif
    // exists and the fields below are set only once stat has succeeded.
    info.exists = true;
    info.folder = (st.st_mode & S_IFMT) == S_IFDIR;
    info.regular = (st.st_mode & S_IFMT) == S_IFREG;
    // Keeps the permission and special bits and drops the file-type bits.
    info.mode = static_cast<unsigned>(st.st_mode) & 07777;
    info.size = static_cast<std::uint64_t>(st.st_size);
    return info;
}

bool RenameOver(const char* from, const char* to)
{
#ifdef _WIN32
    const std::wstring target = Wide(to);
    if (MoveFileExW(Wide(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    // Access denied becomes EBUSY when the target is held open elsewhere, so the caller can tell a
    // locked file from a read-only one.
    errno = error == ERROR_ACCESS_DENIED && HeldOpenElsewhere(target) ? EBUSY : ErrnoOf(error);
    return false;
#else
    // rename replaces an existing target here; errno is left as rename set it.
    return std::rename(from, to) == 0;
#endif
}

void MarkReadOnly(const char* path, bool readOnly)
{
#ifdef _WIN32
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    // Only the read-only attribute is set or cleared; the other attributes stay, and nothing is
    // written when it already matches.
    const DWORD wanted =
        readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if (wanted != attributes)
        SetFileAttributesW(wide.c_str(), wanted);
#else
    (void)path;
    (void)readOnly;
#endif
}

bool RemoveFile(const char* path)
{
#ifdef _WIN32
    return _wremove(Wide(path).c_str()) == 0;
#else
    return std::remove(path) == 0;
#endif
}

bool ResizeFile(const char* path, std::uint64_t size)
{
    std::error_code ec;
    // The error_code overload does not throw; a failure comes back as false with the code's value
    // put into errno.
    std::filesystem::resize_file(FsPath(path), size, ec);
    if (ec)
        errno = ec.value();
    return !ec;
}

int MakeUniqueFile(std::string& pattern)
{
    // Without a trailing "XXXXXX" nothing is created: EINVAL and -1.
    if (pattern.size() < 6 || pattern.compare(pattern.size() - 6, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    // Up to 100 names are tried; only a name already taken (EEXIST) leads to another try, and any
    // other failure returns at once with errno from the open.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FillUnique(pattern);
        const int fd = OpenDescriptor(pattern.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    // After 100 names that all existed, -1 comes back with errno still EEXIST.
    return -1;
}

bool FolderTakesNewFile(const char* folder)
{
    // An empty folder name means the current folder.
    const char* path = *folder ? folder : ".";
    const FileInfo info = InfoOf(path);
    if (!info.folder) {
        errno = ENOTDIR;
        return false;
    }
    if (!info.writeBit) {
        errno = EACCES;
        return false;
    }
    // The write bit alone does not prove a new file can be made, so a probe file is created and
    // removed at once.
    std::string probe = path;
    // A separator is added unless one already ends the path: "logs" gives "logs/.velkora-XXXXXX".
    if (probe.back() != '/' && probe.back() != '\\')
        probe += '/';
    probe += ".velkora-XXXXXX";
    const int fd = MakeUniqueFile(probe);
    if (fd < 0)
        return false;
#ifdef _WIN32
    _close(fd);
#else
    ::close(fd);
#endif
    RemoveFile(probe.c_str());
    return true;
}

void WaitForMissingFile()
{
#ifndef __EMSCRIPTEN__
    // A one-second pause; the WebAssembly build returns at once without sleeping.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
#endif
}
