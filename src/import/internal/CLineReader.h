// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

// Reads a file line by line. A line ends at CR LF, LF or a lone CR; a NUL
// byte ends its text early (the rest of that line is passed over without
// being held). Lines are read whole up to kLineMax bytes, which no log
// written as one line reaches in practice; a longer line (a file that is no
// log, most likely) is cut before its last "<" within that length, so that
// memory stays bounded and an ADIF field tag is not split, and the rest
// is read as the next line. The raw bytes of a line that ends at a line
// break and of what follows it stay reachable (Span) so that data which run
// across line ends can be taken whole.
class CLineReader {
public:
    static constexpr std::size_t kLineMax = std::size_t(1) << 20;

    // Starts reading file (not owned) at its current position.
    void Attach(std::FILE* file);
    // Forgets the file and frees the buffers.
    void Reset();

    // Moves to the next line. False at the end of the file or on a read
    // error, which ends the reading the same way.
    bool NextLine();
    // The current line's text, NUL-terminated, changeable in place.
    char* Text() { return Line.data(); }
    std::size_t Length() const { return LineLength; }
    // True when the line ended at a line break (not at a NUL, not at the
    // end of the file, not cut for its length).
    bool EndsAtBreak() const { return BreakEnd; }

    // count raw bytes of the file from byte `at` of the current line, line
    // breaks included; nullptr when the file ends first or the line did not
    // end at a line break. Valid until the next call of any member.
    const char* Span(std::size_t at, std::size_t count);
    // Makes the next line start `at` raw bytes into the current line (after
    // data that ran across line ends; Span must have reached that far).
    void ResumeAt(std::size_t at);

private:
    bool Fill(std::size_t need);
    void SetLine();
    void SkipBreak(std::size_t& off);

    std::FILE* File = nullptr;
    bool Eof = false;
    std::vector<char> Win;  // bytes read from the file
    std::size_t Begin = 0;  // start of the current line in Win
    std::size_t Next = 0;   // where the next line starts in Win
    std::size_t End = 0;    // bytes of Win that hold data
    std::vector<char> Line; // the current line's text and a NUL
    std::size_t LineLength = 0;
    bool BreakEnd = false;
};
