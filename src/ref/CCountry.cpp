// SPDX-License-Identifier: GPL-3.0-or-later
#include "ref/CCountry.h"
#include "util/FileSystem.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/Globals.h"
#include "util/TextUtil.h"
#include "util/Texts.h"

namespace {

constexpr int kFields = 5;
constexpr int kFieldEntity = 0;
constexpr int kFieldPrefixes = 1;
constexpr int kFieldContinent = 3;

const char kNoEntity[] = "?";

bool IsWildcard(unsigned char c)
{
    return c == '?' || c == '*' || c == '\\';
}

// Length of the part of text before its first wildcard; trail bytes of
// double-byte characters are no wildcards.
size_t LiteralLength(const unsigned char* text, size_t length)
{
    size_t i = 0;
    while (i < length && !IsWildcard(text[i]))
        i += IsLeadByte(text[i]) && i + 1 < length ? 2 : 1;
    return i < length ? i : length;
}

// Walks pattern and call together. `swapAt` / `swapChar` put another
// character in place of the pattern's character at one position, so that a
// range member is matched without being built.
bool MatchPattern(const unsigned char* call, const unsigned char* pattern, int length, int swapAt,
                  unsigned char swapChar, bool wholeCall)
{
    auto at = [&](int i) { return i == swapAt ? swapChar : pattern[i]; };
    int c = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char p = at(i);
        if (p == '*') {
            const int rest = i + 1;
            const int restLength = length - rest;
            if (call[c] == 0)
                return false;
            if (restLength == 0) {
                // A "*" at the end of a pattern takes the rest of the call.
                return true;
            }
            // Only the first place at which the rest follows literally is
            // tried; there is no going back to a later one.
            int found = -1;
            for (int j = c; call[j] != 0 && found < 0; ++j) {
                int t = 0;
                while (t < restLength && call[j + t] == at(rest + t))
                    ++t;
                if (t == restLength)
                    found = j;
            }
            if (found < 0)
                return false;
            // The first character of the rest, both bytes of a double-byte
            // one, is matched there; the walk goes on after it.
            const int width = IsLeadByte(at(rest)) && restLength > 1 ? 2 : 1;
            c = found + width;
            i = rest + width - 1;
            continue;
        }
        if (p == '\\') {
            if (call[c] != 0)
                return false;
            continue;
        }
        if (p == '?') {
            if (call[c] != 0)
                ++c;
            continue;
        }
        if (call[c] == 0 || call[c] != p)
            return false;
        ++c;
        // The trail byte of a double-byte character is part of it, never a
        // wildcard (0x5C is the backslash).
        if (IsLeadByte(p) && i + 1 < length) {
            if (call[c] == 0 || call[c] != at(i + 1))
                return false;
            ++c;
            ++i;
        }
    }
    return !wholeCall || call[c] == 0;
}

// True when byte `pos` of text is either byte of a double-byte character.
bool InsideDoubleByte(const unsigned char* text, int pos)
{
    for (int i = 0; text[i] != 0 && i <= pos; ++i) {
        if (IsLeadByte(text[i]) && text[i + 1] != 0) {
            if (pos == i || pos == i + 1)
                return true;
            ++i;
        }
    }
    return false;
}

} // namespace

struct CCountry::Entry {
    char* field[kFields]; // nullptr: the line did not reach the field
};

// One pattern of a prefix list, split out of the list when the file is
// loaded, so that a search neither copies nor splits anything.
struct CCountry::Pattern {
    enum Kind : uint8_t {
        Literal,      // no wildcard: compared byte for byte
        Exact,        // literal text and backslashes: the whole call only
        General,      // wildcards: MatchPattern
        StarLiteral,  // "*" and a literal rest: a search for the rest
        Range,        // members made from the text, tried with MatchPattern
        LiteralRange, // a range whose members are all literal
    };
    uint32_t text;   // offset in Compiled::text
    uint16_t length; // of the text (Exact: of its literal part)
    Kind kind;
    uint16_t swapAt; // Range: the position that runs through the codes
    uint8_t low;     // Range: the first code
    uint8_t high;    // Range: the last code
    uint8_t head;    // first byte of the text
};

