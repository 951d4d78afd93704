// SPDX-License-Identifier: GPL-3.0-or-later
// dxcc_reading CTY.DAT < CALLS: the DXCC entity and continent of each call
// (one a line) as a Country-Files-based contest logger reads it, straight
// from cty.dat and independent of ARRL.DX, to measure velkora-cli classify
// against (bench/dxcc-agreement.sh). Prints CALL<TAB>ENTITY<TAB>CONTINENT<TAB>RULE,
// RULE naming what decided: "exact", "prefix", "area", "designator", "none",
// or "ja" for a Japanese call (which the program never looks up).
//
// The reading of a call:
//  1. a call that cty.dat lists as an exact call takes that entity;
//  2. suffixes that name no place are dropped: any single character other
//     than a digit (/P, /M, /A, /B, /R, /J ...), QRP, QRPP, LH, and /MM and
//     /AM, which count for the operator's own entity; an exact call left
//     after the dropping counts as in 1;
//  3. a one-digit part replaces the last digit of the part before it:
//     RA3ABC/9 reads as RA9ABC, located as in 1 and by the longest prefix;
//     when no prefix locates the new call (VO1ABC/7), the call as it was;
//  4. of two or more parts left, the shortest is the designator (of equally
//     short ones, one that cty.dat lists as a prefix, an exact call or a
//     primary prefix, else the first), located by its longest cty.dat prefix; a designator that
//     no prefix locates leaves the longest part to locate the call.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ref/CtyDat.h"
#include "util/CallSign.h"

namespace {

struct Reading {
    const CtyDat::Target* target = nullptr;
    const char* rule = "none";
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool NamesNoPlace(const std::string& part)
{
    if (part.size() == 1)
        return !IsDigit(part[0]);
    for (const char* word : {"QRP", "QRPP", "LH", "MM", "AM"}) {
        if (part == word)
            return true;
    }
    return false;
}

Reading Locate(const CtyDat& cty, const std::string& call)
{
    if (auto it = cty.exactCalls.find(call); it != cty.exactCalls.end())
        return {&it->second, "exact"};
    return {cty.ResolvePrefix(call), "prefix"};
}

Reading Read(const CtyDat& cty, const std::string& call)
{
    if (IsJaCall(call.c_str()))
        return {nullptr, "ja"};
    if (auto it = cty.exactCalls.find(call); it != cty.exactCalls.end())
        return {&it->second, "exact"};

    std::vector<std::string> parts;
    std::stringstream split(call);
    for (std::string part; std::getline(split, part, '/');) {
        if (!part.empty() && (parts.empty() || !NamesNoPlace(part)))
            parts.push_back(part);
    }
    if (parts.empty())
        return {};
    std::string kept = parts[0];
    for (size_t i = 1; i < parts.size(); ++i)
        kept += "/" + parts[i];
    if (kept != call) {
        if (auto it = cty.exactCalls.find(kept); it != cty.exactCalls.end())
            return {&it->second, "exact"};
    }

    std::string home;
    for (size_t i = 1; i < parts.size();) {
        if (parts[i].size() != 1 || !IsDigit(parts[i][0])) {
            ++i;
            continue;
        }
        std::string& before = parts[i - 1];
        home = before;
        const size_t last = before.find_last_of("0123456789");
        if (last != std::string::npos)
            before[last] = parts[i][0];
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (parts.size() == 1) {
        Reading r = Locate(cty, parts[0]);
        if (home.empty())
            return r;
        if (!r.target)
            return Locate(cty, home);
        r.rule = "area";
        return r;
    }
    size_t shortest = 0;
    size_t longest = 0;
    auto listed = [&](const std::string& part) {
        if (cty.prefixes.count(part) || cty.exactCalls.count(part))
            return true;
        for (const CtyDat::Entity& e : cty.entities) {
            if (e.primary == part)
                return true;
        }
        return false;
    };
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].size() < parts[shortest].size() ||
            (parts[i].size() == parts[shortest].size() && !listed(parts[shortest]) && listed(parts[i])))
            shortest = i;
        if (parts[i].size() > parts[longest].size())
            longest = i;
    }
    if (const CtyDat::Target* t = cty.ResolvePrefix(parts[shortest]))
        return {t, "designator"};
    return Locate(cty, parts[longest]);
}

} // namespace

int main(int argc, char** argv)
{
    const char* usage = "usage: dxcc_reading CTY.DAT < CALLS\n";
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    CtyDat cty;
    std::string error;
    if (!in || !cty.Parse(text.str(), error)) {
        std::fprintf(stderr, "dxcc_reading: cannot read '%s' as a cty.dat: %s\n", argv[1], error.c_str());
        return 1;
    }
    for (std::string call; std::getline(std::cin, call);) {
        while (!call.empty() && (call.back() == '\r' || call.back() == ' '))
            call.pop_back();
        if (call.empty())
            continue;
        const Reading r = Read(cty, call);
        const std::string entity = r.target ? cty.Code(r.target->entity) : "";
        const std::string continent = r.target ? r.target->continent : "";
        std::printf("%s\t%s\t%s\t%s\n", call.c_str(), entity.c_str(), continent.c_str(), r.rule);
    }
    return 0;
}
