// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/TextEncoding.h"

#include <cstddef>
#include <cstdio>

// Decides once, from all the bytes of a file, whether its texts are UTF-8
// or CP932, so that every field of the file is read the same way:
//
// 1. A UTF-8 byte-order mark at the start: UTF-8.
// 2. Otherwise CP932, unless every byte beyond ASCII belongs to a
//    well-formed UTF-8 sequence (RFC 3629: no C0, C1 or F5 to FF lead byte,
//    no overlong form, no surrogate, nothing past U+10FFFF, no sequence cut
//    short) and the file holds at least one such sequence.
// 3. Such a file is UTF-8 when it holds a sequence of three or four bytes
//    (kana, kanji and most symbols in UTF-8), or when no word of it reads as
//    half-width katakana alone in CP932. A word is a run of ASCII letters,
//    digits and bytes beyond ASCII; half-width katakana are the bytes A1 to
//    DF. Two of them, "D0 B7" (ﾐｷ), are also one Cyrillic letter in UTF-8;
//    a name written in half-width katakana stands as a word of its own,
//    while a Latin letter in UTF-8 sits in a word with ASCII letters
//    ("M" C3 BC "ller") or has a byte below A1 (Cyrillic, Greek capitals).
//    Otherwise CP932.
//
// Feed the bytes in any pieces, then ask Verdict.
class CEncodingScan {
public:
    void Feed(const unsigned char* data, std::size_t size);
    // The encoding of what was fed (the end of the input is the end of the
    // file: a sequence still open there is not well-formed).
    TextEncoding Verdict() const;

    bool HasBom() const { return bom_ && seen_ >= 3; }
    // Every byte beyond ASCII in well-formed UTF-8 (true for plain ASCII).
    bool WellFormedUtf8() const { return wellFormed_ && need_ == 0; }
    bool HasNonAscii() const { return nonAscii_; }

    // Reads `file` from its start to its end and gives the verdict;
    // the file is left at its start. readFailed: set when reading failed
    // (the verdict then covers what could be read).
    static TextEncoding OfFile(std::FILE* file, bool* readFailed = nullptr);

private:
    void Byte(unsigned char c);
    void EndWord();

    std::size_t seen_ = 0; // bytes fed so far
    bool bom_ = false;
    bool wellFormed_ = true;
    bool nonAscii_ = false;
    bool longSequence_ = false; // a sequence of three or four bytes
    bool kanaWord_ = false;     // a word of half-width katakana alone
    int need_ = 0;              // continuation bytes still expected
    unsigned char low_ = 0x80;  // range of the next continuation byte
    unsigned char high_ = 0xBF;
    bool inWord_ = false;
    bool wordNonAscii_ = false;
    bool wordOnlyKana_ = true;
};
