// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An open TARNO log file (".lgd"): a 240-byte header, 16 unused bytes, the
// 256-byte QSOREC records from offset 256, then the 16-byte call index and
// an opaque trailing block. The maker's logging program shares these files,
// so every byte follows its format. Operations that can fail answer false
// and add what the user must be told to the log's messages.

#include "logstore/CIndex.h"
#include "logstore/CLogStream.h"
#include "logstore/LOGSET.h"
#include "logstore/QSOREC.h"
#include "util/Message.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kLogHeaderSize = 240;
constexpr int kLogRecordStart = 256;
constexpr int kLogRecordSize = 256;

// Header fields (offsets within the 240-byte header).
constexpr int kHeaderMagic = 0;         // 20 bytes
constexpr int kHeaderTrailingSize = 24; // 2 bytes, unsigned
constexpr int kHeaderIndexState = 27;   // 1 byte: 0 none, 2 call index, other = older index
constexpr int kHeaderCount = 28;        // 4 bytes, signed
constexpr int kHeaderUserModes = 48;    // 192 bytes
constexpr int kIndexStateCalls = 2;

// "TARNO DATA Ver1.00", 0x1A and a NUL.
extern const char LogMagic[20];

class CLogFile {
public:
    // `messages`: where the log adds what the user must be told, in the
    // order met (the operation that owns the log returns them); a list of
    // the log's own when null.
    explicit CLogFile(MessageList* messages = nullptr);
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Closes what the object holds, then opens path (null = the current full
    // path) for reading only, or for update, creating a missing file.
    // shownPath: when path is a copy of the user's file, the file that
    // messages name (and whose read-only attribute counts) instead.
    bool OpenLog(const char* path, bool writable, const char* shownPath = nullptr);

    // Writes header, index and trailing block when the log changed, closes
    // it, and deletes a log opened for update that holds no record. Safe to
    // call when nothing is open. An unfinished last record is dropped first.
    bool CloseLog();

    // A record without a date or without a time is one still being typed.
    static bool IsUnfinished(const QSOREC& record) { return record.date == 0 || record.time_on == 0; }

    // True when the file at path begins with a log header whose records the
    // file holds: what OpenLog accepts. No message.
    static bool IsLogFile(const char* path);

    // Record count of the open log (0 when closed).
    int RecordCount() const;

    // Copies record n; on failure the record is all zero and the result false.
    bool ReadRecord(int n, QSOREC& record);

    // Writes record n; n equal to the count appends. Opens the log by its
    // full path first when it is closed. Records pass through a cache: a
    // write that fails when it reaches the disk makes later writes fail,
    // and CloseLog reports it.
    bool WriteRecord(int n, const QSOREC& record);

    // Count 0; the records are cut off at the close.
    void ClearLog();

    // Sorts records first to last (last is cut to count - 1) into
    // CompareDateTime order, on the file. false when a record could not be
    // read (nothing is moved then) or written back.
    bool SortByDateTime(int first, int last);

    // The call of record n as kept in the index: 16 bytes and a NUL, valid
    // until the next call. The empty text when n is not a record of the log.
    const char* IndexCall(int n);

    // The user mode table in the header (192 bytes), for ParseMode.
    char* UserModeTable() { return reinterpret_cast<char*>(header_ + kHeaderUserModes); }

    const LOGSET& LogSettings() const { return logset_; }

    MessageList& Messages() { return *messages_; }

    bool IsOpen() const { return open_; }
    const char* FullPath() const { return fullPath_; }

private:
    void Tell(Message message) { messages_->push_back(std::move(message)); }
    void SetFileName(const char* path);
    bool LoadIndex();
    void RebuildIndex();
    // Writes index and trailing block after the records; the offset where
    // they end, or -1 when a write failed.
    long long SaveIndex();
    // The path messages name: the user's file, not a copy we work on.
    const char* ShownPath() const { return shownPath_.empty() ? fullPath_ : shownPath_.c_str(); }
    bool ReadAt(long long offset, void* data, std::size_t size);
    bool WriteAt(long long offset, const void* data, std::size_t size);
    bool FileHoldsCount(int count) const;
    void LoadIndexOnce();

    int GetCount() const;
    void SetCount(int count);
    unsigned TrailingSize() const;

    bool open_ = false;
    bool readOnly_ = false;
    bool changed_ = false;
    // A log opened read-only loads its index at the first IndexCall: a log
    // that is only read through gets by without one.
    bool indexPending_ = false;
    CLogStream file_;
    CIndex index_;
    unsigned char header_[kLogHeaderSize] = {};
    char fullPath_[1024] = {};
    LOGSET logset_;
    // Bytes of the trailing block actually held (may be less than the
    // header says when the file ends early).
    std::size_t trailingHeld_ = 0;
    char callBuf_[kIndexKeySize + 1] = {};
    std::string shownPath_;
    MessageList own_;
    MessageList* messages_;
};
