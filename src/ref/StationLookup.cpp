// SPDX-License-Identifier: GPL-3.0-or-later
#include "ref/StationLookup.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "ref/CCountry.h"
#include "util/CallSign.h"
#include "util/TextUtil.h"

namespace {

// A log's call slot holds 16 characters; anything longer is no call anyway.
constexpr int kCallMax = 32;
constexpr int kMaxParts = 8;

// Suffixes that say how a station operates, not where: every single
// character but a digit (/P, /M, /A, /B, /R, /J ...), QRP and lighthouses.
// Maritime and aeronautical mobile count for the operator's own entity.
bool NamesNoPlace(const char* part)
{
    if (part[0] != 0 && part[1] == 0)
        return !IsDigitChar(part[0]);
    for (const char* word : {"QRP", "QRPP", "LH", "MM", "AM"}) {
        if (std::strcmp(part, word) == 0)
            return true;
    }
    return false;
}

// The parts of a compound call that say where the station is, in a buffer
// of the caller's.
struct Parts {
    char text[kCallMax + 1];
    char* part[kMaxParts];
    int count = 0;
};

// Splits at "/", leaving out empty parts and, after the first, the
// suffixes that name no place.
void Split(const char* call, Parts& parts)
{
    CopyN(parts.text, call, kCallMax);
    char* p = parts.text;
    while (p) {
        char* slash = std::strchr(p, '/');
        if (slash)
            *slash = 0;
        if (*p && parts.count < kMaxParts && (parts.count == 0 || !NamesNoPlace(p)))
            parts.part[parts.count++] = p;
        p = slash ? slash + 1 : nullptr;
    }
}

// RA3ABC and 9 give RA9ABC, in place (the part keeps its length).
void ApplyAreaDigit(char* part, char digit)
{
    char call[kCallMax + 3];
    std::snprintf(call, sizeof call, "%s/%c", part, digit);
    ApplyAreaSuffix(call);
    if (char* slash = std::strchr(call, '/'))
        *slash = 0;
    assert(std::strlen(call) == std::strlen(part) && "the area digit changes no length");
    std::strcpy(part, call);
}

// The entry of a compound call that the list does not hold as a whole.
int ReadCompound(CCountry& list, const char* call)
{
    Parts parts;
    Split(call, parts);
    if (parts.count == 0)
        return 0;
    if (parts.count >= 2) {
        // What is left once the suffixes are gone may be an exact call.
        char kept[kCallMax + 1] = "";
        for (int i = 0; i < parts.count; ++i) {
            if (i > 0)
                std::strcat(kept, "/");
            std::strcat(kept, parts.part[i]);
        }
        if (std::strcmp(kept, call) != 0) {
            if (const int n = list.FindWholeCall(kept))
                return n;
        }
    }
    // A one-digit suffix is the call area: RA3ABC/9 is located as RA9ABC.
    // Where the new area is no prefix at all (VO1ABC/7), the call keeps
    // its own.
    // The digit may stand before a designator too (JA1ABC/1/KH6).
    char home[kCallMax + 1] = "";
    for (int i = 1; i < parts.count;) {
        const char* digit = parts.part[i];
        if (digit[1] != 0 || !IsDigitChar(digit[0])) {
            ++i;
            continue;
        }
        std::strcpy(home, parts.part[i - 1]);
        ApplyAreaDigit(parts.part[i - 1], digit[0]);
        for (int k = i + 1; k < parts.count; ++k)
            parts.part[k - 1] = parts.part[k];
        --parts.count;
    }
    if (parts.count == 1) {
        const int n = list.Find(parts.part[0]);
        return n || !home[0] ? n : list.Find(home);
    }
    // Otherwise the shortest part is the designator (DV5, LT, KH6, F); of
    // equally short ones, one the list knows as a whole, a prefix or a
    // primary prefix (W1AW/VP2E, W1AW/CE0Y), else the first.
    int shortest = 0;
    int longest = 0;
    for (int i = 1; i < parts.count; ++i) {
        const size_t length = std::strlen(parts.part[i]);
        const size_t best = std::strlen(parts.part[shortest]);
        if (length < best ||
            (length == best && !list.FindWholeCall(parts.part[shortest]) && list.FindWholeCall(parts.part[i])))
            shortest = i;
        if (length > std::strlen(parts.part[longest]))
            longest = i;
    }
    // Looked up as it stands in front of a call (DV5/), so that an exact
    // call equal to it (EF6) does not count.
    char designator[kCallMax + 2];
    std::snprintf(designator, sizeof designator, "%s/", parts.part[shortest]);
    if (const int n = list.Find(designator))
        return n;
    // A designator that locates nothing (G0ABC/70) leaves the call itself.
    return list.Find(parts.part[longest]);
}

} // namespace

int FindStation(CCountry& list, const char* call)
{
    if (std::strchr(call, '/')) {
        if (const int n = list.FindWholeCall(call))
            return n;
        if (const int n = ReadCompound(list, call))
            return n;
    } else if (const int n = list.Find(call)) {
        return n;
    }
    return list.Find(BaseCall(call));
}
