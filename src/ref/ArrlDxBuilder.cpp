// SPDX-License-Identifier: GPL-3.0-or-later
#include "ref/ArrlDxBuilder.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "ref/CCountry.h"
#include "ref/StationLookup.h"

namespace {

using Target = CtyDat::Target;

// A line of ARRL.DX before packing: one entity and continent.
struct Group {
    int entity;
    std::string continent;
    bool operator<(const Group& o) const { return std::tie(entity, continent) < std::tie(o.entity, o.continent); }
};

bool SameOutcome(const CtyDat& cty, const Target* a, const Target* b)
{
    if (!a || !b)
        return a == b;
    return cty.Code(a->entity) == cty.Code(b->entity) && a->continent == b->continent;
}

// Runs of three or more prefixes that differ only in their last character,
// by consecutive codes (3H2A, 3H2B, ... 3H2P), become one range 3H2A-3H2P,
// which stands for exactly those prefixes. The order of patterns inside one
// line does not matter: any of them gives the line.
void Compress(std::vector<std::string>& plain)
{
    std::sort(plain.begin(), plain.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    std::vector<std::string> result;
    auto follows = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && a.size() >= 2 && a.compare(0, a.size() - 1, b, 0, b.size() - 1) == 0 &&
               b.back() == a.back() + 1;
    };
    for (size_t i = 0; i < plain.size();) {
        size_t j = i + 1;
        while (j < plain.size() && j - i < 26 && follows(plain[j - 1], plain[j]))
            ++j;
        if (j - i >= 3) {
            result.push_back(plain[i] + "-" + plain[j - 1]);
        } else {
            for (size_t k = i; k < j; ++k)
                result.push_back(plain[k]);
        }
        i = j;
    }
    plain = std::move(result);
}

class Packer {
public:
    Packer(const CtyDat& cty, std::string& out, ArrlDxStats& stats)
        : cty_(cty)
        , out_(out)
        , stats_(stats)
    {}

    // Lines needed for the patterns of one group.
    int Count(const Group& g, const std::vector<std::string>& patterns) const
    {
        int lines = 0;
        size_t room = 0;
        for (const std::string& p : patterns) {
            if (lines == 0 || p.size() + 1 > room) {
                ++lines;
                room = Room(g) - p.size();
            } else {
                room -= p.size() + 1;
            }
        }
        return lines;
    }

    int Write(const Group& g, const std::vector<std::string>& patterns)
    {
        int lines = 0;
        std::string list;
        auto flush = [&] {
            if (list.empty())
                return;
            const Entity& e = cty_.entities[g.entity];
            const std::string line =
                cty_.Code(g.entity) + ";" + list + ";" + e.name + ";" + g.continent + ";" + std::to_string(e.cq);
            stats_.longestLine = std::max(stats_.longestLine, static_cast<int>(line.size()));
            out_ += line + "\n";
            ++lines;
            list.clear();
        };
        for (const std::string& p : patterns) {
            if (!list.empty() && list.size() + 1 + p.size() > Room(g))
                flush();
            if (!list.empty())
                list += ",";
            list += p;
        }
        flush();
        stats_.lines += lines;
        return lines;
    }

    // Characters a line of the group has for its prefix list.
    size_t Room(const Group& g) const
    {
        const Entity& e = cty_.entities[g.entity];
        const size_t fixed =
            cty_.Code(g.entity).size() + e.name.size() + g.continent.size() + std::to_string(e.cq).size() + 4;
        return kArrlDxLineLimit - fixed;
    }

private:
    using Entity = CtyDat::Entity;

