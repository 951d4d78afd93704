// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CFileReplace.h"

#include "util/IoFault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

// Windows has no fsync, fchmod or folder handles: _commit puts a file on the
// disk (it needs a handle open for writing), its permissions are access
// lists that a new file inherits from its folder, and a folder's entries
// reach the disk with the rename itself.
static int fsync(int fd)
{
    return ::_commit(fd);
}
static int fchmod(int, mode_t)
{
    return 0;
}
#define O_CLOEXEC 0
#define O_DIRECTORY 0
#endif

namespace {

#ifdef _WIN32
constexpr int kTempOpenFlags = O_RDWR | O_BINARY;
#else
constexpr int kTempOpenFlags = O_RDONLY | O_CLOEXEC;
#endif

// Puts `from` in the place of `to`. POSIX rename replaces an existing file
// in one step; on Windows it refuses one, and MoveFileEx must be told to.
int RenameOver(const char* from, const char* to)
{
#ifdef _WIN32
    if (::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return -1;
#else
    return std::rename(from, to);
#endif
}

// The mode a new file gets: what the process's umask lets through.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool SyncAndClose(int fd)
{
    bool ok = true;
    if (IoStepFails(IoStep::Flush) || ::fsync(fd) != 0)
        ok = false;
    const int saved = errno;
    if (IoStepFails(IoStep::Close) || ::close(fd) != 0) {
        ok = false;
    } else if (!ok) {
        errno = saved;
    }
    return ok;
}

} // namespace

CFileReplace::CFileReplace(const char* target)
    : target_(target)
{}

CFileReplace::~CFileReplace()
{
    if (begun_)
        ::unlink(temp_.c_str());
}

bool CFileReplace::Fail()
{
    error_ = errno ? errno : EIO;
    if (begun_)
        ::unlink(temp_.c_str());
    begun_ = false;
    return false;
}

bool CFileReplace::Begin(bool copy)
{
    if (begun_)
        ::unlink(temp_.c_str());
    begun_ = false;
    direct_ = false;
    error_ = 0;
    folderRefused_ = false;

    std::error_code ec;
    resolved_ = target_;
    if (std::filesystem::is_symlink(target_, ec)) {
        const std::filesystem::path real = std::filesystem::canonical(target_, ec);
        if (!ec)
            resolved_ = real.string();
    }
    // A device or a pipe is written to as it is: there is nothing to put
    // beside it, and it must never be renamed over.
    struct stat st {};
    if (::stat(resolved_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (copy) {
            errno = EINVAL;
            return Fail();
        }
        direct_ = true;
        temp_ = resolved_;
        return true;
    }
    const std::filesystem::path parent = std::filesystem::path(resolved_).parent_path();
    folder_ = parent.empty() ? "." : parent.string();

    temp_ = resolved_ + ".XXXXXX";
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0) {
        folderRefused_ = true;
        return Fail();
    }
    begun_ = true;
    if (!copy) {
        // The name is ours; the writer makes the file.
        ::close(fd);
        ::unlink(temp_.c_str());
        return true;
    }
    if (!CopyTarget(fd)) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return Fail();
    }
    if (!SyncAndClose(fd))
        return Fail();
    return true;
}

bool CFileReplace::CopyTarget(int out)
{
    const int in = ::open(resolved_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = -1;
            if (!IoStepFails(IoStep::Write))
                put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                if (put == 0)
                    errno = ENOSPC;
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok)
            break;
    }
    const int saved = errno;
    ::close(in);
    errno = saved;
    return ok;
}

bool CFileReplace::Commit()
{
    if (direct_)
        return true;
    if (!begun_) {
        if (!error_)
            error_ = EINVAL;
        return false;
    }
    struct stat old {};
    const bool targetExists = ::stat(resolved_.c_str(), &old) == 0;

    const int fd = ::open(temp_.c_str(), kTempOpenFlags);
    if (fd < 0) {
        if (errno != ENOENT)
            return Fail();
        // The writer removed its file: so goes the target.
        begun_ = false;
        if (targetExists && ::unlink(resolved_.c_str()) != 0) {
            error_ = errno;
            return false;
        }
        return true;
    }
    const mode_t mode = targetExists ? (old.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd, mode) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return Fail();
    }
    if (!SyncAndClose(fd))
        return Fail();
    if (IoStepFails(IoStep::Rename) || RenameOver(temp_.c_str(), resolved_.c_str()) != 0)
        return Fail();
    begun_ = false;
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