struct CCountry::Compiled {
    std::vector<char> text;
    std::vector<Pattern> patterns;
    // Patterns of entry n are patterns[first[n]] to patterns[first[n + 1] - 1].
    std::vector<uint32_t> first;
    // Per entry, the first bytes of calls that one of its patterns can
    // match; a call whose first byte is not among them skips the entry.
    std::vector<uint64_t> firstBytes; // 4 words per entry
    // Per entry, the bytes that one of its "*" + literal patterns needs
    // somewhere in the call; a call holding none of them skips those.
    std::vector<uint64_t> innerBytes; // 4 words per entry
    // The whole calls of the "CALL\\" patterns (most of a list) and the
    // first entry that lists each: a search looks its call up once instead
    // of comparing it with thousands of them.
    std::unordered_map<std::string, int32_t> exact;
};

CCountry::CCountry()
    : entries_(std::make_unique<Entry[]>(kMaxEntries))
    , compiled_(std::make_unique<Compiled>())
{
    compiled_->first.push_back(0);
}

CCountry::~CCountry()
{
    Clear();
}

void CCountry::Clear()
{
    for (int32_t n = 0; n < count_; ++n) {
        for (char*& f : entries_[n].field) {
            delete[] f;
            f = nullptr;
        }
    }
    count_ = 0;
    compiled_->text.clear();
    compiled_->patterns.clear();
    compiled_->first.assign(1, 0);
    compiled_->firstBytes.clear();
    compiled_->innerBytes.clear();
    compiled_->exact.clear();
}

MessageList CCountry::Load(const char* path)
{
    Clear();
    std::FILE* file = OpenFile(path, "rb");
    if (!file)
        return {Message::Warning(TextId::ArrlDxMissing)};
    LoadFrom(file);
    std::fclose(file);
    return {};
}

void CCountry::LoadFrom(std::FILE* file)
{
    Clear();
    char line[kLineSize];
    char field[kLineSize];
    while (count_ < kMaxEntries && std::fgets(line, sizeof line, file)) {
        if (line[0] == '$')
            break;
        CutAtLineEnd(line);
        char* out = line;
        for (const char* in = line; *in; ++in) {
            if (*in != '\t')
                *out++ = *in;
        }
        *out = 0;
        if (line[0] == '!')
            continue;
        Entry& entry = entries_[count_];
        const char* next = line;
        for (int f = 0; f < kFields && next; ++f) {
            next = CopyBracketed(field, next, ';', kLineSize - 1);
            entry.field[f] = DuplicateText(TrimRight(field));
        }
        // A line without a prefix list could match nothing: it makes no
        // entry and does not count towards the limit. The split decides,
        // so that a ";" is a separator exactly where the split takes it.
        if (!entry.field[kFieldPrefixes]) {
            for (char*& f : entry.field) {
                delete[] f;
                f = nullptr;
            }
            continue;
        }
        Compile(count_);
        ++count_;
    }
    // A read error ends the reading; the entries read until then stay.
}

