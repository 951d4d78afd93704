// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TextUtil.h"

#include <cassert>
#include <cstring>

namespace {

const char kOpenBrackets[] = "[{(\xa2<";
const char kCloseBrackets[] = "]})\xa3>";

// Index of c among the brackets of a kind, or -1. NUL is never a bracket.
int BracketIndex(const char* brackets, int c)
{
    if (c == 0)
        return -1;
    const char* hit = std::strchr(brackets, c);
    return hit ? static_cast<int>(hit - brackets) : -1;
}

bool IsKeywordDelimiter(int c)
{
    if (c == 0)
        return false;
    return std::strchr(" ,./;:*\t", c) || BracketIndex(kOpenBrackets, c) >= 0 || BracketIndex(kCloseBrackets, c) >= 0;
}

int AsciiUpper(int c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

// Bytes of the character at p: 2 for a lead byte with its trail, else 1.
// Only 0x40-0x7E and 0x80-0xFC follow a lead byte in CP932: a lead byte
// before anything else (a Latin-1 letter before ";") is a character of its
// own, so a separator after it still separates.
int CharBytes(const char* p)
{
    const auto trail = static_cast<unsigned char>(p[1]);
    const bool isTrail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
    return (IsLeadByte(static_cast<unsigned char>(*p)) && isTrail) ? 2 : 1;
}

// True when text begins with name, ASCII letters compared without case;
// the trail bytes of double-byte characters are compared exactly.
bool MatchesKeyword(const char* text, const char* name)
{
    while (*name) {
        if (IsLeadByte(static_cast<unsigned char>(*name)) && name[1]) {
            if (text[0] != name[0] || text[1] != name[1])
                return false;
            text += 2;
            name += 2;
            continue;
        }
        if (AsciiUpper(static_cast<unsigned char>(*text)) != AsciiUpper(static_cast<unsigned char>(*name)))
            return false;
        ++text;
        ++name;
    }
    return true;
}

} // namespace

bool IsLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

char* TrimRight(char* text)
{
    size_t n = std::strlen(text);
    while (n > 0 && IsBlankChar(text[n - 1]))
        --n;
    text[n] = 0;
    return text;
}

char* SkipBlanks(char* text)
{
    while (IsBlankChar(*text))
        ++text;
    return text;
}

const char* SkipBlanks(const char* text)
{
    return SkipBlanks(const_cast<char*>(text));
}

void CutAtLineEnd(char* text)
{
    text[std::strcspn(text, "\r\n")] = 0;
}

char* UpperCase(char* text)
{
    for (char* p = text; *p;) {
        if (CharBytes(p) == 2) {
            p += 2;
            continue;
        }
        *p = static_cast<char>(AsciiUpper(static_cast<unsigned char>(*p)));
        ++p;
    }
    return text;
}

int LastChar(const char* text)
{
    size_t n = std::strlen(text);
    return n ? static_cast<unsigned char>(text[n - 1]) : 0;
}

char* LastCharPos(char* text)
{
    size_t n = std::strlen(text);
    return n ? text + n - 1 : text;
}

const char* LastCharPos(const char* text)
{
    return LastCharPos(const_cast<char*>(text));
}

const char* CopyN(char* dst, const char* src, int n)
{
    int i = 0;
    for (; i < n && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return src + i;
}

const char* CopyBracketed(char* dst, const char* src, int close, int max)
{
    int closeIndex = BracketIndex(kCloseBrackets, close);
    // Without a partner, close is a plain delimiter and nothing nests.
    int open = closeIndex >= 0 ? static_cast<unsigned char>(kOpenBrackets[closeIndex]) : -1;
    int copied = 0;
    int depth = 0;
    const char* p = src;
    const char* end = nullptr;
    while (*p) {
        int bytes = CharBytes(p);
        if (bytes == 1) {
            int c = static_cast<unsigned char>(*p);
            if (c == static_cast<unsigned char>(close)) {
                if (depth == 0) {
                    end = p + 1;
                    break;
                }
                --depth;
            } else if (c == open) {
                ++depth;
            }
        }
        // The scan goes on past max so the result still finds the close.
        for (int i = 0; i < bytes; ++i) {
            if (copied < max)
                dst[copied++] = p[i];
        }
        p += bytes;
    }
    dst[copied] = 0;
    return end;
}

char* DuplicateText(const char* text)
{
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

bool IsAllDigits(const char* text)
{
    for (; *text; ++text) {
        if (!IsDigitChar(*text))
            return false;
    }
    return true;
}

int ParseDecimal(const char* text, int n)
{
    // Unsigned arithmetic: an over-long text wraps instead of overflowing.
    unsigned value = 0;
    for (int i = 0; text[i] && (n < 0 || i < n); ++i)
        value = value * 10u + (static_cast<unsigned char>(text[i]) & 0x0Fu);
    return static_cast<int>(value);
}

char* SplitField(char*& field, char* text, int delim)
{
    field = text;
    char* opening = nullptr;  // after the first opening quote
    char* closing = nullptr;  // the latest closing quote
    char* fieldEnd = nullptr; // the delimiter, when one ended the field
    bool quoted = false;
    char* p = text;
    while (*p) {
        if (CharBytes(p) == 2) {
            p += 2;
            continue;
        }
        int c = static_cast<unsigned char>(*p);
        if (c == '"') {
            if (!quoted) {
                if (!opening)
                    opening = p + 1;
            } else {
                closing = p;
            }
            quoted = !quoted;
        } else if (!quoted && c == static_cast<unsigned char>(delim)) {
            fieldEnd = p;
            *p++ = 0;
            break;
        }
        ++p;
    }
    if (opening == text + 1 && closing) {
        bool closesField;
        if (fieldEnd) {
            closesField = closing == fieldEnd - 1;
        } else {
            // The field ends at the end of the text; one character (a line
            // end left by the caller) may follow the closing quote.
            char* end = text + std::strlen(text);
            closesField = closing == end - 1 || closing == end - 2;
        }
        if (closesField) {
            field = opening;
            *closing = 0;
        }
    }
    return p;
}

bool ExtractKeyword(char* dst, char* text, const char* name, int max)
{
    assert(max >= 0 && "ExtractKeyword needs a destination size");
    dst[0] = 0;
    size_t nameLen = std::strlen(name);
    if (nameLen == 0)
        return false;
    bool nameIsDouble = IsLeadByte(static_cast<unsigned char>(name[0]));
    if (nameIsDouble && nameLen < 2)
        return false;

    int prev = ';';
    bool prevIsDouble = false;
    for (char* p = text; *p;) {
        bool delimited = prevIsDouble ? !nameIsDouble : IsKeywordDelimiter(prev);
        if (delimited && MatchesKeyword(p, name)) {
            char* after = p + nameLen;
            int openIndex = BracketIndex(kOpenBrackets, static_cast<unsigned char>(*after));
            if (openIndex >= 0 && after[1]) {
                const char* end =
                    CopyBracketed(dst, after + 1, static_cast<unsigned char>(kCloseBrackets[openIndex]), max);
                if (dst[0]) {
                    // The rest begins after the value's closing bracket; a
                    // value cut at max or left unclosed still goes as a whole.
                    const char* rest = end ? end : after + std::strlen(after);
                    char* to = (p > text && p[-1] == ' ') ? p - 1 : p;
                    std::memmove(to, rest, std::strlen(rest) + 1);
                    return true;
                }
            }
        }
        int bytes = CharBytes(p);
        prevIsDouble = bytes == 2;
        prev = static_cast<unsigned char>(*p);
        p += bytes;
    }
    dst[0] = 0;
    return false;
}

void AppendKeyword(char* dst, const char* name, const char* value, int open, int close, int limit)
{
    if (!*value)
        return;
    size_t have = std::strlen(dst);
    if (have + std::strlen(name) + std::strlen(value) + 2 >= static_cast<size_t>(limit))
        return;
    char* p = dst + have;
    if (have)
        *p++ = ' ';
    for (const char* s = name; *s;)
        *p++ = *s++;
    *p++ = static_cast<char>(open);
    for (const char* s = value; *s;)
        *p++ = *s++;
    *p++ = static_cast<char>(close);
    *p = 0;
}

void ExpandCommand(char* out, const char* templ, const char* arg, size_t size)
{
    assert(size > 0 && "ExpandCommand needs room for the NUL");
    size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 < size)
            out[n++] = c;
    };
    auto putText = [&](const char* s) {
        for (; s && *s; ++s)
            put(*s);
    };
    bool replaced = false;
    for (const char* p = templ; *p; ++p) {
        if (*p != '%') {
            put(*p);
            continue;
        }
        if (!p[1])
            break; // a lone "%" at the end gives nothing
        ++p;
        if (*p == '%') {
            put('%');
        } else if (*p == '1' && !replaced) {
            putText(arg);
            replaced = true;
        }
    }
    if (!replaced && arg) {
        put(' ');
        putText(arg);
    }
    out[n] = 0;
}
