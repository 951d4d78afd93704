// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CallSign.h"
#include "util/TextUtil.h"

#include <cstring>

namespace {

constexpr int kCallBuffer = 17; // 16 characters and a NUL

char HomeBuffer[kCallBuffer];
char BaseBuffer[kCallBuffer];

bool InRange(char c, char low, char high)
{
    return c >= low && c <= high;
}

// The decision of a prefix's first two characters: 1 Japan proper, 0 not,
// -1 a J, 7 or 8 prefix outside Japan proper's blocks.
int JaPrefix(const char* p)
{
    switch (p[0]) {
    case 'J':
        if (p[1] == 'D')
            return 0;
        return InRange(p[1], 'A', 'S') ? 1 : -1;
    case '7':
    case '8': return InRange(p[1], 'J', 'N') ? 1 : -1;
    default: return 0;
    }
}

// Copies the first 16 characters of call and cuts them at the first "/".
const char* FirstPart(const char* call)
{
    CopyN(HomeBuffer, call, kCallBuffer - 1);
    if (char* slash = std::strchr(HomeBuffer, '/'))
        *slash = 0;
    return HomeBuffer;
}

} // namespace

bool IsJaCall(const char* call)
{
    // 8J1R plus one letter are the Antarctic stations.
    if (std::strlen(call) == 5 && std::strncmp(call, "8J1R", 4) == 0)
        return false;
    if (std::strstr(call, "/JD1"))
        return false;
    if (std::strchr(call, '/')) {
        char parts[kCallBuffer];
        CopyN(parts, call, kCallBuffer - 1);
        char* p = parts;
        while (*p) {
            char* part;
            p = SplitField(part, p, '/');
            // Only a prefix-like part (ending in a digit) says where the
            // station is: JA3, 7K1, W6, KH6.
            if (std::strlen(part) < 2 || !IsDigitChar(LastChar(part)))
                continue;
            int decision = JaPrefix(part);
            if (decision >= 0)
                return decision == 1;
        }
    }
    return JaPrefix(call) == 1;
}

bool IsCallLike(const char* part)
{
    size_t length = std::strlen(part);
    if (length > 16 || length < 3)
        return false;
    if (IsDigitChar(part[0]) && (length <= 3 || IsDigitChar(part[1])))
        return false;
    if (IsDigitChar(part[length - 1]) && length <= 4)
        return false;
    for (size_t i = 0; i + 1 < length; ++i) {
        if (IsDigitChar(part[i]))
            return true;
    }
    return false;
}

const char* PortableDigit(const char* call)
{
    size_t length = std::strlen(call);
    if (length >= 2 && call[length - 2] == '/' && IsDigitChar(call[length - 1]))
        return call + length - 1;
    return nullptr;
}

char* PortableDigit(char* call)
{
    return const_cast<char*>(PortableDigit(static_cast<const char*>(call)));
}

void ApplyAreaSuffix(char* call)
{
    char* digit = PortableDigit(call);
    if (!digit)
        return;
    char* slash = digit - 1;
    // From the character before the "/" down to the second one; a call that
    // is only "/" and a digit has none to look at.
    for (char* p = slash; p > call + 1;) {
        --p;
        if (IsDigitChar(*p)) {
            *p = *digit;
            *slash = 0;
            return;
        }
    }
}

const char* HomeCall(const char* call)
{
    const char* slash1 = std::strchr(call, '/');
    if (!slash1)
        return call;
    size_t a = static_cast<size_t>(slash1 - call);
    const char* b = slash1 + 1;
    const char* slash2 = std::strchr(b, '/');
    if (!slash2) {
        if (std::strlen(b) > a && IsCallLike(b))
            return b;
        return FirstPart(call);
    }
    size_t bLength = static_cast<size_t>(slash2 - b);
    const char* c = slash2 + 1;
    size_t cLength = std::strlen(c);
    if (cLength >= bLength + 2 && IsCallLike(c))
        return cLength > a ? c : FirstPart(call);
    // B is judged whole; a B too long for the buffer is no call anyway.
    if (bLength + 1 >= a && bLength < kCallBuffer) {
        std::memcpy(HomeBuffer, b, bLength);
        HomeBuffer[bLength] = 0;
        if (IsCallLike(HomeBuffer))
            return HomeBuffer;
    }
    return FirstPart(call);
}

const char* BaseCall(const char* call)
{
    CopyN(BaseBuffer, call, kCallBuffer - 1);
    ApplyAreaSuffix(BaseBuffer);
    char* first = nullptr;
    char* p = BaseBuffer;
    do {
        char* part;
        p = SplitField(part, p, '/');
        if (!first)
            first = part;
        // A prefix such as W6, KH6, 3D2, or a call beginning with a digit.
        size_t length = std::strlen(part);
        if (length >= 2 && (IsDigitChar(part[0]) || IsDigitChar(part[length - 1])))
            return part;
    } while (*p);
    if (std::strlen(first) >= 2 && first[0] != 'Q' && std::strcmp(first, "MM") != 0)
        return first;
    return HomeCall(call);
}
