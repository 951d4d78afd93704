// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Cp932.h"
#include "util/TextUtil.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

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

#ifdef _WIN32

constexpr UINT kCodePage932 = 932;

// One character of `text` (`length` bytes) through UTF-16 into `to`; false
// when it is not a character of `from` or has no form in `to`.
bool ConvertOne(UINT from, UINT to, const char* text, int length, std::string& out)
{
    wchar_t wide[4];
    const int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text, length, wide, 4);
    if (units <= 0)
        return false;
    char bytes[16];
    BOOL usedDefault = FALSE;
    // The default-character test does not exist for UTF-8.
    BOOL* defaultTest = to == CP_UTF8 ? nullptr : &usedDefault;
    const DWORD flags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int written = WideCharToMultiByte(to, flags, wide, units, bytes, sizeof bytes, nullptr, defaultTest);
    if (written <= 0 || usedDefault)
        return false;
    out.append(bytes, static_cast<size_t>(written));
    return true;
}

// Character by character, so that one that cannot be converted is replaced
// and the rest still converts. `step` gives the bytes of the character at
// a position, `skip` those to pass over when it does not convert.
std::string Convert(UINT from, UINT to, const char* text, const char* replacement,
                    size_t (*step)(const char* p, size_t left), size_t (*skip)(const char* p, size_t left))
{
    std::string result;
    if (!text)
        return result;
    size_t left = std::strlen(text);
    const char* in = text;
    while (left > 0) {
        const size_t n = step(in, left);
        if (static_cast<unsigned char>(in[0]) < 0x80) {
            result += in[0]; // ASCII is the same in both codes
        } else if (!ConvertOne(from, to, in, static_cast<int>(n), result)) {
            result += replacement;
            const size_t passed = skip(in, left);
            in += passed;
            left -= passed;
            continue;
        }
        in += n;
        left -= n;
    }
    return result;
}

size_t StepCp932(const char* p, size_t left)
{
    return left >= 2 && IsLeadByte(static_cast<unsigned char>(p[0])) ? 2 : 1;
}

size_t StepUtf8(const char* p, size_t left)
{
    const size_t n = Utf8SequenceLength(static_cast<unsigned char>(p[0]));
    return n < left ? n : left;
}

#else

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

#endif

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
#ifdef _WIN32
    return Convert(kCodePage932, CP_UTF8, text, kReplacementUtf8, StepCp932, SkipCp932);
#else
    return Convert("UTF-8", "CP932", text, kReplacementUtf8, SkipCp932);
#endif
}

std::string Utf8ToCp932(const char* text)
{
#ifdef _WIN32
    return Convert(CP_UTF8, kCodePage932, text, "?", StepUtf8, SkipUtf8);
#else
    return Convert("CP932", "UTF-8", text, "?", SkipUtf8);
#endif
}

size_t Cp932ToUtf8(char* out, size_t size, const char* text)
{
    return CopyCut(out, size, Cp932ToUtf8(text), true);
}

size_t Utf8ToCp932(char* out, size_t size, const char* text)
{
    return CopyCut(out, size, Utf8ToCp932(text), false);
}