void CCountry::Compile(int index)
{
    Compiled& cc = *compiled_;
    uint64_t mask[4] = {};
    uint64_t inner[4] = {};
    auto allow = [&](unsigned c) { mask[c >> 6] |= uint64_t{1} << (c & 63); };
    auto allowAll = [&] { mask[0] = mask[1] = mask[2] = mask[3] = ~uint64_t{0}; };

    const char* list = entries_[index].field[kFieldPrefixes];
    assert(list && "an entry is stored only with a prefix list");
    std::strcpy(scratch_, list);
    char* rest = scratch_;
    while (*rest) {
        char* text;
        rest = SplitField(text, rest, ',');
        const auto* s = reinterpret_cast<const unsigned char*>(text);
        const size_t length = std::strlen(text);
        Pattern pattern{};
        pattern.text = static_cast<uint32_t>(cc.text.size());
        pattern.length = static_cast<uint16_t>(length);

        const char* dash = std::strchr(text, '-');
        if (dash) {
            const auto* e = reinterpret_cast<const unsigned char*>(dash + 1);
            const int startLength = static_cast<int>(dash - text);
            int k = 0;
            while (k < startLength && e[k] != 0 && s[k] == e[k])
                ++k;
            // S and E agree until one of them ends, or E's code lies below
            // S's: the range stands for nothing. A code range across half a
            // double-byte character has no meaning either.
            if (k == startLength || e[k] == 0 || e[k] < s[k] || InsideDoubleByte(s, k) || InsideDoubleByte(e, k))
                continue;
            const int span = e[k] - s[k] > 25 ? 26 : e[k] - s[k] + 1;
            pattern.length = static_cast<uint16_t>(startLength);
            pattern.swapAt = static_cast<uint16_t>(k);
            pattern.low = s[k];
            pattern.high = static_cast<uint8_t>(s[k] + span - 1);
            // k lies on a single-byte character, so the parts before and
            // after it split no double-byte character.
            bool literal = LiteralLength(s, k) == static_cast<size_t>(k) &&
                           LiteralLength(s + k + 1, startLength - k - 1u) == startLength - k - 1u;
            // A code that is a lead byte makes a double-byte character of
            // itself and the byte after it, and the bytes after that may be
            // wildcards again: such members are walked one by one.
            for (int c = pattern.low; c <= pattern.high; ++c)
                literal =
                    literal && !IsWildcard(static_cast<unsigned char>(c)) && !IsLeadByte(static_cast<unsigned char>(c));
            pattern.kind = literal ? Pattern::LiteralRange : Pattern::Range;
            // A range whose first characters agree is tried only on calls
            // that begin with that character.
            if (k > 0)
                allow(s[0]);
            else if (literal)
                for (int c = pattern.low; c <= pattern.high; ++c)
                    allow(static_cast<unsigned>(c));
            else
                allowAll();
            cc.text.insert(cc.text.end(), text, text + startLength);
        } else {
            const size_t body = LiteralLength(s, length);
            size_t tail = body;
            while (tail < length && s[tail] == '\\')
                ++tail;
            if (body == length) {
                pattern.kind = Pattern::Literal;
            } else if (tail == length && body > 0) {
                pattern.kind = Pattern::Exact;
                pattern.length = static_cast<uint16_t>(body);
            } else if (length > 1 && s[0] == '*' && LiteralLength(s + 1, length - 1) == length - 1) {
                pattern.kind = Pattern::StarLiteral;
            } else {
                pattern.kind = Pattern::General;
            }
            if (pattern.kind == Pattern::Exact)
                cc.exact.emplace(std::string(text, body), index); // an earlier entry's stays
            if (pattern.kind == Pattern::StarLiteral)
                inner[s[1] >> 6] |= uint64_t{1} << (s[1] & 63);
            else if (length == 0 || s[0] == '?' || s[0] == '*')
                allowAll();
            else if (s[0] != '\\') // a leading backslash matches no call
                allow(s[0]);
            cc.text.insert(cc.text.end(), text, text + length);
        }
        cc.text.push_back(0);
        pattern.head = static_cast<uint8_t>(cc.text[pattern.text]); // NUL when empty
        cc.patterns.push_back(pattern);
    }
    cc.first.push_back(static_cast<uint32_t>(cc.patterns.size()));
    cc.firstBytes.insert(cc.firstBytes.end(), mask, mask + 4);
    cc.innerBytes.insert(cc.innerBytes.end(), inner, inner + 4);
}

