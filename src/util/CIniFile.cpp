// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CIniFile.h"
#include "util/FileSystem.h"
#include "util/CFileReplace.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr char kBom[] = "\xef\xbb\xbf";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Views, not copies: every lookup walks the lines of the file.
std::string_view Trim(std::string_view s)
{
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

// Names compare without ASCII case; a double-byte character compares as
// its two bytes, so a trail byte is never folded.
bool SameName(std::string_view a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (IsLeadByte(x) && i + 1 < n) {
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// The name of a "[name]" line, or false when the line is no section line.
bool SectionName(std::string_view line, std::string_view& name)
{
    std::string_view t = Trim(line);
    if (t.empty() || t[0] != '[')
        return false;
    size_t close = std::string_view::npos;
    for (size_t i = 1; i < t.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size()) {
            ++i;
            continue;
        }
        if (t[i] == ']') {
            close = i;
            break;
        }
    }
    name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// Splits a "key=value" line; false for comments and lines without "=".
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value)
{
    std::string_view t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Parses a whole text as a 32-bit integer: optional sign, then decimal
// digits or "0x" / "$" and hexadecimal digits. False when anything else is
// there or the number does not fit.
bool ParseInteger(const std::string& text, int32_t& result)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i >= text.size())
        return false;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        value = value * base + digit;
        if (value > 0xFFFFFFFFull)
            return false;
    }
    if (base == 10) {
        if (value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
            return false;
        result = negative ? static_cast<int32_t>(-static_cast<int64_t>(value)) : static_cast<int32_t>(value);
        return true;
    }
    // Hexadecimal takes all 32 bits: $FFFFFFFF is -1.
    uint32_t bits = static_cast<uint32_t>(value);
    if (negative)
        bits = 0u - bits;
    result = static_cast<int32_t>(bits);
    return true;
}

} // namespace

CIniFile::CIniFile(const char* path)
    : path_(path)
{
    std::FILE* f = OpenFile(path, "rb");
    if (!f) {
        // A file that is there but cannot be read must not be overwritten
        // with an image that lacks its contents.
        unreadable_ = errno != ENOENT;
        return;
    }
    std::string data;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        data.append(chunk, n);
    if (std::ferror(f))
        unreadable_ = true;
    std::fclose(f);

    // The mark is written back, or a first line that begins with the same
    // bytes would lose them to the next read.
    bom_ = data.compare(0, 3, kBom) == 0;
    if (bom_)
        data.erase(0, 3);
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        size_t cut = end;
        if (cut > start && data[cut - 1] == '\r')
            --cut;
        lines_.push_back(data.substr(start, cut - start));
        start = end + 1;
    }
}

int CIniFile::FindSection(const char* section) const
{
    for (const auto& [asked, line] : sections_) {
        if (asked == section)
            return line;
    }
    int found = -1;
    std::string_view name;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (SectionName(lines_[i], name) && SameName(name, section)) {
            found = static_cast<int>(i);
            break;
        }
    }
    sections_.emplace_back(section, found);
    return found;
}

int CIniFile::FindKey(int sectionLine, const char* key) const
{
    std::string_view name;
    std::string_view value;
    for (size_t i = static_cast<size_t>(sectionLine) + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i], name))
            break;
        if (KeyLine(lines_[i], name, value) && SameName(name, key))
            return static_cast<int>(i);
    }
    return -1;
}

const std::string* CIniFile::FindValue(const char* section, const char* key, std::string& value) const
{
    int s = FindSection(section);
    if (s < 0)
        return nullptr;
    int k = FindKey(s, key);
    if (k < 0)
        return nullptr;
    std::string_view name;
    std::string_view text;
    KeyLine(lines_[static_cast<size_t>(k)], name, text);
    value = text;
    // One pair of enclosing quotes is no part of the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return &value;
}

bool CIniFile::HasKey(const char* section, const char* key) const
{
    std::string value;
    return FindValue(section, key, value) != nullptr;
}

std::string CIniFile::ReadString(const char* section, const char* key, const char* def) const
{
    std::string value;
    if (!FindValue(section, key, value))
        return def ? def : "";
    return value;
}

void CIniFile::ReadString(const char* section, const char* key, const char* def, char* dst, int size) const
{
    if (size <= 0)
        return;
    std::string value = ReadString(section, key, def);
    CopyN(dst, value.c_str(), size - 1);
}

int32_t CIniFile::ReadInteger(const char* section, const char* key, int32_t def) const
{
    std::string value;
    if (!FindValue(section, key, value))
        return def;
    int32_t result;
    return ParseInteger(value, result) ? result : def;
}

void CIniFile::WriteString(const char* section, const char* key, const char* value)
{
    assert(key[0] != '[' && key[0] != ' ' && key[0] != '\t' && "a key line never reads as a section line");
    // A line end inside the value would break the file's structure.
    std::string text(value, std::strcspn(value, "\r\n"));
    // Blanks at either end, or a pair of enclosing quotes, would be lost at
    // the next read: such a value goes inside quotes, which the read takes off.
    const bool quoted =
        text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
    if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) || quoted))
        text = "\"" + text + "\"";
    std::string line = std::string(key) + "=" + text;
    int s = FindSection(section);
    if (s < 0) {
        sections_.clear();
        lines_.push_back(std::string("[") + section + "]");
        lines_.push_back(line);
        return;
    }
    int k = FindKey(s, key);
    if (k >= 0) {
        lines_[static_cast<size_t>(k)] = line;
        return;
    }
    // After the section's last non-blank line, before the next section.
    size_t insert = static_cast<size_t>(s) + 1;
    std::string_view name;
    for (size_t i = insert; i < lines_.size(); ++i) {
        if (SectionName(lines_[i], name))
            break;
        if (!Trim(lines_[i]).empty())
            insert = i + 1;
    }
    sections_.clear();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), line);
}

void CIniFile::WriteInteger(const char* section, const char* key, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    WriteString(section, key, text);
}

namespace {

bool WriteLines(std::FILE* f, bool bom, const std::vector<std::string>& lines)
{
    bool ok = !bom || std::fwrite(kBom, 1, 3, f) == 3;
    for (size_t i = 0; ok && i < lines.size(); ++i)
        ok =
            std::fwrite(lines[i].data(), 1, lines[i].size(), f) == lines[i].size() && std::fwrite("\r\n", 1, 2, f) == 2;
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

} // namespace

bool CIniFile::UpdateFile()
{
    if (unreadable_ || IsReadOnlyFile(path_.c_str()))
        return false;
    // Written beside the old file, put on the disk and swapped in, so that a
    // full disk, an I/O error or a crash leaves the old settings as they were.
    CFileReplace replace(path_.c_str());
    if (replace.Begin(false)) {
        std::FILE* f = OpenFile(replace.NewPath(), "wb");
        if (!f || !WriteLines(f, bom_, lines_))
            return false;
        return replace.Commit();
    }
    if (replace.Error().refusingFolder.empty())
        return false;
    // A folder we may not create files in, with a settings file we may
    // write: update the file in place.
    std::FILE* f = OpenFile(path_.c_str(), "wb");
    if (!f)
        return false;
    return WriteLines(f, bom_, lines_);
}
