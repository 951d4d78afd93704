// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/CFileReplace.h"
#include "util/Message.h"
#include "util/PrintfFormat.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// A document written in text mode the way the platform of the stored
// documents does it: every "\n" is stored as CR LF, whatever system we run
// on. Write errors are remembered and surface at Close, so a writer can
// print a whole document and test once. The document is written beside the
// file it replaces and takes its place only when complete, so a failed
// write leaves the previous document as it was.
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
    // is open. The text is kept until Close writes it.
    void Printf(const char* format, ...) VELKORA_PRINTF(2, 3);
    // Appends `bytes` as they are (line ends included, none changed).
    void PutBytes(const std::string& bytes);
    // True when every byte reached the disk and the document replaced the
    // file; false otherwise (also when nothing was open), the file then as
    // it was.
    bool Close();

    // Why Create or Close failed (code 0 when not known).
    const FileError& Error() const { return error_; }
    // When the file it replaces was held open by another program (Windows):
    // where the new document was kept instead; else empty.
    const std::string& KeptPath() const { return kept_; }

    // Creates the document at `path`, lets `write` print it and closes it.
    // A document that cannot be created, or not completely written, adds
    // its message to `messages`. `write` runs also when the file could
    // not be created (its output then goes nowhere), so that what it
    // computes on the way is still done. True when the document was written.
    static bool Write(const char* path, const std::function<void(CDocWriter&)>& write, MessageList& messages);

private:
    void Put(const char* text, size_t length);
    void Failed();

    std::unique_ptr<CFileReplace> replace_;
    FILE* file_ = nullptr;
    std::string content_;
    bool failed_ = false;
    FileError error_;
    std::string kept_;
};