int CCountry::SearchPass(const char* call, bool wholeCall) const
{
    const Compiled& cc = *compiled_;
    const auto* c = reinterpret_cast<const unsigned char*>(call);
    const size_t callLength = std::strlen(call);
    const unsigned first = c[0];
    const uint64_t bit = uint64_t{1} << (first & 63);
    uint64_t present[4] = {};
    for (const unsigned char* b = c; *b; ++b)
        present[*b >> 6] |= uint64_t{1} << (*b & 63);
    auto contains = [&](unsigned char b) { return (present[b >> 6] >> (b & 63)) & 1; };
    // An entry that lists the whole call ends the search there: only the
    // entries before it can still come first.
    const auto exact = cc.exact.find(std::string(call, callLength));
    const int32_t limit = exact != cc.exact.end() ? exact->second : count_;
    for (int32_t n = 0; n < limit; ++n) {
        const uint64_t* inner = &cc.innerBytes[n * 4];
        const bool starPatterns =
            (inner[0] & present[0]) | (inner[1] & present[1]) | (inner[2] & present[2]) | (inner[3] & present[3]);
        if (!(cc.firstBytes[n * 4 + (first >> 6)] & bit) && !starPatterns)
            continue;
        for (uint32_t i = cc.first[n]; i < cc.first[n + 1]; ++i) {
            const Pattern& p = cc.patterns[i];
            // Cheap rejections before the text is touched; whole calls were
            // looked up above.
            if (p.kind == Pattern::Exact)
                continue;
            if (p.kind == Pattern::Literal && p.length && p.head != first)
                continue;
            const auto* s = reinterpret_cast<const unsigned char*>(cc.text.data() + p.text);
            bool match = false;
            switch (p.kind) {
            case Pattern::Literal:
                match = callLength >= p.length && std::memcmp(c, s, p.length) == 0 &&
                        (!wholeCall || callLength == p.length);
                break;
            case Pattern::Exact: break; // looked up above
            case Pattern::StarLiteral: {
                // The first place at which the rest follows; the whole call
                // must end right there in the whole-call pass.
                const size_t restLength = p.length - 1u;
                if (!contains(s[1]) || callLength < restLength)
                    break;
                if (wholeCall && std::memcmp(call + callLength - restLength, s + 1, restLength) != 0)
                    break;
                const char* at = std::strstr(call, reinterpret_cast<const char*>(s + 1));
                match = at && (!wholeCall || at + restLength == call + callLength);
                break;
            }
            case Pattern::General: match = MatchPattern(c, s, p.length, -1, 0, wholeCall); break;
            case Pattern::LiteralRange:
                if (callLength < p.length || (wholeCall && callLength != p.length))
                    break;
                match = c[p.swapAt] >= p.low && c[p.swapAt] <= p.high && std::memcmp(c, s, p.swapAt) == 0 &&
                        std::memcmp(c + p.swapAt + 1, s + p.swapAt + 1, p.length - p.swapAt - 1u) == 0;
                break;
            case Pattern::Range:
                if (p.swapAt > 0 && s[0] != c[0])
                    break;
                for (int code = p.low; code <= p.high && !match; ++code)
                    match = MatchPattern(c, s, p.length, p.swapAt, static_cast<unsigned char>(code), wholeCall);
                break;
            }
            if (match)
                return n + 1;
        }
    }
    return limit < count_ ? limit + 1 : 0;
}

int CCountry::Find(const char* call)
{
    if (count_ == 0 || !call || !call[0])
        return 0;
    const int whole = SearchPass(call, true);
    return whole ? whole : SearchPass(call, false);
}

int CCountry::FindWholeCall(const char* call)
{
    if (count_ == 0 || !call || !call[0])
        return 0;
    return SearchPass(call, true);
}

const char* CCountry::CopyOut(const char* text)
{
    if (!text)
        return kNoEntity;
    std::strncpy(scratch_, text, sizeof scratch_ - 1);
    scratch_[sizeof scratch_ - 1] = 0;
    return scratch_;
}

const char* CCountry::GetEntity(int number)
{
    if (number < 1 || number > count_)
        return kNoEntity;
    return CopyOut(entries_[number - 1].field[kFieldEntity]);
}

const char* CCountry::GetContinent(int number)
{
    if (number < 1 || number > count_)
        return kNoEntity;
    return CopyOut(entries_[number - 1].field[kFieldContinent]);
}
