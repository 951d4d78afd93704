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
//   if (!replace.Begin(copy)) ... Message::UpdateFailed(replace.Error())
//   ... write the new content at replace.NewPath() ...
//   if (!replace.Commit()) ... Message::UpdateFailed(replace.Error())
//
// A replacement neither committed nor begun again leaves the target alone
// and removes the new file when the object goes.

#include "util/FileError.h"

#include "util/FileSystem.h"

#include <string>
#include <vector>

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

    // Replaces the targets of `set` (each begun and written) as one: all of
    // them, or none. Each target is moved aside before the new files take
    // their places, so that a target that cannot be replaced (held open by
    // another program) or a failure on the way puts the moved ones back.
    // With KeepWhenHeld set on a member, a held target keeps the whole new
    // set beside the targets ("-new"), and a good replacement removes such
    // a set left by an earlier run. false with Error() set on `failed`.
    static bool CommitSet(const std::vector<CFileReplace*>& set, CFileReplace*& failed);

    // A target that another program holds open cannot be replaced on
    // Windows. With keep set, Commit then keeps the new file beside the
    // target ("X.sum" -> "X-new.sum", replacing an earlier such copy) and
    // names it in KeptPath(); Error().code is EBUSY.
    void KeepWhenHeld(bool keep) { keepWhenHeld_ = keep; }
    const std::string& KeptPath() const { return kept_; }

    const char* NewPath() const { return temp_.c_str(); }
    // Why Begin or Commit failed (code 0 when it did not), naming the
    // target as given, and the folder when no new file can be made there.
    FileError Error() const;

private:
    bool Fail();
    bool CopyTarget(int out);
    // Commit's steps: the new file given the target's permissions and put
    // on the disk; then renamed over the target.
    bool Prepare();
    bool Place();
    bool KeepBeside();
    // CommitSet's: the target moved aside to a name of its own, and back.
    bool MoveAside();
    void PutBack();
    void DropAside();

    std::string target_;   // as given
    std::string resolved_; // the file a symbolic link points at
    std::string folder_;
    std::string temp_;
    std::string kept_;
    std::string aside_;    // where CommitSet moved the target
    FileInfo old_;         // the target as Prepare found it
    bool removed_ = false; // the writer removed its new file
    bool keepWhenHeld_ = false;
    bool begun_ = false;
    bool direct_ = false; // the target is no regular file: written in place
    bool folderRefused_ = false;
    int error_ = 0;
};
