// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where the program's paths meet the system. Inside, a path
// is a UTF-8 text on every system; on Windows it becomes UTF-16 here and
// goes to the wide calls, since the narrow ones read the ANSI code page and
// cannot name most files. Every open, look, rename, resize and removal of
// a file by path goes through these.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// A path object for std::filesystem from a UTF-8 path, and back.
std::filesystem::path FsPath(const char* utf8);
inline std::filesystem::path FsPath(const std::string& utf8)
{
    return FsPath(utf8.c_str());
}
std::string Utf8Path(const std::filesystem::path& path);

// std::fopen. Files are always opened in binary mode (a "t" never): the
// program's files are bytes, and text mode would stop at a 0x1A byte and
// turn line ends. An "x" in mode creates the file only when it is missing.
std::FILE* OpenFile(const char* path, const char* mode);

// Reads the whole file at `path` into `bytes`. false when it cannot be
// opened or read; errno says why (ENOENT: there is no such file).
bool ReadWholeFile(const char* path, std::string& bytes);

// POSIX open(): flags of <fcntl.h>; binary and not inherited by child
// processes on every system. -1 with errno set on failure.
int OpenDescriptor(const char* path, int flags, int mode = 0666);

// A file that is missing may still be on its way (a logger or a network
// drive finishing it): waits a second before the caller goes on. In the
// browser's in-memory folder no other program writes, so it returns at once.
void WaitForMissingFile();

// What is at a path.
struct FileInfo {
    bool exists = false;
    bool folder = false;
    bool regular = false;  // a file (not a folder, device or pipe)
    bool writeBit = false; // any write permission bit (Windows: not read-only)
    unsigned mode = 0;     // the permission bits (07777)
    std::uint64_t size = 0;
};
FileInfo InfoOf(const char* path);

// Puts `from` in the place of `to`, replacing an existing `to` in one step.
// false with errno set (EBUSY when Windows refuses because another program
// holds `to` open).
bool RenameOver(const char* from, const char* to);
// Windows: sets or clears the file's read-only attribute, which a rename
// neither carries nor lets replace. Elsewhere the permission bits travel
// with the file's mode, and this does nothing.
void MarkReadOnly(const char* path, bool readOnly);
// false with errno set.
bool RemoveFile(const char* path);
bool ResizeFile(const char* path, std::uint64_t size);
// Makes a new file whose name is `pattern` with its trailing "XXXXXX"
// replaced, opened for reading and writing (as mkstemp does). The
// descriptor, -1 with errno set on failure.
int MakeUniqueFile(std::string& pattern);
// True when a new file can be made in `folder` (the empty text: the current
// folder). A folder without any write permission bit (Windows: read-only)
// counts as not writable even for root, the same rule as for read-only
// files; otherwise a file is made and removed again: the only sure test on
// a system of access lists (C:\Program Files). false with errno set.
bool FolderTakesNewFile(const char* folder);
