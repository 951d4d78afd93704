// SPDX-License-Identifier: GPL-3.0-or-later
#include "ref/CtyDat.h"

#include <cctype>
#include <cstdlib>

namespace {

std::string Trim(const std::string& text)
{
    size_t b = 0;
    size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Only letters, digits and "/" reach ARRL.DX: anything else would be read
// there as a wildcard, a range, a separator or a quote.
bool IsPlainCall(const std::string& call)
{
    if (call.empty())
        return false;
    for (char c : call) {
        if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '/')
            return false;
    }
    return true;
}

// The DXCC entities that the WAE-only entities of cty.dat count for, by
// primary prefix (their DXCC entity numbers agree in the Country Files'
// cty.csv): the IT9 and IG9 parts of Italy, Shetland of Scotland, Bear
// Island of Svalbard, European Turkey of Turkey, and the Vienna
// International Centre of Austria.
const char* const kWaeParents[][2] = {
    {"*IT9", "I"}, {"*IG9", "I"}, {"*GM/S", "GM"}, {"*JW/B", "JW"}, {"*TA1", "TA"}, {"*4U1V", "OE"},
};

} // namespace

// Parse clears every member first, so nothing of an earlier text survives. On failure, the members
// keep whatever was read before the error. Records end at ";"; each one is a header followed by
// its item list.
bool CtyDat::Parse(const std::string& text, std::string& error)
{
    entities.clear();
    prefixes.clear();
    exactCalls.clear();
    skipped = 0;
    size_t pos = 0;
    // Blank text after the last ";" forms an empty record and is skipped, so only a non-blank tail
    // without ";" counts as an error.
    while (pos < text.size()) {
        const size_t end = text.find(';', pos);
        const std::string record = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (Trim(record).empty())
            continue;
        if (end == std::string::npos) {
            error = "the last entity does not end with ';'";
            return false;
        }
        // Header: eight ":"-terminated fields.
        std::vector<std::string> head;
        size_t p = 0;
        // The first eight colons end the header, and everything after the eighth is the item list.
        // A colon inside the list is therefore part of an item.
        while (head.size() < 8) {
            const size_t colon = record.find(':', p);
            if (colon == std::string::npos) {
                error = "an entity header has fewer than 8 fields: " + Trim(record.substr(0, 60));
                return false;
            }
            head.push_back(Trim(record.substr(p, colon - p)));
            p = colon + 1;
        }
        Entity entity;
        entity.name = head[0];
        // atoi gives 0 when the CQ field is not a number.
        entity.cq = std::atoi(head[1].c_str());
        entity.continent = Upper(head[3]);
        entity.primary = head[7];
        entity.wae = !entity.primary.empty() && entity.primary[0] == '*';
        const int index = static_cast<int>(entities.size());
        // Each entity starts out counting for itself; FoldWae later points WAE-only entities at
        // their parent.
        entity.dxcc = index;
        entities.push_back(entity);

        std::string list = record.substr(p);
        size_t q = 0;
        // The "<=" lets the item after the last comma be read. An empty tail makes an empty item,
        // which is skipped, and q then passes the end.
        while (q <= list.size()) {
            size_t comma = list.find(',', q);
            if (comma == std::string::npos)
                comma = list.size();
            std::string item = Trim(list.substr(q, comma - q));
            q = comma + 1;
            if (item.empty())
                continue;
            Target target{index, entity.continent};
            std::string call;
            // Override brackets are cut out of the call, and only {continent} replaces the
            // target's continent. For example, "VE3(4)[4]{NA}" gives call "VE3" with continent
            // "NA". An unclosed bracket drops the rest of the item.
            for (size_t i = 0; i < item.size(); ++i) {
                const char c = item[i];
                const char* close = c == '('   ? ")"
                                    : c == '[' ? "]"
                                    : c == '<' ? ">"
                                    : c == '{' ? "}"
                                    : c == '~' ? "~"
                                               : nullptr;
                if (!close) {
                    call += c;
                    continue;
                }
                const size_t stop = item.find(close, i + 1);
                const std::string value =
                    item.substr(i + 1, stop == std::string::npos ? std::string::npos : stop - i - 1);
                if (c == '{')
                    target.continent = Upper(value);
                i = stop == std::string::npos ? item.size() : stop;
            }
            // The "=" is removed before upper-casing and the plain-call check, so it never counts
            // as a skipped character.
            const bool exact = !call.empty() && call[0] == '=';
            if (exact)
                call.erase(0, 1);
            call = Upper(call);
            if (!IsPlainCall(call) || call == "VERSION") {
                ++skipped;
                continue;
            }
            // A call listed twice keeps its first entity, as it was met.
            (exact ? exactCalls : prefixes).emplace(call, target);
        }
    }
    if (entities.empty()) {
        error = "no entity";
        return false;
    }
    // FoldWae runs only after every entity and prefix is in, because a parent may appear later in
    // the text.
    FoldWae();
    return true;
}

void CtyDat::FoldWae()
{
    for (Entity& e : entities) {
        if (!e.wae)
            continue;
        const std::string primary = Upper(e.primary);
        std::string parent;
        for (const auto& pair : kWaeParents) {
            if (primary == pair[0])
                parent = pair[1];
        }
        if (parent.empty()) {
            // Not one of the known ones: the entity that the prefix itself,
            // without "*" and a "/x" tag, belongs to.
            parent =
                primary.substr(1, primary.find('/') == std::string::npos ? std::string::npos : primary.find('/') - 1);
            // The longest prefix of the stripped text is tried first, and prefixes that lead to
            // another WAE-only entity are passed over. If nothing is found, the stripped text
            // itself is compared with the primaries.
            for (size_t n = parent.size(); n > 0; --n) {
                auto it = prefixes.find(parent.substr(0, n));
                if (it != prefixes.end() && !entities[it->second.entity].wae) {
                    parent = Upper(entities[it->second.entity].primary);
                    break;
                }
            }
        }
        // There is no break, so the last non-WAE entity with that primary wins. If none matches,
        // dxcc keeps the entity's own index.
        for (size_t i = 0; i < entities.size(); ++i) {
            if (!entities[i].wae && Upper(entities[i].primary) == parent)
                e.dxcc = static_cast<int>(i);
        }
    }
}

std::string CtyDat::Code(int entity) const
{
    // The entity must be an index into entities. Through dxcc, a folded WAE entity yields its
    // parent's prefix.
    const Entity& e = entities[entities[entity].dxcc];
    std::string code = Upper(e.primary);
    // A "*" remains only on a WAE entity that found no parent.
    if (!code.empty() && code[0] == '*')
        code.erase(0, 1);
    return code;
}

const CtyDat::Target* CtyDat::ResolvePrefix(const std::string& call) const
{
    // Prefixes are tried from longest to shortest, so "VE3ABC" tries "VE3ABC", then "VE3AB", and
    // so on down to "V". An empty call gives nullptr. The pointer points into the map and stays
    // valid until the next Parse.
    for (size_t n = call.size(); n > 0; --n) {
        auto it = prefixes.find(call.substr(0, n));
        if (it != prefixes.end())
            return &it->second;
    }
    return nullptr;
}

const CtyDat::Target* CtyDat::Resolve(const std::string& call) const
{
    // Keys are stored in upper case and the call is compared as given, so a lower-case call finds
    // no exact entry.
    auto it = exactCalls.find(call);
    if (it != exactCalls.end())
        return &it->second;
    return ResolvePrefix(call);
}
