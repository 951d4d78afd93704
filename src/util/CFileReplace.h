// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Replaces a file whole: the new content is written to a new file beside
// it, put on the disk, given the old file's permissions and renamed over
// it, so that whatever moment the process dies or the disk fills, the file
// is either as it was or as it should be. A target that is a symbolic link
// stays one: the file it points at is replaced. A target that is no regular
// file (a device, a pipe) is written to directly.
//
//   CFileReplace replace(path);
//   if (!replace.Begin(copy)) ... replace.Error()
//   ... write the new content at replace.NewPath() ...
//   if (!replace.Commit()) ... replace.Error()
//
// A replacement neither committed nor begun again leaves the target alone
// and removes the new file when the object goes.

#include <string>

class CFileReplace {
public:
    explicit CFileReplace(const char* target);
    ~CFileReplace();
    CFileReplace(const CFileReplace&) = delete;
    CFileReplace& operator=(const CFileReplace&) = delete;

    // Finds a name for the new file in the target's folder and checks that
    // a file can be made there. copy: the new file starts as a copy of the
    // target, which must exist; otherwise there is no new file yet, and its
    // writer creates it. false, with Error() set, when no file can be made.
    bool Begin(bool copy);

    // Puts the new file on the disk and renames it over the target. A new
    // file that its writer removed again (a log closed without a record
    // deletes itself) removes the target instead. false, with Error() set,
    // when the target could not be replaced; it is then as it was.
    bool Commit();

    const char* NewPath() const { return temp_.c_str(); }
    // The errno of the failure (0 when none).
    int Error() const { return error_; }
    // True when the failure was that no file can be made in the folder.
    bool FolderRefused() const { return folderRefused_; }
    // The folder the new file goes into.
    const std::string& Folder() const { return folder_; }

private:
    bool Fail();
    bool CopyTarget(int out);

    std::string target_;   // as given
    std::string resolved_; // the file a symbolic link points at
    std::string folder_;
    std::string temp_;
    bool begun_ = false;
    bool direct_ = false; // the target is no regular file: written in place
    bool folderRefused_ = false;
    int error_ = 0;
};
