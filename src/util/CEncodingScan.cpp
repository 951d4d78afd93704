// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CEncodingScan.h"

namespace {

bool IsAsciiWordByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsHalfWidthKana(unsigned char c)
{
    return c >= 0xA1 && c <= 0xDF;
}

} // namespace

void CEncodingScan::Feed(const unsigned char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        Byte(data[i]);
}

void CEncodingScan::EndWord()
{
    // A word counts as half-width katakana only when it had a byte beyond ASCII and every byte lay
    // in A1 to DF: D0 B7 qualifies, while "M" C3 BC fails at the ASCII 'M'.
    if (inWord_ && wordNonAscii_ && wordOnlyKana_)
        kanaWord_ = true;
    // Resets the flags so the next word starts afresh.
    inWord_ = false;
    wordNonAscii_ = false;
    wordOnlyKana_ = true;
}

void CEncodingScan::Byte(unsigned char c)
{
    // The mark counts only when the first three bytes match it in order: bom_ turns false at the
    // first mismatch and stays so, and HasBom also needs at least three bytes fed.
    static const unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
    if (seen_ < 3)
        bom_ = (seen_ == 0 || bom_) && c == kBom[seen_];
    ++seen_;

    // Words, as CP932 would read them.
    if (c >= 0x80 || IsAsciiWordByte(c)) {
        inWord_ = true;
        if (c >= 0x80)
            wordNonAscii_ = true;
        if (!IsHalfWidthKana(c))
            wordOnlyKana_ = false;
    } else {
        EndWord();
    }

    // UTF-8 sequences (RFC 3629, section 4).
    if (!wellFormed_)
        return;
    // Each continuation byte must fall in [low_, high_]. The lead byte may narrow the first one's
    // range, and it widens back to 80 to BF after it: E0 A0 80 passes, while E0 80 80 fails since
    // 80 is below A0.
    if (need_ > 0) {
        if (c < low_ || c > high_) {
            wellFormed_ = false;
            return;
        }
        --need_;
        low_ = 0x80;
        high_ = 0xBF;
        return;
    }
    if (c < 0x80)
        return;
    nonAscii_ = true;
    // C0 and C1 fall outside this range, because they could only give overlong forms.
    if (c >= 0xC2 && c <= 0xDF) {
        need_ = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need_ = 2;
        if (c == 0xE0)
            low_ = 0xA0; // overlong below
        else if (c == 0xED)
            high_ = 0x9F; // surrogates above
    } else if (c >= 0xF0 && c <= 0xF4) {
        need_ = 3;
        if (c == 0xF0)
            low_ = 0x90; // overlong below
        else if (c == 0xF4)
            high_ = 0x8F; // past U+10FFFF above
    } else {
        wellFormed_ = false; // continuation byte, C0, C1, F5 to FF
        return;
    }
    // Set at the lead byte. When the sequence later breaks, wellFormed_ turns false, and Verdict
    // chooses CP932 before it reads this flag.
    if (need_ >= 2)
        longSequence_ = true;
}

TextEncoding CEncodingScan::Verdict() const
{
    if (HasBom())
        return TextEncoding::Utf8;
    // A sequence still open at the end leaves need_ above 0, so it fails here.
    if (!WellFormedUtf8() || !nonAscii_)
        return TextEncoding::Cp932;
    // The word still open at the end counts too.
    const bool kanaWord = kanaWord_ || (inWord_ && wordNonAscii_ && wordOnlyKana_);
    if (longSequence_ || !kanaWord)
        return TextEncoding::Utf8;
    return TextEncoding::Cp932;
}

TextEncoding CEncodingScan::OfFile(std::FILE* file, bool* readFailed)
{
    CEncodingScan scan;
    std::rewind(file);
    unsigned char buffer[16384];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        scan.Feed(buffer, got);
        // A short read ends the loop, whether at end of file or on an error.
        if (got < sizeof buffer)
            break;
    }
    if (readFailed)
        *readFailed = std::ferror(file) != 0;
    std::rewind(file); // also clears the end-of-file and error marks
    return scan.Verdict();
}
