// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The open file under a CLogFile: random access by byte offset through a
// small write-back cache of aligned blocks. A log is read and written one
// 256-byte record at a time, and the sort on the file jumps between a few
// places that each move forward slowly; going to the system for every
// record (a seek and a read of a whole stdio buffer) cost more than all the
// rest of the work. The cache is a fixed size, whatever the size of the log.
//
// Writes reach the file when their block leaves the cache, at Flush() and at
// Close(). A write that fails there breaks the stream: every later Write()
// fails, and Flush() and Close() report it, so no lost write goes unnoticed.

#include <cstddef>
#include <cstdio>
#include <vector>

class CLogStream {
public:
    static constexpr std::size_t kBlockSize = 32768; // 128 records
    static constexpr int kBlocks = 16;
    // A file opened only to be read is read through from the front.
    static constexpr int kReadingBlocks = 2;

    CLogStream() = default;
    ~CLogStream() { Close(); }
    CLogStream(const CLogStream&) = delete;
    CLogStream& operator=(const CLogStream&) = delete;

    // Opens path with an fopen mode of the "b" kind and a cache of the given
    // number of blocks. False when the file cannot be opened or its size
    // cannot be had.
    bool Open(const char* path, const char* mode, int blocks = kBlocks);
    bool IsOpen() const { return file_ != nullptr; }

    // Length of the file, writes still in the cache included.
    long long Size() const { return end_; }

    // Reads size bytes at offset; false when the file holds fewer there or
    // cannot be read. Bytes past the end of what was written by a jump
    // beyond the end of the file read as zeros, as the system gives them.
    bool Read(long long offset, void* data, std::size_t size);
    // Reads what the file holds of size bytes at offset; returns the count.
    std::size_t ReadSome(long long offset, void* data, std::size_t size);

    // Writes size bytes at offset (beyond the end leaves zeros between).
    bool Write(long long offset, const void* data, std::size_t size);

    // Puts every cached write into the file. False when a write failed,
    // now or earlier.
    bool Flush();

    // After the file's length was set by other means (every write flushed
    // first): forgets the cached blocks and takes size as the length.
    void Resized(long long size);

    // Flushes and closes. False when a write or the close failed. Safe to
    // call when nothing is open.
    bool Close();

    // The errno of the first failure since the open (kept after Close).
    int Error() const { return error_; }

private:
    struct Block {
        long long start = -1; // file offset; -1 = slot unused
        std::size_t dirtyFrom = 0;
        std::size_t dirtyTo = 0; // empty range = clean
        unsigned lastUse = 0;
        std::vector<unsigned char> data;
    };
    enum class Op { None, Read, Write };

    Block* GetBlock(long long start, bool overwritten);
    bool FlushBlock(Block& block);
    bool SeekFor(long long offset, Op op);
    void Forget();
    void Failed();
    void Discard();

    std::FILE* file_ = nullptr;
    long long end_ = 0;
    // Where the system's file position is, and what moved it last (stdio
    // needs a seek between a write and a read); -1 = not known.
    long long pos_ = -1;
    Op last_ = Op::None;
    bool failed_ = false;
    bool unsynced_ = false; // written to stdio since the last fflush
    int error_ = 0;
    unsigned useClock_ = 0;
    std::vector<Block> blocks_;
};
