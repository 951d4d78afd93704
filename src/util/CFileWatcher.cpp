// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CFileWatcher.h"
#include "util/FileSystem.h"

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
    Reset();
}

void CFileWatcher::Reset()
{
    Seen = Look();
    Pending = false;
}

bool CFileWatcher::Poll(Clock::time_point now)
{
    const Stamp stamp = Look();
    if (!(stamp == Seen)) {
        Seen = stamp;
        Pending = true;
        LastChange = now;
        return false;
    }
    if (!Pending || now - LastChange < Settle)
        return false;
    Pending = false;
    return true;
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
    stamp.time = static_cast<std::int64_t>(time.time_since_epoch().count());
#endif
    return stamp;
}
