// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/CIndex.h"

#include <cassert>
#include <cstring>

namespace {
// Small to start with: most logs are small, and a log opened only to be
// read or converted should not pay for clearing room it never uses.
constexpr int kFirstCapacity = 1024;
}

const char* CIndex::Entry(int n) const
{
    if (n < 0 || n >= count_)
        return nullptr;
    return entries_.data() + static_cast<std::size_t>(n) * kIndexKeySize;
}

void CIndex::Store(int n, const char* call)
{
    if (n < 0)
        return;
    if (n >= capacity_) {
        int capacity = capacity_ ? capacity_ : kFirstCapacity;
        while (capacity <= n)
            capacity *= 2;
        entries_.resize(static_cast<std::size_t>(capacity) * kIndexKeySize);
        capacity_ = capacity;
    }
    char* key = entries_.data() + static_cast<std::size_t>(n) * kIndexKeySize;
    // Entries between the old end and n belong to records never written
    // through this object: they read as empty calls.
    if (n > count_)
        std::memset(entries_.data() + static_cast<std::size_t>(count_) * kIndexKeySize, 0,
                    static_cast<std::size_t>(n - count_) * kIndexKeySize);
    std::memcpy(key, call, kIndexKeySize);
    if (n >= count_)
        count_ = n + 1;
}

void CIndex::Append(const char* keys, int count)
{
    assert(count >= 0 && "a piece of the index has a size");
    if (count <= 0)
        return;
    // Grow once for the whole piece, then copy.
    Store(count_ + count - 1, keys + static_cast<std::size_t>(count - 1) * kIndexKeySize);
    std::memcpy(entries_.data() + static_cast<std::size_t>(count_ - count) * kIndexKeySize, keys,
                static_cast<std::size_t>(count) * kIndexKeySize);
}

void CIndex::AllocTrailing(std::size_t size)
{
    if (size < kTrailingBufferSize)
        size = kTrailingBufferSize;
    if (trailing_.size() < size)
        trailing_.resize(size);
}
