// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CFileWatcher.h"
#include "util/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#endif

CFileWatcher::CFileWatcher(std::string path, Clock::duration settle)
    : FilePath(std::move(path))
    , Settle(settle)
{
    // The file as it stands at construction counts as already dealt with, so it alone never makes
    // Poll true.
    Reset();
}

void CFileWatcher::Reset()
{
    Seen = Look();
    Pending = false;
    Blocked = false;
}

void CFileWatcher::RetryWhenReadable(Clock::time_point now)
{
    Pending = true;
    // Backdating the last change by the settling time lets the next unchanged Poll go straight to
    // reading the file.
    LastChange = now - Settle;
}

bool CFileWatcher::Poll(Clock::time_point now)
{
    const Stamp stamp = Look();
    // Any difference in the stamp restarts the settling time and clears Blocked. Such a Poll is
    // false even when an earlier change had already settled.
    if (!(stamp == Seen)) {
        Seen = stamp;
        Pending = true;
        Blocked = false;
        LastChange = now;
        return false;
    }
    // With one second of settling and a change seen at t=0, Poll is false at t=0.5 and reads the
    // file at t=1.0.
    if (!Pending || now - LastChange < Settle)
        return false;
    // A missing file settles without being read. Pending stays set while blocked, so every later
    // Poll tries the read again.
    Blocked = Seen.exists && !ReadsWhole();
    if (Blocked)
        return false;
    Pending = false;
    return true;
}

bool CFileWatcher::ReadsWhole() const
{
    std::FILE* file = OpenFile(FilePath.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    std::uintmax_t total = 0;
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        total += got;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // The count read must match the size looked at, and the stamp must be unchanged afterwards, so
    // a write during the read makes this false.
    return !failed && total == Seen.size && Look() == Seen;
}

CFileWatcher::Stamp CFileWatcher::Look() const
{
    Stamp stamp;
#ifndef _WIN32
    // stat() gives the identity too: a file replaced by rename is another
    // inode even when its size and time match the old one's.
    struct stat info {};
    if (::stat(FilePath.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uintmax_t>(info.st_size);
    // Nanoseconds since the epoch.
    stamp.time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
#else
    std::error_code error;
    const std::filesystem::path path = FsPath(FilePath);
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return stamp;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    stamp.exists = true;
    stamp.size = size;
    // Device and inode stay 0 here, so only size and time set one file apart from another.
    stamp.time = static_cast<std::int64_t>(time.time_since_epoch().count());
#endif
    return stamp;
}