    const CtyDat& cty_;
    std::string& out_;
    ArrlDxStats& stats_;
};

// Patterns of one block of lines: by depth (shallow first), then entity.
using Blocks = std::map<int, std::map<Group, std::vector<std::string>>>;
// The block of each pattern (its depth and group).
using BlockOf = std::map<std::string, std::pair<int, Group>>;
// An exact call that the list without exact calls would place elsewhere.
using NeededCall = std::pair<std::string, const Target*>;

constexpr int kExactBlock = -1; // written before depth 0

std::string Header()
{
    return "! ARRL.DX: DXCC entities for VELKORA, built by velkora-cli dxcc-build from the\n"
           "! Country Files cty.dat (AD1C, www.country-files.com, MIT licence).\n"
           "! entity;prefixes;name;continent;CQ zone\n";
}

// Where a list sends each call, read back through CCountry itself.
bool Loads(const std::string& text, CCountry& list)
{
    std::FILE* file = std::tmpfile();
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    std::rewind(file);
    if (written)
        list.LoadFrom(file);
    std::fclose(file);
    return written;
}

// The prefixes of cty.dat, longest first.
std::vector<std::string> LongestFirst(const CtyDat& cty)
{
    std::vector<std::string> byLength;
    for (const auto& [prefix, target] : cty.prefixes)
        byLength.push_back(prefix);
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return byLength;
}

// Prefix order: depth(p) is the number of changes of outcome along the
// longest chain of longer prefixes that extend p. Writing shallow prefixes
// first puts every prefix before the shorter prefixes of other entities
// that it extends, so the first match is the longest.
std::map<std::string, int> OutcomeDepths(const CtyDat& cty, const std::vector<std::string>& longestFirst)
{
    std::map<std::string, int> depth;
    for (const std::string& prefix : longestFirst)
        depth[prefix] = 0;
    for (const std::string& q : longestFirst) {
        const Target& tq = cty.prefixes.at(q);
        for (size_t n = 1; n < q.size(); ++n) {
            auto it = cty.prefixes.find(q.substr(0, n));
            if (it == cty.prefixes.end())
                continue;
            const bool change = !SameOutcome(cty, &it->second, &tq);
            depth[it->first] = std::max(depth[it->first], depth[q] + (change ? 1 : 0));
        }
    }
    return depth;
}

// The depth is the earliest block a prefix may take; it may also take any
// later one that still comes before the shorter prefixes of other entities
// that it extends. Shorter prefixes first, each joins a block its entity
// already has where it can, so entities spread over fewer lines. (A longer
// prefix always still finds room: its depth lies below every block its
// shorter prefixes took.)
void JoinEntityBlocks(const CtyDat& cty, const std::vector<std::string>& longestFirst,
                      std::map<std::string, int>& depth)
{
    std::map<Group, std::set<int>> used;
    for (auto it = longestFirst.rbegin(); it != longestFirst.rend(); ++it) {
        const std::string& p = *it;
        const Target& tp = cty.prefixes.at(p);
        int cap = std::numeric_limits<int>::max();
        for (size_t n = 1; n < p.size(); ++n) {
            auto r = cty.prefixes.find(p.substr(0, n));
            if (r != cty.prefixes.end() && !SameOutcome(cty, &r->second, &tp))
                cap = std::min(cap, depth[r->first] - 1);
        }
        assert(cap >= depth[p] && "a prefix always fits below the shorter ones it extends");
        std::set<int>& levels = used[Group{tp.entity, tp.continent}];
        auto fit = levels.upper_bound(cap);
        if (fit != levels.begin() && *std::prev(fit) >= depth[p])
            depth[p] = *std::prev(fit);
        levels.insert(depth[p]);
    }
}

// The prefixes in their blocks. Compound calls (KH6/JA1ABC, KG5EVS/DV5,
// RA3ABC/9) need no patterns of their own: the station lookup takes them
// apart and looks up the part that locates the station like any call.
Blocks PrefixBlocks(const CtyDat& cty, const std::map<std::string, int>& depth, ArrlDxStats& stats)
{
    Blocks blocks;
    for (const auto& [prefix, target] : cty.prefixes) {
        blocks[depth.at(prefix)][Group{target.entity, target.continent}].push_back(prefix);
        stats.prefixes++;
    }
    // A primary prefix that is no prefix of the list (CE0Y, R1FJ) is known
    // as a whole, beside its longest prefix, so that the lookup takes it
    // for the designator of W1AW/CE0Y; as a prefix it places calls as that
    // longest prefix does anyway.
    for (const CtyDat::Entity& e : cty.entities) {
        std::string primary = e.primary;
        for (char& c : primary)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (primary.empty() || primary.find_first_of("*/") != std::string::npos || cty.prefixes.count(primary))
            continue;
        for (size_t n = primary.size() - 1; n > 0; --n) {
            auto it = cty.prefixes.find(primary.substr(0, n));
            if (it == cty.prefixes.end())
                continue;
            std::vector<std::string>& list =
                blocks[depth.at(it->first)][Group{it->second.entity, it->second.continent}];
            if (std::find(list.begin(), list.end(), primary + "\\") == list.end())
                list.push_back(primary + "\\");
            break;
        }
    }
    return blocks;
}

BlockOf BlockOfPatterns(const Blocks& blocks)
{
    BlockOf blockOf;
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, list] : groups)
            for (const std::string& p : list)
                blockOf.emplace(p, std::make_pair(d, g));
    return blockOf;
}

// Exact calls that the list without them, through the station lookup,
// places elsewhere (R8FF/8 needs none: its area digit places it). When they
// cannot all be written, calls without "/" go first (a station's home call
// is worked more often than one portable operation), then the shorter ones.
bool NeededExactCalls(const CtyDat& cty, const Blocks& blocks, ArrlDxStats& stats, std::vector<NeededCall>& needed,
                      std::string& error)
{
    std::string withoutExact = Header();
    ArrlDxStats scratch;
    Packer draft(cty, withoutExact, scratch);
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, list] : groups)
            draft.Write(g, list);
    CCountry draftList;
    if (!Loads(withoutExact, draftList)) {
        error = "no temporary file to check the list with";
        return false;
    }
    stats.exactTotal = static_cast<int>(cty.exactCalls.size());
    for (const auto& [call, target] : cty.exactCalls) {
        const int n = FindStation(draftList, call.c_str());
        const std::string code = draftList.GetEntity(n);
        const std::string continent = draftList.GetContinent(n);
        if (!n || code != cty.Code(target.entity) || continent != target.continent)
            needed.emplace_back(call, &target);
    }
    stats.exactNeeded = static_cast<int>(needed.size());
    std::stable_sort(needed.begin(), needed.end(), [](const auto& a, const auto& b) {
        const bool sa = a.first.find('/') != std::string::npos;
        const bool sb = b.first.find('/') != std::string::npos;
        if (sa != sb)
            return !sa;
        return a.first.size() < b.first.size();
    });
    return true;
}

