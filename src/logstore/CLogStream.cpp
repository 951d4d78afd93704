// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/CLogStream.h"

#include "util/IoFault.h"

#include <cerrno>
#ifdef __GLIBC__
#include <stdio_ext.h>
#endif

#include <algorithm>
#include <cassert>
#include <cstring>

bool CLogStream::Open(const char* path, const char* mode, int blocks)
{
    assert(blocks > 0 && "the cache holds a block at least");
    Close();
    std::FILE* file = std::fopen(path, mode);
    if (!file)
        return false;
    // The cache does the buffering; a stdio buffer under it would only read
    // ahead at every seek.
    std::setvbuf(file, nullptr, _IONBF, 0);
    long size = -1;
    if (!std::fseek(file, 0, SEEK_END))
        size = std::ftell(file);
    if (size < 0) {
        std::fclose(file);
        return false;
    }
    file_ = file;
    end_ = size;
    error_ = 0;
    pos_ = size;
    last_ = Op::None;
    failed_ = false;
    blocks_.resize(static_cast<std::size_t>(blocks));
    return true;
}

bool CLogStream::SeekFor(long long offset, Op op)
{
    if (pos_ != offset || last_ != op) {
        if (std::fseek(file_, static_cast<long>(offset), SEEK_SET)) {
            pos_ = -1;
            return false;
        }
        pos_ = offset;
    }
    last_ = op;
    return true;
}

bool CLogStream::FlushBlock(Block& block)
{
    if (block.dirtyFrom >= block.dirtyTo)
        return true;
    const std::size_t n = block.dirtyTo - block.dirtyFrom;
    const long long at = block.start + static_cast<long long>(block.dirtyFrom);
    const bool ok = SeekFor(at, Op::Write) && !IoStepFails(IoStep::Write) &&
                    std::fwrite(block.data.data() + block.dirtyFrom, 1, n, file_) == n;
    pos_ = ok ? at + static_cast<long long>(n) : -1;
    block.dirtyFrom = block.dirtyTo = 0;
    if (!ok)
        Failed();
    unsynced_ = true;
    return ok;
}

CLogStream::Block* CLogStream::GetBlock(long long start, bool overwritten)
{
    Block* victim = &blocks_[0];
    for (Block& block : blocks_) {
        if (block.start == start) {
            block.lastUse = ++useClock_;
            return &block;
        }
        if (victim->start >= 0 && (block.start < 0 || block.lastUse < victim->lastUse))
            victim = &block;
    }
    // A write that cannot be flushed is lost; failed_ now says so to every
    // later Write(), Flush() and Close().
    FlushBlock(*victim);
    victim->start = -1;
    if (victim->data.empty())
        victim->data.resize(kBlockSize);

    std::size_t have = 0;
    if (!overwritten && start < end_) {
        const std::size_t want = static_cast<std::size_t>(std::min<long long>(end_ - start, kBlockSize));
        if (!SeekFor(start, Op::Read))
            return nullptr;
        have = std::fread(victim->data.data(), 1, want, file_);
        if (have < want && std::ferror(file_)) {
            std::clearerr(file_);
            pos_ = -1;
            return nullptr;
        }
        // After a short read the end-of-file mark stays up until a seek.
        pos_ = have < want ? -1 : start + static_cast<long long>(have);
    }
    // Past the end of what the file holds: zeros, as a gap left by a write
    // beyond the end reads (the write that made it may still be cached).
    std::memset(victim->data.data() + have, 0, kBlockSize - have);
    victim->start = start;
    victim->lastUse = ++useClock_;
    return victim;
}

bool CLogStream::Read(long long offset, void* data, std::size_t size)
{
    if (!file_ || offset < 0 || offset > end_ || static_cast<long long>(size) > end_ - offset)
        return false;
    auto* out = static_cast<unsigned char*>(data);
    while (size) {
        const long long start = offset - offset % static_cast<long long>(kBlockSize);
        const auto at = static_cast<std::size_t>(offset - start);
        const std::size_t n = std::min(size, kBlockSize - at);
        const Block* block = GetBlock(start, false);
        if (!block)
            return false;
        std::memcpy(out, block->data.data() + at, n);
        out += n;
        offset += static_cast<long long>(n);
        size -= n;
    }
    return true;
}

std::size_t CLogStream::ReadSome(long long offset, void* data, std::size_t size)
{
    if (!file_ || offset < 0 || offset >= end_)
        return 0;
    const auto n = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(size), end_ - offset));
    return Read(offset, data, n) ? n : 0;
}

bool CLogStream::Write(long long offset, const void* data, std::size_t size)
{
    if (!file_ || failed_ || offset < 0)
        return false;
    const auto* in = static_cast<const unsigned char*>(data);
    while (size) {
        const long long start = offset - offset % static_cast<long long>(kBlockSize);
        const auto at = static_cast<std::size_t>(offset - start);
        const std::size_t n = std::min(size, kBlockSize - at);
        Block* block = GetBlock(start, n == kBlockSize);
        if (!block)
            return false;
        std::memcpy(block->data.data() + at, in, n);
        if (block->dirtyFrom >= block->dirtyTo) {
            block->dirtyFrom = at;
            block->dirtyTo = at + n;
        } else {
            block->dirtyFrom = std::min(block->dirtyFrom, at);
            block->dirtyTo = std::max(block->dirtyTo, at + n);
        }
        in += n;
        offset += static_cast<long long>(n);
        size -= n;
        end_ = std::max(end_, offset);
    }
    return !failed_;
}

bool CLogStream::Flush()
{
    if (!file_)
        return true;
    // In file order, so that the system sees one forward pass.
    std::vector<Block*> dirty;
    for (Block& block : blocks_) {
        if (block.dirtyFrom < block.dirtyTo)
            dirty.push_back(&block);
    }
    std::sort(dirty.begin(), dirty.end(), [](const Block* a, const Block* b) { return a->start < b->start; });
    for (Block* block : dirty)
        FlushBlock(*block);
    // The writes leave the stdio buffer for the system, so that the file's
    // length can be set behind them.
    if (unsynced_) {
        unsynced_ = false;
        if (IoStepFails(IoStep::Flush) || std::fflush(file_) != 0) {
            Failed();
            Discard();
        }
    }
    return !failed_;
}

void CLogStream::Failed()
{
    if (!failed_)
        error_ = errno ? errno : EIO;
    failed_ = true;
}

void CLogStream::Discard()
{
    // What a failed flush leaves in the buffer must not reach the file
    // later, at the close, out of order.
#ifdef __GLIBC__
    __fpurge(file_);
#endif
}

void CLogStream::Forget()
{
    for (Block& block : blocks_) {
        assert(block.dirtyFrom >= block.dirtyTo && "a cached write is flushed before the cache is dropped");
        block.start = -1;
        block.dirtyFrom = block.dirtyTo = 0;
    }
}

void CLogStream::Resized(long long size)
{
    Forget();
    end_ = size;
    pos_ = -1;
}

bool CLogStream::Close()
{
    if (!file_)
        return true;
    bool ok = Flush();
    if (IoStepFails(IoStep::Close)) {
        Failed();
        Discard();
        ok = false;
    }
    if (std::fclose(file_) != 0) {
        Failed();
        ok = false;
    }
    file_ = nullptr;
    Forget();
    end_ = 0;
    pos_ = -1;
    last_ = Op::None;
    failed_ = false;
    unsynced_ = false;
    return ok;
}
