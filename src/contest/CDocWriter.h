#pragma once

#include "util/PrintfFormat.h"

#include <cstdio>
#include <functional>

// A document written in text mode the way the platform of the stored
// documents does it: every "\n" is stored as CR LF, whatever system we run
// on. Write errors are remembered and surface at Close, so a writer can
// print a whole document and test once.
class CDocWriter {
public:
    CDocWriter() = default;
    ~CDocWriter();
    CDocWriter(const CDocWriter&) = delete;
    CDocWriter& operator=(const CDocWriter&) = delete;

    // Creates (or replaces) the file. 1 on success, 0 when it cannot be
    // created; no message, the caller decides what to tell the user.
    int Create(const char* path);
    // printf-style formatting; "\n" becomes CR LF. Does nothing when no file
    // is open.
    void Printf(const char* format, ...) VELKORA_PRINTF(2, 3);
    // 1 when every byte reached the file and it closed cleanly, 0 otherwise
    // (also when nothing was open).
    int Close();

    // Creates the document at `path`, lets `write` print it and closes it.
    // A document that cannot be created, or not completely written, is
    // reported with UpdateFailedBox. `write` runs also when the file could
    // not be created (its output then goes nowhere), so that what it
    // computes on the way is still done. 1 when the document was written.
    static int Write(const char* path, const std::function<void(CDocWriter&)>& write);

private:
    void Put(const char* text, size_t length);

    FILE* file_ = nullptr;
    bool failed_ = false;
};
