// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Message.h"
#include "util/TextEncoding.h"

#include <cstdio>
#include <utility>

struct QSOREC;

// Reader of one foreign log format. The import driver opens the foreign
// file, reads it one QSO at a time and closes it:
//   construct; Open; Read until it gives something other than Record; Close.
// Readers only ever read the foreign file.
class CLogConv {
public:
    CLogConv() = default;
    virtual ~CLogConv() = default;
    CLogConv(const CLogConv&) = delete;
    CLogConv& operator=(const CLogConv&) = delete;

    bool IsOpen() const { return File != nullptr; }

    // Opens path for reading and prepares the first record; closes a file
    // still held first. false after the reader's own message, holding no
    // file.
    virtual bool Open(const char* path) = 0;
    // Closes the file, if any. false when closing failed (after a message). A closed reader closes again without a word.
    virtual bool Close() = 0;
    // Record when the next QSO was read into record; End at the end of the
    // file or on a read error, which ends the reading the same way
    // (ReadFailed tells them apart); Broken when the file proved broken
    // part-way (after the reader's message): the records read so far
    // are no log, and the conversion fails.
    enum class ReadStep { Record, End, Broken };
    virtual ReadStep Read(QSOREC& record) = 0;

    // The band or frequency, as the foreign log gives it, of the record last
    // read when no band code stands for it; empty otherwise. Lets the user
    // see which bands were left out.
    virtual const char* UnplacedBand() const { return ""; }
    // True when that text names no band at all (as opposed to a band that
    // no band code stands for).
    virtual bool BandUnknown() const { return false; }

    // The encoding of the file's texts: asked for before Open (Auto: the
    // reader decides), used from Open on. Readers of formats that only
    // ever hold CP932 keep CP932 whatever is asked.
    void AskEncoding(TextEncoding encoding) { Asked = encoding; }
    TextEncoding Encoding() const { return Used; }

    // True when reading the open file failed (as opposed to its end).
    virtual bool ReadFailed() const { return File && std::ferror(File); }

    // Where the reader adds what the user must be told, in the order met
    // (a list of its own until then).
    void ReportTo(MessageList& messages) { Told = &messages; }
    MessageList& Messages() { return *Told; }

protected:
    void Tell(Message message) { Told->push_back(std::move(message)); }

    std::FILE* File = nullptr;
    // Path of the file last opened, for messages; empty until then.
    char FileName[1024] = {};
    TextEncoding Asked = TextEncoding::Auto;
    TextEncoding Used = TextEncoding::Cp932;

private:
    MessageList OwnMessages;
    MessageList* Told = &OwnMessages;
};
