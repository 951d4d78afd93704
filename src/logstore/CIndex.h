// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The call index of an open log: the first 16 bytes of `call` of each
// record, so that a record's call is known without reading the record, and
// the opaque trailing block of the file, written back as it was read.

#include <cstddef>
#include <vector>

constexpr int kIndexKeySize = 16;
constexpr int kIndexChunk = 32768; // bytes moved per read or write
constexpr int kTrailingBufferSize = 32768;

class CIndex {
public:
    // Forget every entry (capacity is kept).
    void Clear() { count_ = 0; }

    int Count() const { return count_; }

    // Entry n as 16 bytes, unterminated; null when n is not below Count().
    const char* Entry(int n) const;

    // Stores the first 16 bytes of call as entry n; an n beyond Count()
    // extends the index with empty entries. Grows to 32768 entries on the
    // first store, then doubles. A negative n is ignored.
    void Store(int n, const char* call);

    // Appends count entries of 16 bytes each (a piece read from a file).
    void Append(const char* keys, int count);

    // The trailing block: allocated on the first index load, 32768 bytes or
    // more when a longer block has to be kept whole.
    bool HasTrailing() const { return !trailing_.empty(); }
    void AllocTrailing(std::size_t size);
    unsigned char* Trailing() { return trailing_.data(); }
    const unsigned char* Trailing() const { return trailing_.data(); }

private:
    int capacity_ = 0;
    int count_ = 0;
    std::vector<char> entries_;
    std::vector<unsigned char> trailing_;
};
