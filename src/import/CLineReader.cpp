// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/internal/CLineReader.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {
constexpr std::size_t kReadChunk = 65536;

bool IsBreak(char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

void CLineReader::Attach(std::FILE* file)
{
    Reset();
    File = file;
}

void CLineReader::Reset()
{
    File = nullptr;
    Eof = false;
    std::vector<char>().swap(Win);
    std::vector<char>(1, '\0').swap(Line);
    Begin = Next = End = 0;
    LineLength = 0;
    BreakEnd = false;
}

// Makes at least `need` bytes from Begin available, unless the file ends
// first. Bytes before Begin are dropped to make room.
bool CLineReader::Fill(std::size_t need)
{
    while (End - Begin < need) {
        if (Eof || !File)
            return false;
        if (Begin > 0) {
            std::memmove(Win.data(), Win.data() + Begin, End - Begin);
            End -= Begin;
            Next -= Begin;
            Begin = 0;
        }
        std::size_t want = need > End + kReadChunk ? need - End : kReadChunk;
        if (Win.size() < End + want)
            Win.resize(std::max(End + want, Win.size() * 2));
        std::size_t got = std::fread(Win.data() + End, 1, want, File);
        End += got;
        if (got < want)
            Eof = true; // end of file or read error: both end the reading
    }
    return true;
}

bool CLineReader::NextLine()
{
    Begin = Next;
    if (!Fill(1))
        return false;

    // The text: up to a line break, a NUL or kLineMax bytes. Offsets from
    // Begin stay valid when Fill moves the bytes.
    std::size_t off = 0;
    for (;;) {
        const char* p = Win.data() + Begin;
        std::size_t avail = std::min(End - Begin, kLineMax);
        while (off < avail && p[off] != '\r' && p[off] != '\n' && p[off] != '\0')
            ++off;
        if (off < avail || off >= kLineMax || !Fill(off + 1))
            break;
    }
    BreakEnd = false;
    LineLength = off;
    if (off >= kLineMax) {
        // Cut before the last "<", unless that would leave nothing.
        const char* p = Win.data() + Begin;
        for (std::size_t i = off - 1; i > 0; --i) {
            if (p[i] == '<') {
                LineLength = i;
                break;
            }
        }
        SetLine();
        Next = Begin + LineLength;
        return true;
    }
    SetLine();
    if (off < End - Begin && Win[Begin + off] == '\0') {
        // The rest of the line is passed over; its bytes are dropped as
        // they go, so a long run of NULs costs no memory.
        for (;;) {
            const char* p = Win.data() + Begin;
            std::size_t avail = End - Begin;
            while (off < avail && !IsBreak(p[off]))
                ++off;
            if (off < avail)
                break;
            Begin += off;
            off = 0;
            if (!Fill(1))
                break;
        }
        if (off < End - Begin)
            SkipBreak(off);
        Next = Begin + off;
        return true;
    }
    if (off < End - Begin) {
        SkipBreak(off);
        BreakEnd = true;
    }
    Next = Begin + off;
    return true;
}

// The line's text, NUL-terminated, from the first LineLength raw bytes.
void CLineReader::SetLine()
{
    Line.assign(Win.data() + Begin, Win.data() + Begin + LineLength);
    Line.push_back('\0');
}

// Moves off over the line break there; CR LF counts as one.
void CLineReader::SkipBreak(std::size_t& off)
{
    bool cr = Win[Begin + off] == '\r';
    ++off;
    if (cr && Fill(off + 1) && Win[Begin + off] == '\n')
        ++off;
}

const char* CLineReader::Span(std::size_t at, std::size_t count)
{
    if (!BreakEnd || !Fill(at + count))
        return nullptr;
    return Win.data() + Begin + at;
}

void CLineReader::ResumeAt(std::size_t at)
{
    assert(Begin + at <= End && "ResumeAt goes only as far as Span has read");
    Next = Begin + at;
}
