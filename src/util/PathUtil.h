// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Path helpers. The separator is '/' (on Windows also '\\', and a drive
// such as "C:"); a folder text ends in the separator.

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// True for a character that separates folders: '/' (on Windows also '\\').
bool IsPathSeparator(char c);
// True when the file can be opened for reading (it is closed again at once).
bool FileExists(const char* path);
// True when the file exists and carries no write permission at all: on
// Windows the read-only attribute; elsewhere none of the owner, group and
// other write bits (so it holds for root too).
bool IsReadOnlyFile(const char* path);
// True when the file name `name` (no folder) names a Windows device (CON,
// PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case, with or without
// an extension): Windows opens the device instead of a file of that name.
bool IsDeviceName(const char* name);
// `path` as a full path, so that one file is named alike whatever the
// current folder was: its real path when it exists (POSIX: links
// resolved), else the current folder joined to a relative path.
std::string FullPathOf(const char* path);
// Position after the last "." of path, looking from the end down to the
// second character; the empty text (the end of path) when there is none.
const char* ExtensionOf(const char* path);
char* ExtensionOf(char* path);
// Replaces everything from the last "." of path with ext (which begins with
// "."), or appends ext when path has no "."; an empty path stays empty.
// No bound: the caller's buffer must hold the result. Returns path.
char* SetExtension(char* path, const char* ext);
constexpr int kDirOfPathSize = 128;
// Drive and folder part of path, up to and including the last separator,
// cut to at most 127 characters, into out (kDirOfPathSize bytes). The empty
// text when path has no folder part.
void DirOfPath(char* out, const char* path);
