// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A settings file in the Windows INI format: "[Section]" lines and
// "key=value" lines. Section and key names are compared without ASCII case;
// values are kept as their bytes (CP932), with blanks around them and one
// pair of enclosing quotes removed when read. CR LF and LF line ends are
// read; lines are written back with CR LF. Lines the reader does not use
// (comments, other sections and keys) are kept when the file is written.
class CIniFile {
public:
    // Reads path when it exists; a missing or unreadable file is empty.
    explicit CIniFile(const char* path);

    // True when the section holds the key.
    bool HasKey(const char* section, const char* key) const;
    // The value, or def when the key is missing.
    std::string ReadString(const char* section, const char* key, const char* def) const;
    // Same, into dst (at most size - 1 bytes and a NUL).
    void ReadString(const char* section, const char* key, const char* def, char* dst, int size) const;
    // The value as a signed decimal (or "0x" hex) 32-bit integer; def when
    // the key is missing or holds no such integer.
    int32_t ReadInteger(const char* section, const char* key, int32_t def) const;

    // Changes the file image in memory (section and key are added at the end
    // when missing); UpdateFile() writes it out.
    void WriteString(const char* section, const char* key, const char* value);
    void WriteInteger(const char* section, const char* key, int32_t value);

    // Writes the file image to the path. false when the file is
    // read-only (IsReadOnlyFile), was there but could not be read (writing
    // would lose its contents), or cannot be written completely. Shows no
    // message.
    bool UpdateFile();

    const std::string& Path() const { return path_; }

private:
    // Index of the "[section]" line, or -1.
    int FindSection(const char* section) const;
    // Index of the key's line within the section starting at sectionLine,
    // or -1.
    int FindKey(int sectionLine, const char* key) const;
    // The raw value of the key, or nullptr when it is missing.
    const std::string* FindValue(const char* section, const char* key, std::string& value) const;

    std::string path_;
    std::vector<std::string> lines_; // without line ends
    bool unreadable_ = false;        // there, but could not be read
    bool bom_ = false;               // began with a UTF-8 byte-order mark
    // Sections found so far, as asked for: the settings are read and written
    // key by key, and each would otherwise walk the file from its top.
    // Emptied whenever a line is added.
    mutable std::vector<std::pair<std::string, int>> sections_;
};
