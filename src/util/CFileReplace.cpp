// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CFileReplace.h"

#include "util/IoFault.h"

#include "util/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// Windows has no fsync, fchmod or folder handles: _commit puts a file on the
// disk (it needs a handle open for writing), its permissions are access
// lists that a new file inherits from its folder, and a folder's entries
// reach the disk with the rename itself.
int SyncFile(int fd)
{
    return ::_commit(fd);
}
int CloseFile(int fd)
{
    return ::_close(fd);
}
constexpr int kTempOpenFlags = O_RDWR;
#else
int SyncFile(int fd)
{
    return ::fsync(fd);
}
int CloseFile(int fd)
{
    return ::close(fd);
}
constexpr int kTempOpenFlags = O_RDONLY;

// The mode a new file gets: what the process's umask lets through.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
#endif

bool SyncAndClose(int fd)
{
    bool ok = true;
    if (IoStepFails(IoStep::Flush) || SyncFile(fd) != 0)
        ok = false;
    const int saved = errno;
    // A close that fails still gives the descriptor up; Windows would not
    // remove a file still open.
    const bool closeFails = IoStepFails(IoStep::Close);
    const int closeError = errno;
    if (CloseFile(fd) != 0 || closeFails) {
        if (closeFails)
            errno = closeError;
        ok = false;
    } else if (!ok) {
        errno = saved;
    }
    return ok;
}

#ifdef _WIN32
constexpr const char* kSeparators = "/\\:";
#else
constexpr const char* kSeparators = "/";
#endif

// "JA1ZZZ.sum" -> "JA1ZZZ-new.sum": the name of a new copy kept beside.
std::string KeptName(const std::string& path)
{
    // UTF-8 never has a '.' or a separator inside a character.
    const size_t name = path.find_last_of(kSeparators);
    const size_t dot = path.rfind('.');
    const size_t cut = dot != std::string::npos && dot > (name == std::string::npos ? 0 : name + 1) ? dot : path.size();
    return path.substr(0, cut) + "-new" + path.substr(cut);
}

} // namespace

CFileReplace::CFileReplace(const char* target)
    : target_(target)
{}

CFileReplace::~CFileReplace()
{
    if (begun_)
        RemoveFile(temp_.c_str());
}

bool CFileReplace::Fail()
{
    error_ = errno ? errno : EIO;
    if (begun_)
        RemoveFile(temp_.c_str());
    begun_ = false;
    return false;
}

bool CFileReplace::Begin(bool copy)
{
    if (begun_)
        RemoveFile(temp_.c_str());
    begun_ = false;
    direct_ = false;
    error_ = 0;
    folderRefused_ = false;
    kept_.clear();

    std::error_code ec;
    resolved_ = target_;
    const std::filesystem::path target = FsPath(target_);
    if (std::filesystem::is_symlink(target, ec)) {
        const std::filesystem::path real = std::filesystem::canonical(target, ec);
        if (!ec)
            resolved_ = Utf8Path(real);
    }
    // A device or a pipe is written to as it is: there is nothing to put
    // beside it, and it must never be renamed over.
    const FileInfo info = InfoOf(resolved_.c_str());
    if (info.exists && !info.regular) {
        if (copy) {
            errno = EINVAL;
            return Fail();
        }
        direct_ = true;
        temp_ = resolved_;
        return true;
    }
    const std::filesystem::path parent = FsPath(resolved_).parent_path();
    folder_ = parent.empty() ? "." : Utf8Path(parent);

    temp_ = resolved_ + ".XXXXXX";
    const int fd = MakeUniqueFile(temp_);
    if (fd < 0) {
        folderRefused_ = true;
        return Fail();
    }
    begun_ = true;
    if (!copy) {
        // The name is ours; the writer makes the file.
        CloseFile(fd);
        RemoveFile(temp_.c_str());
        return true;
    }
    if (!CopyTarget(fd)) {
        const int saved = errno;
        CloseFile(fd);
        errno = saved;
        return Fail();
    }
    if (!SyncAndClose(fd))
        return Fail();
    return true;
}

bool CFileReplace::CopyTarget(int out)
{
    std::FILE* in = OpenFile(resolved_.c_str(), "rb");
    if (!in)
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, in);
        if (got == 0) {
            if (std::ferror(in)) {
                errno = errno ? errno : EIO;
                ok = false;
            }
            break;
        }
        for (size_t done = 0; done < got;) {
            long put = -1;
            if (!IoStepFails(IoStep::Write))
                put = static_cast<long>(::write(out, buffer + done, static_cast<unsigned>(got - done)));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                if (put == 0)
                    errno = ENOSPC;
                ok = false;
                break;
            }
            done += static_cast<size_t>(put);
        }
        if (!ok)
            break;
    }
    const int saved = errno;
    std::fclose(in);
    errno = saved;
    return ok;
}

