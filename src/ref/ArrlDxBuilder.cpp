#include "ref/ArrlDxBuilder.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <limits>
#include <cstdio>
#include <cctype>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "ref/CCountry.h"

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


// Designators that stand at the end of a compound call (JA1ABC/KH6,
// VE3ABC/W4, W1AW/VP2E, DL1ABC/JW) and that the Country Files locate:
// prefixes of two or three characters with a digit, primary prefixes of two
// or more characters, and the call areas of one-letter prefixes and of
// two-letter primary prefixes. A one-letter designator is left out: /P,
// /M, /A are no places.
std::map<std::string, Target> Designators(const CtyDat& cty, const std::set<std::string>& primaries)
{
    std::map<std::string, Target> result;
    auto add = [&](const std::string& d) {
        if (d.size() < 2 || d.find('/') != std::string::npos || d[0] == '*')
            return;
        if (const Target* t = cty.ResolvePrefix(d))
            result.emplace(d, *t);
    };
    for (const std::string& p : primaries)
        add(p);
    for (const auto& [prefix, target] : cty.prefixes) {
        if (prefix.size() <= 3 && prefix.find_first_of("0123456789") != std::string::npos)
            add(prefix);
        // W6, VE3, VK2: a one-letter prefix, or an entity's two-letter
        // primary prefix, and the call area.
        const bool letters = std::all_of(prefix.begin(), prefix.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
        if (letters && (prefix.size() == 1 || (prefix.size() == 2 && primaries.count(prefix)))) {
            for (char d = '0'; d <= '9'; ++d)
                add(prefix + d);
        }
    }
    return result;
}

// Runs of three or more prefixes that differ only in their last character,
// by consecutive codes (3H2A, 3H2B, ... 3H2P), become one range 3H2A-3H2P,
// which stands for exactly those prefixes. The order of patterns inside one
// line does not matter: any of them gives the line.
//
// Front designators "P/*", "P?/*", "P??/*" are packed the same way: a range
// keeps the characters of its start after the place that varies, so
// 3G0/*-3G9 stands for 3G0/* to 3G9/*.
void Compress(std::vector<std::string>& patterns)
{
    // Plain part and tail: "3G0" and "/*"; plain patterns have no tail.
    std::map<std::string, std::vector<std::string>> byTail;
    std::vector<std::string> result;
    for (std::string& p : patterns) {
        const size_t wild = p.find_first_of("/*?\\");
        const std::string tail = wild == std::string::npos ? std::string() : p.substr(wild);
        if (wild == 0 || !(tail.empty() || tail == "/*" || tail == "?/*" || tail == "?\?/*"))
            result.push_back(std::move(p));
        else
            byTail[tail].push_back(p.substr(0, wild));
    }
    for (auto& [tail, plain] : byTail) {
        std::sort(plain.begin(), plain.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (size_t i = 0; i < plain.size();) {
            size_t j = i + 1;
            auto follows = [&](const std::string& a, const std::string& b) {
                return a.size() == b.size() && a.size() >= 2 && a.compare(0, a.size() - 1, b, 0, b.size() - 1) == 0 &&
                       b.back() == a.back() + 1;
            };
            while (j < plain.size() && j - i < 26 && follows(plain[j - 1], plain[j]))
                ++j;
            if (j - i >= 3) {
                result.push_back(plain[i] + tail + "-" + plain[j - 1]);
            } else {
                for (size_t k = i; k < j; ++k)
                    result.push_back(plain[k] + tail);
            }
            i = j;
        }
    }
    patterns = std::move(result);
}

class Packer {
public:
    Packer(const CtyDat& cty, std::string& out, ArrlDxStats& stats) : cty_(cty), out_(out), stats_(stats) {}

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
            const std::string line = cty_.Code(g.entity) + ";" + list + ";" + e.name + ";" + g.continent + ";" + std::to_string(e.cq);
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
        const size_t fixed = cty_.Code(g.entity).size() + e.name.size() + g.continent.size() + std::to_string(e.cq).size() + 4;
        return kArrlDxLineLimit - fixed;
    }

private:
    using Entity = CtyDat::Entity;

    const CtyDat& cty_;
    std::string& out_;
    ArrlDxStats& stats_;
};

} // namespace

namespace {

// Patterns of one block of lines: by depth (shallow first), then entity.
using Blocks = std::map<int, std::map<Group, std::vector<std::string>>>;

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

} // namespace

