// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Cp932.h"
#include "util/TextUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include "util/internal/Cp932Table.h"

#include <algorithm>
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

#elif defined(__EMSCRIPTEN__)

// The WebAssembly C library has no CP932 converter: glibc's pairs, built in.
bool Find(const Cp932Pair* begin, const Cp932Pair* end, unsigned key, unsigned& value)
{
    const Cp932Pair* hit =
        std::lower_bound(begin, end, key, [](const Cp932Pair& pair, unsigned k) { return pair.from < k; });
    if (hit == end || hit->from != key)
        return false;
    value = hit->to;
    return true;
}

void AppendUtf8(std::string& out, unsigned point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The code point of the well-formed UTF-8 sequence at p (n bytes); false
// for a broken or overlong one.
bool DecodeUtf8(const unsigned char* p, size_t n, unsigned& point)
{
    if (n == 1)
        return false;
    point = p[0] & (0xFF >> (n + 1));
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return false;
        point = (point << 6) | (p[i] & 0x3F);
    }
    static const unsigned kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    return point >= kLeast[n] && (point < 0xD800 || point > 0xDFFF) && point <= 0x10FFFF;
}

std::string ToUtf8(const char* text)
{
    std::string result;
    if (!text)
        return result;
    size_t left = std::strlen(text);
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    while (left > 0) {
        unsigned point = 0;
        if (in[0] < 0x80) {
            result += static_cast<char>(in[0]);
            ++in;
            --left;
            continue;
        }
        const size_t n = left >= 2 && IsLeadByte(in[0]) ? 2 : 1;
        const unsigned code = n == 2 ? (in[0] << 8) | in[1] : in[0];
        if (Find(std::begin(kCp932ToUnicode), std::end(kCp932ToUnicode), code, point)) {
            AppendUtf8(result, point);
            in += n;
            left -= n;
            continue;
        }
        result += kReplacementUtf8;
        const size_t passed = SkipCp932(reinterpret_cast<const char*>(in), left);
        in += passed;
        left -= passed;
    }
    return result;
}

std::string ToCp932(const char* text)
{
    std::string result;
    if (!text)
        return result;
    size_t left = std::strlen(text);
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    while (left > 0) {
        if (in[0] < 0x80) {
            result += static_cast<char>(in[0]);
            ++in;
            --left;
            continue;
        }
        const size_t n = Utf8SequenceLength(in[0]);
        unsigned point = 0;
        unsigned code = 0;
        if (n <= left && DecodeUtf8(in, n, point) &&
            Find(std::begin(kUnicodeToCp932), std::end(kUnicodeToCp932), point, code)) {
            if (code > 0xFF)
                result += static_cast<char>(code >> 8);
            result += static_cast<char>(code & 0xFF);
            in += n;
            left -= n;
            continue;
        }
        result += '?';
        const size_t passed = SkipUtf8(reinterpret_cast<const char*>(in), left);
        in += passed;
        left -= passed;
    }
    return result;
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
#elif defined(__EMSCRIPTEN__)
    return ToUtf8(text);
#else
    return Convert("UTF-8", "CP932", text, kReplacementUtf8, SkipCp932);
#endif
}

std::string Utf8ToCp932(const char* text)
{
#ifdef _WIN32
    return Convert(CP_UTF8, kCodePage932, text, "?", StepUtf8, SkipUtf8);
#elif defined(__EMSCRIPTEN__)
    return ToCp932(text);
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

std::string UnstorableCharacters(const std::string& utf8)
{
    std::string bad;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, utf8.size() - i);
        const std::string character = utf8.substr(i, length);
        i += length;
        if (character == "?" || Utf8ToCp932(character.c_str()) != "?")
            continue;
        unsigned code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(character[k]) & 0x3Fu);
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", code);
        if (bad.find(name) != std::string::npos)
            continue;
        if (!bad.empty())
            bad += ", ";
        bad += length >= 3 ? character + " (" + name + ")" : std::string(name);
    }
    return bad;
}
