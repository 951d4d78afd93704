// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/CFileReplace.h"
#include "util/FileError.h"
#include "util/PrintfFormat.h"

#include <cstdio>
#include <memory>
#include <string>

// A document written in text mode the way the platform of the stored
// documents does it: every "\n" is stored as CR LF, whatever system we run
// on. Write errors are remembered and surface at Close, so a writer can
// print a whole document and test once. The document is written beside the
// file it replaces; CDocumentSet puts it in that file's place, with the
// other documents of its run, only when all of them are complete.
class CDocWriter {
public:
    CDocWriter() = default;
    ~CDocWriter();
    CDocWriter(const CDocWriter&) = delete;
    CDocWriter& operator=(const CDocWriter&) = delete;

    // Starts the document that is to replace the file at path. false when
    // it cannot be created; no message, the caller decides what to tell the
    // user.
    bool Create(const char* path);
    // printf-style formatting; "\n" becomes CR LF. Does nothing when no file
    // is open.
    void Printf(const char* format, ...) VELKORA_PRINTF(2, 3);
    // Appends `bytes` as they are (line ends included, none changed).
    void PutBytes(const std::string& bytes);
    // True when every byte reached the new file beside the one it is to
    // replace; false otherwise (also when nothing was open).
    bool Close();

    // Why Create or Close failed (code 0 when not known).
    const FileError& Error() const { return error_; }
    // A document alone (one edited by hand), after Close: puts it in the
    // file's place. false, with Error() set, when it could not be.
    bool Commit();
    // The replacement of the file, once Close succeeded.
    CFileReplace& Replacement() { return *replace_; }

private:
    void Put(const char* text, size_t length);
    // Writes what is kept so far. Most documents are a few pages and go
    // out in one write at Close; the log sheet of a big log runs to tens of
    // megabytes, which go out in pieces rather than as one growing string.
    void Drain();
    void Failed();

    static constexpr size_t kPiece = size_t{1} << 20;

    std::unique_ptr<CFileReplace> replace_;
    FILE* file_ = nullptr;
    std::string content_;
    bool failed_ = false;
    FileError error_;
};