bool BuildArrlDx(const CtyDat& cty, std::string& out, ArrlDxStats& stats, std::string& error)
{
    stats = ArrlDxStats{};
    out.clear();

    // Prefix order: depth(p) is the number of changes of outcome along the
    // longest chain of longer prefixes that extend p. Writing shallow
    // prefixes first puts every prefix before the shorter prefixes of other
    // entities that it extends, so the first match is the longest.
    std::map<std::string, int> depth;
    std::vector<std::string> byLength;
    for (const auto& [prefix, target] : cty.prefixes) {
        depth[prefix] = 0;
        byLength.push_back(prefix);
    }
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& q : byLength) {
        const Target& tq = cty.prefixes.at(q);
        for (size_t n = 1; n < q.size(); ++n) {
            auto it = cty.prefixes.find(q.substr(0, n));
            if (it == cty.prefixes.end())
                continue;
            const bool change = !SameOutcome(cty, &it->second, &tq);
            depth[it->first] = std::max(depth[it->first], depth[q] + (change ? 1 : 0));
        }
    }
    // That is the earliest block a prefix may take; it may also take any
    // later one that still comes before the shorter prefixes of other
    // entities that it extends. Shorter prefixes first, each joins a block
    // its entity already has where it can, so entities spread over fewer
    // lines. (A longer prefix always still finds room: its depth lies below
    // every block its shorter prefixes took.)
    std::map<Group, std::set<int>> used;
    for (auto it = byLength.rbegin(); it != byLength.rend(); ++it) {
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

    std::set<std::string> primaries;
    for (const CtyDat::Entity& e : cty.entities) {
        std::string p = e.primary;
        for (char& c : p)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        primaries.insert(p);
    }

    // Beside each prefix P of up to three characters and each primary
    // prefix: "P/*", and "P?/*" for one or two characters, "P??/*" for one
    // (W6/, VE3/, NS9/), which in the whole-call pass place a call written
    // with the designator in front (KH6/JA1ABC, W6/JA1ABC, F/G3ABC, 3G0/W1AW)
    // by that designator, as its longest prefix does. A call that got past
    // the whole-call pass would meet in the prefix pass the designators
    // "*/D" of the entity of its home call (DL1 in 3G0/DL1ABC).
    Blocks blocks;
    std::map<Group, int> earliest;
    for (const auto& [prefix, target] : cty.prefixes) {
        const Group g{target.entity, target.continent};
        std::vector<std::string>& list = blocks[depth[prefix]][g];
        list.push_back(prefix);
        stats.prefixes++;
        if (prefix.size() <= 3 || primaries.count(prefix))
            list.push_back(prefix + "/*");
        if (prefix.size() <= 2)
            list.push_back(prefix + "?/*");
        if (prefix.size() == 1)
            list.push_back(prefix + "?\?/*");
        auto [it, added] = earliest.emplace(g, depth[prefix]);
        if (!added)
            it->second = std::min(it->second, depth[prefix]);
    }
    // A primary prefix that is no prefix of the list itself (VK9N) goes with
    // its longest prefix (VK9).
    for (const std::string& primary : primaries) {
        if (primary.empty() || primary[0] == '*' || primary.find('/') != std::string::npos ||
            cty.prefixes.count(primary))
            continue;
        for (size_t n = primary.size() - 1; n > 0; --n) {
            auto it = cty.prefixes.find(primary.substr(0, n));
            if (it == cty.prefixes.end())
                continue;
            blocks[depth[it->first]][Group{it->second.entity, it->second.continent}].push_back(primary + "/*");
            break;
        }
    }
    // Designators at the end of a call, on the entity's first line.
    const std::map<std::string, Target> designators = Designators(cty, primaries);
    for (const auto& [d, target] : designators) {
        const Group g{target.entity, target.continent};
        blocks[earliest.at(g)][g].push_back("*/" + d);
    }
    // The block of each pattern, before runs become ranges: an exact call
    // must stand in a block before the first pattern that matches it as a
    // whole.
    std::map<std::string, std::pair<int, Group>> blockOf;
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, list] : groups)
            for (const std::string& p : list)
                blockOf.emplace(p, std::make_pair(d, g));
    for (auto& [d, groups] : blocks)
        for (auto& [g, list] : groups)
            Compress(list);
    stats.designators = static_cast<int>(designators.size());

    std::string unused;
    ArrlDxStats scratch;
    Packer counter(cty, unused, scratch);
    int fixedLines = 0;
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, list] : groups)
            fixedLines += counter.Count(g, list);
    if (fixedLines > CCountry::kMaxEntries) {
        error = "the prefixes alone need " + std::to_string(fixedLines) + " entries";
        return false;
    }

    // Exact calls that the list without them places elsewhere. When they
    // cannot all be written, calls without "/" go first (a station's home
    // call is worked more often than one portable operation), then the
    // shorter ones.
    std::string withoutExact = Header();
    Packer draft(cty, withoutExact, scratch);
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, list] : groups)
            draft.Write(g, list);
    CCountry draftList;
    if (!Loads(withoutExact, draftList)) {
        error = "no temporary file to check the list with";
        return false;
    }
    std::vector<std::pair<std::string, const Target*>> needed;
    stats.exactTotal = static_cast<int>(cty.exactCalls.size());
    for (const auto& [call, target] : cty.exactCalls) {
        const int n = draftList.Find(call.c_str());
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

    // Place them in that order, into any line of the entity that comes
    // before the first pattern that would match the call as a whole (a
    // prefix equal to it, "P/*", "P?/*" or "*/D"), or into the block in
    // front of everything. A call that fits into a line already written
    // costs nothing; new lines are taken while the limit allows.
    constexpr int kExactBlock = -1;  // written before depth 0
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
        auto consider = [&](const std::string& p) {
            auto it = blockOf.find(p);
            if (it != blockOf.end() && it->second < first)
                first = it->second;
        };
        consider(cty.prefixes.count(call) ? call : std::string());
        const size_t slash = call.find('/');
        if (slash != std::string::npos) {
            const std::string head = call.substr(0, slash);
            consider(head + "/*");
            if (head.size() >= 2)
                consider(head.substr(0, head.size() - 1) + "?/*");
            if (head.size() == 3)
                consider(head.substr(0, 1) + "?\?/*");
            const size_t last = call.rfind('/');
            const std::string d = call.substr(last + 1);
            if (call.find("/" + d) == last)
                consider("*/" + d);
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

    out = Header();
    Packer writer(cty, out, stats);
    for (const auto& [d, groups] : blocks)
        for (const auto& [g, patterns] : groups)
            (d == kExactBlock ? stats.exactLines : stats.prefixLines) += writer.Write(g, patterns);
    assert(stats.lines == total && "the written lines are the ones counted");
    return true;
}
