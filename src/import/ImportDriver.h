// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Message.h"
#include "util/TextEncoding.h"

#include <cstddef>
#include <functional>
#include <string>

class CLogFile;

// Foreign logs are converted into an own-format log before they are loaded.
// The format follows from the file's extension alone, in any case:
// ADI or ADIF (ADIF), ADX (ADIF XML), L2 (LOG200), DBS (Turbo HAMLOG);
// anything else is an own log.
enum ForeignFormat { ForeignNone, ForeignAdif, ForeignAdx, ForeignLog200, ForeignHamlog };

ForeignFormat ForeignFormatOf(const char* path);

// Figures of one conversion, for callers that report them. Every record read
// is counted once: taken, or under the first reason it was passed over.
struct ImportStats {
    long read = 0;                 // records the reader delivered
    long taken = 0;                // SSTV records on 3.5 MHz and up written to the log
    long notSstv = 0;              // another mode
    long belowContestBands = 0;    // 1.9 MHz
    long unstoredBand = 0;         // no band code stands for the band (60 m, 5 m, ...), or none given
    std::string unstoredBandNames; // those bands as the foreign log names them, ", " between
    long unknownBand = 0;          // the band text names no band at all ("xx")
    std::string unknownBandNames;  // those texts, ", " between
    // Taken but dropped again when the log was closed: a last record without
    // a date, or without a time, is an unfinished one to a TARNO log.
    long undated = 0;
    long untimed = 0;
    // The encoding the file's texts were read in; Auto when no file was read.
    TextEncoding encoding = TextEncoding::Auto;
    bool encodingAsked = false; // chosen by the user, not decided from the file
};

// A load tells how far it has come every this many records read, and once
// at the end of each of its passes: seldom enough to cost nothing, often
// enough to move a progress bar.
constexpr long kProgressStep = 1024;

// Told the figures so far while a conversion runs (records read, QSOs
// taken), every kProgressStep records and once at its end.
using ImportProgress = std::function<void(const ImportStats&)>;

// Converts the foreign log `path` into the own-format log `outPath`, which is
// created when missing and replaced when it exists: every SSTV QSO on 3.5 MHz
// and up, in file order, with opt1 and opt2 emptied. `modeLog` is the log
// whose user mode table and LOGSET the readers use (the working log; any
// CLogFile object, open or not, will do). The foreign file is only read.
// Calls are upper-cased (single-byte letters), as the totaliser compares
// and classifies them.
// `encoding`: the encoding of an ADIF file's texts, Auto to decide it from
// the file (LOG200 and Turbo HAMLOG logs are CP932).
// `outPath` is replaced only by a complete new log holding at least one
// record: when no QSO is taken, or anything fails (reading the foreign file
// included), it stays as it was, and is not created when it did not exist.
// `progress`, when set, is told how far the conversion has come.
// True on success, also when no QSO was taken; false after the reader or
// the log has added its message to `messages`.
bool ConvertForeignFile(ForeignFormat format, const char* path, const char* outPath, CLogFile& modeLog,
                        MessageList& messages, ImportStats* stats = nullptr, TextEncoding encoding = TextEncoding::Auto,
                        const ImportProgress& progress = {});

// What tells the user that converting `path` gave no record, in words that
// say why (no SSTV QSO on 3.5 MHz and up, or none with a date and a time).
Message NoRecordConverted(const char* path, const ImportStats& stats);

// Step 2 of loading a log. A foreign log goes through its importer, which
// first sets `logPath` (the caller's LogPath buffer of `logPathSize` bytes)
// to `convertedPath` ("VELKORA.LGD" in the program folder); with `convert` false that log is
// reused without reading anything, else `path` is converted into it. The
// result is the path to load: `path` itself for an own-format log,
// `logPath` after an import, or nullptr when loading is to stop (why is in
// `messages`). `path` may be `logPath` itself. When the converted log's
// path does not fit into `logPath`, `logPath` becomes empty and nothing is
// read or written. `progress`: as for ConvertForeignFile.
const char* ConvertForeignLog(const char* path, bool convert, const std::string& convertedPath, char* logPath,
                              size_t logPathSize, CLogFile& workLog, MessageList& messages,
                              ImportStats* stats = nullptr, TextEncoding encoding = TextEncoding::Auto,
                              const ImportProgress& progress = {});
