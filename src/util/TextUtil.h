// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// In-place helpers for NUL-terminated single-byte and CP932 (Shift-JIS)
// texts. "Double-byte aware" helpers treat a lead byte and its trail byte as
// one character: a trail byte is never upper-cased, nor a quote, delimiter
// or bracket. Positions returned point into the text given.

// A Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFC).
bool IsLeadByte(unsigned char c);
// "0" to "9" only.
inline bool IsDigitChar(int c)
{
    return c >= '0' && c <= '9';
}
// Space or TAB.
inline bool IsBlankChar(int c)
{
    return c == ' ' || c == '\t';
}
// A byte that no text file holds, which marks a file as binary: NUL and the
// control characters other than TAB, the line breaks (LF, VT, FF, CR) and
// the end-of-file mark 0x1A of DOS-era editors.
inline bool IsBinaryByte(unsigned char c)
{
    return c < 0x20 && c != '\t' && (c < '\n' || c > '\r') && c != 0x1A;
}

// Removes trailing blanks; returns text.
char* TrimRight(char* text);
// First character that is not a blank.
char* SkipBlanks(char* text);
const char* SkipBlanks(const char* text);
// Ends the text at its first CR or LF.
void CutAtLineEnd(char* text);
// Upper-cases ASCII letters; double-byte aware; returns text.
char* UpperCase(char* text);
// The last byte of the text, 0 for the empty text.
int LastChar(const char* text);
// Position of the last byte; the text itself when it is empty.
char* LastCharPos(char* text);
const char* LastCharPos(const char* text);

// Copies at most n bytes of src and a NUL (dst needs n + 1 bytes); returns
// the position in src after the bytes copied.
const char* CopyN(char* dst, const char* src, int n);
// Copies src up to an unmatched close (brackets of the same kind nest;
// a close that is no bracket is a plain delimiter), at most max bytes and a
// NUL; double-byte aware. Returns the position after the ending close, or
// nullptr when the text ended first.
const char* CopyBracketed(char* dst, const char* src, int close, int max);
// A heap copy (new[]) owned by the caller, who frees it with delete[].
char* DuplicateText(const char* text);
// True when every byte is a digit; true for the empty text.
bool IsAllDigits(const char* text);
// value * 10 + (byte & 0x0F) over at most n bytes (n < 0: all), stopping at
// the NUL. No sign, no check: only digit texts give their true number.
int ParseDecimal(const char* text, int n = -1);

// Splits off the first field of text at delim, honouring double quotes
// (double-byte aware). The delimiter becomes a NUL; field receives the
// field's position (without its quotes when the field is quoted as a
// whole). Returns where the next field begins (the end of the text when
// there is none); pass it back in to walk a text field by field.
char* SplitField(char*& field, char* text, int delim);

// Takes the first "name(value)" (any bracket pair, name compared without
// ASCII case, at the start of the text or after a keyword delimiter) with a
// non-empty value out of text, along with one space before it. dst receives
// the value (at most max bytes and a NUL). False, with text unchanged, when
// there is no match.
bool ExtractKeyword(char* dst, char* text, const char* name, int max);
// Appends " name<open>value<close>" to dst (no space when dst is empty).
// Nothing happens when value is empty or when
// len(dst) + len(name) + len(value) + 2 >= limit.
void AppendKeyword(char* dst, const char* name, const char* value, int open, int close, int limit);
// Copies templ to out: "%%" gives "%", the first "%1" gives arg, any other
// "%" and the character after it (or a "%" at the end) give nothing. When no
// "%1" was replaced and arg is not nullptr, a space and arg are appended.
// Writes at most size - 1 bytes and a NUL (size > 0).
void ExpandCommand(char* out, const char* templ, const char* arg, size_t size);