bool CFileReplace::Prepare()
{
    old_ = InfoOf(resolved_.c_str());
    removed_ = false;
    const int fd = OpenDescriptor(temp_.c_str(), kTempOpenFlags);
    if (fd < 0) {
        if (errno != ENOENT)
            return Fail();
        removed_ = true;
        return true;
    }
#ifndef _WIN32
    const mode_t mode = old_.exists ? static_cast<mode_t>(old_.mode) : NewFileMode();
    if (::fchmod(fd, mode) != 0) {
        const int saved = errno;
        CloseFile(fd);
        errno = saved;
        return Fail();
    }
#endif
    if (!SyncAndClose(fd))
        return Fail();
    return true;
}

bool CFileReplace::Place()
{
    if (removed_) {
        // The writer removed its file: so goes the target.
        begun_ = false;
        if (InfoOf(resolved_.c_str()).exists && !RemoveFile(resolved_.c_str())) {
            error_ = errno;
            return false;
        }
        return true;
    }
    // Windows lets no file be renamed over a read-only one; the attribute
    // is the user's and goes on the new file.
    const bool readOnly = old_.exists && !old_.writeBit;
    if (readOnly && aside_.empty())
        MarkReadOnly(resolved_.c_str(), false);
    if (IoStepFails(IoStep::Rename) || !RenameOver(temp_.c_str(), resolved_.c_str())) {
        const int saved = errno;
        if (readOnly && aside_.empty())
            MarkReadOnly(resolved_.c_str(), true);
        errno = saved;
        return false;
    }
    begun_ = false;
    if (readOnly)
        MarkReadOnly(resolved_.c_str(), true);
#ifndef _WIN32
    // The rename itself reaches the disk with the folder.
    const int dir = OpenDescriptor(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    return true;
}

bool CFileReplace::KeepBeside()
{
    if (removed_)
        return true;
    const std::string kept = KeptName(resolved_);
    if (!RenameOver(temp_.c_str(), kept.c_str()))
        return false;
    begun_ = false;
    kept_ = kept;
    return true;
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
    if (!Prepare())
        return false;
    if (Place())
        return true;
    // Another program holds the target open (Windows): the new content is
    // kept beside it under a name of its own, when asked for.
    if (errno == EBUSY && keepWhenHeld_) {
        if (KeepBeside()) {
            error_ = EBUSY;
            return false;
        }
        errno = EBUSY;
    }
    return Fail();
}

bool CFileReplace::MoveAside()
{
    aside_.clear();
    if (removed_ || !old_.exists)
        return true;
    std::string aside = resolved_ + ".XXXXXX";
    const int fd = MakeUniqueFile(aside);
    if (fd < 0)
        return false;
    CloseFile(fd);
    if (IoStepFails(IoStep::Rename) || !RenameOver(resolved_.c_str(), aside.c_str())) {
        const int saved = errno;
        RemoveFile(aside.c_str());
        errno = saved;
        return false;
    }
    aside_ = aside;
    return true;
}

void CFileReplace::PutBack()
{
    if (aside_.empty())
        return;
    MarkReadOnly(resolved_.c_str(), false);
    if (RenameOver(aside_.c_str(), resolved_.c_str()))
        aside_.clear();
}

void CFileReplace::DropAside()
{
    if (!aside_.empty())
        RemoveFile(aside_.c_str());
    aside_.clear();
}

bool CFileReplace::CommitSet(const std::vector<CFileReplace*>& set, CFileReplace*& failed)
{
    failed = nullptr;
    std::vector<CFileReplace*> files;
    for (CFileReplace* file : set) {
        if (file->direct_)
            continue;
        if (!file->begun_) {
            file->error_ = file->error_ ? file->error_ : EINVAL;
            failed = file;
            return false;
        }
        files.push_back(file);
    }
    for (CFileReplace* file : files) {
        if (!file->Prepare()) {
            failed = file;
            return false;
        }
    }
    // Nothing is replaced until every target has made way.
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i]->MoveAside())
            continue;
        failed = files[i];
        failed->error_ = errno ? errno : EIO;
        for (size_t j = 0; j < i; ++j)
            files[j]->PutBack();
        if (failed->error_ == EBUSY && failed->keepWhenHeld_) {
            for (CFileReplace* file : files) {
                if (!file->KeepBeside())
                    break;
            }
        }
        return false;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i]->Place())
            continue;
        failed = files[i];
        failed->error_ = errno ? errno : EIO;
        // The new files placed so far give way to the old ones again.
        for (CFileReplace* file : files)
            file->PutBack();
        return false;
    }
    for (CFileReplace* file : files) {
        file->DropAside();
        // A set kept beside by an earlier run is out of date now.
        if (file->keepWhenHeld_) {
            const std::string kept = KeptName(file->resolved_);
            if (InfoOf(kept.c_str()).exists)
                RemoveFile(kept.c_str());
        }
    }
    return true;
}

FileError CFileReplace::Error() const
{
    return FileError{target_, error_, folderRefused_ ? folder_ : std::string()};
}
