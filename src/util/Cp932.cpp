#include "util/Cp932.h"
#include "util/TextUtil.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const char kReplacementUtf8[] = "\xef\xbf\xbd"; // U+FFFD

// Length of the UTF-8 sequence that c begins (1 for a stray byte).
size_t Utf8SequenceLength(unsigned char c)
{
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    return 1;
}

// Converts text from one code to another; what cannot be converted is
// replaced and skipped. skip gives the bytes to skip at an unconvertible
// position.
std::string Convert(const char* to, const char* from, const char* text, const char* replacement,
                    size_t (*skip)(const char* p, size_t left))
{
    std::string result;
    if (!text)
        return result;
    size_t left = std::strlen(text);
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter on this system: pass the bytes through rather than
        // lose the message.
        result.assign(text, left);
        return result;
    }
    char* in = const_cast<char*>(text);
    char buffer[1024];
    while (left > 0) {
        char* out = buffer;
        size_t room = sizeof buffer;
        size_t rc = iconv(cd, &in, &left, &out, &room);
        result.append(buffer, static_cast<size_t>(out - buffer));
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue; // the buffer was full: go on with an empty one
        // EILSEQ (cannot convert) or EINVAL (cut off at the end).
        result += replacement;
        size_t n = skip(in, left);
        in += n;
        left -= n;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state (none for these codes, but harmless).
    char* out = buffer;
    size_t room = sizeof buffer;
    iconv(cd, nullptr, nullptr, &out, &room);
    result.append(buffer, static_cast<size_t>(out - buffer));
    iconv_close(cd);
    return result;
}

size_t SkipCp932(const char* p, size_t left)
{
    // A lead byte whose trail byte did not convert goes with it, so the
    // trail byte is not read as a character of its own.
    if (left >= 2 && IsLeadByte(static_cast<unsigned char>(p[0])) && static_cast<unsigned char>(p[1]) >= 0x40)
        return 2;
    return 1;
}

size_t SkipUtf8(const char* p, size_t left)
{
    size_t n = Utf8SequenceLength(static_cast<unsigned char>(p[0]));
    // Only continuation bytes belong to the sequence.
    size_t i = 1;
    while (i < n && i < left && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Copies at most size - 1 bytes of text and a NUL, backing off to the start
// of the character that would be cut.
size_t CopyCut(char* out, size_t size, const std::string& text, bool utf8)
{
    if (size == 0)
        return 0;
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    if (n < text.size()) {
        if (utf8) {
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
                --n;
        } else {
            // Walk from the start: only then is a lead byte known as one.
            size_t i = 0;
            while (i < n) {
                size_t step = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
                if (i + step > n)
                    break;
                i += step;
            }
            n = i;
        }
    }
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return n;
}

} // namespace

std::string Cp932ToUtf8(const char* text)
{
    return Convert("UTF-8", "CP932", text, kReplacementUtf8, SkipCp932);
}

std::string Utf8ToCp932(const char* text)
{
    return Convert("CP932", "UTF-8", text, "?", SkipUtf8);
}

size_t Cp932ToUtf8(char* out, size_t size, const char* text)
{
    return CopyCut(out, size, Cp932ToUtf8(text), true);
}

size_t Utf8ToCp932(char* out, size_t size, const char* text)
{
    return CopyCut(out, size, Utf8ToCp932(text), false);
}

bool IsNonAsciiUtf8(const char* text)
{
    bool beyondAscii = false;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const size_t n = Utf8SequenceLength(*p);
        if (n == 1)
            return false;  // a stray continuation byte, or C0, C1, F5 and up
        for (size_t i = 1; i < n; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if ((p[0] == 0xE0 && p[1] < 0xA0) || (p[0] == 0xED && p[1] >= 0xA0) || (p[0] == 0xF0 && p[1] < 0x90)
            || (p[0] == 0xF4 && p[1] >= 0x90))
            return false;
        beyondAscii = true;
        p += n;
    }
    return beyondAscii;
}