// Places the needed calls in their order, into any line of the entity that
// comes before a prefix equal to the call, or into the block in front of
// everything. A call that fits into a line already written costs nothing;
// new lines are taken while the limit allows. The lines of all blocks.
int PlaceExactCalls(const CtyDat& cty, Blocks& blocks, const BlockOf& blockOf, const std::vector<NeededCall>& needed,
                    ArrlDxStats& stats)
{
    std::string unused;
    ArrlDxStats scratch;
    const Packer counter(cty, unused, scratch);
    struct Fill {
        int lines = 0;
        size_t room = 0;
    };
    std::map<std::pair<int, Group>, Fill> fill;
    std::map<Group, std::vector<int>> depthsOf;
    int total = 0;
    auto place = [&](Fill& f, const Group& g, const std::string& p, bool dryRun) {
        const bool newLine = f.lines == 0 || p.size() + 1 > f.room;
        if (dryRun)
            return newLine;
        if (newLine) {
            ++f.lines;
            ++total;
            f.room = counter.Room(g) - p.size();
        } else {
            f.room -= p.size() + 1;
        }
        return newLine;
    };
    for (const auto& [d, groups] : blocks) {
        for (const auto& [g, list] : groups) {
            Fill& f = fill[{d, g}];
            for (const std::string& p : list)
                place(f, g, p, false);
            depthsOf[g].push_back(d);
        }
    }
    auto firstWholeMatch = [&](const std::string& call) {
        std::pair<int, Group> first{std::numeric_limits<int>::max(), Group{0, ""}};
        for (const std::string& p : {call, call + "\\"}) {
            auto it = blockOf.find(p);
            if (it != blockOf.end() && it->second < first)
                first = it->second;
        }
        return first;
    };

    for (const auto& [call, target] : needed) {
        const Group g{target->entity, target->continent};
        const std::string pattern = call + "\\";
        const std::pair<int, Group> limit = firstWholeMatch(call);
        std::vector<int> depths;
        for (int d : depthsOf[g]) {
            if (std::make_pair(d, g) < limit)
                depths.push_back(d);
        }
        depths.push_back(kExactBlock);
        int chosen = 0;
        bool found = false;
        for (int d : depths) {
            if (!place(fill[{d, g}], g, pattern, true)) {
                chosen = d;
                found = true;
                break;
            }
        }
        if (!found && total < CCountry::kMaxEntries) {
            chosen = kExactBlock;
            found = true;
        }
        if (!found)
            continue;
        place(fill[{chosen, g}], g, pattern, false);
        blocks[chosen][g].push_back(pattern);
        ++stats.exactWritten;
    }
    return total;
}

} // namespace

bool BuildArrlDx(const CtyDat& cty, std::string& out, ArrlDxStats& stats, std::string& error)
{
    stats = ArrlDxStats{};
    out.clear();

    const std::vector<std::string> longestFirst = LongestFirst(cty);
    std::map<std::string, int> depth = OutcomeDepths(cty, longestFirst);
    JoinEntityBlocks(cty, longestFirst, depth);
    Blocks blocks = PrefixBlocks(cty, depth, stats);
    // The block of each pattern, before runs become ranges: an exact call
    // must stand in a block before a pattern that equals it.
    const BlockOf blockOf = BlockOfPatterns(blocks);
    for (auto& [d, groups] : blocks)
        for (auto& [g, list] : groups)
            Compress(list);

    std::string unused;
    ArrlDxStats scratch;
    const Packer counter(cty, unused, scratch);
    int fixedLines = 0;
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, list] : groups)
            fixedLines += counter.Count(g, list);
    if (fixedLines > CCountry::kMaxEntries) {
        error = "the prefixes alone need " + std::to_string(fixedLines) + " entries";
        return false;
    }

    std::vector<NeededCall> needed;
    if (!NeededExactCalls(cty, blocks, stats, needed, error))
        return false;
    [[maybe_unused]] const int total = PlaceExactCalls(cty, blocks, blockOf, needed, stats);

    out = Header();
    Packer writer(cty, out, stats);
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, patterns] : groups)
            (d == kExactBlock ? stats.exactLines : stats.prefixLines) += writer.Write(g, patterns);
    assert(stats.lines == total && "the written lines are the ones counted");
    return true;
}
