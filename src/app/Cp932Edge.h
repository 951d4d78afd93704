// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <string>

// Where the windows' Unicode meets the program's CP932 texts. Everything a
// window shows from a record, a setting or a document goes through here, and
// everything the user types goes back through here; no other window code
// converts.
class Cp932Edge {
public:
    // A CP932 text (a record, a setting, a document).
    static QString ToQt(const char* text);
    static QString ToQt(const std::string& text) { return ToQt(text.c_str()); }
    // A text of the program that may carry a file path (message boxes, the
    // status pane): paths are the file system's bytes (UTF-8 here), the rest
    // is CP932. A valid UTF-8 sequence of three or four bytes is read as
    // UTF-8, everything else as CP932.
    static QString ToQtMixed(const char* text);

    // The user's text as CP932. False when a character cannot be held in
    // CP932: `out` is then left alone and `bad` lists those characters, each
    // as "U+XXXX" and, where a message can carry it (three or four UTF-8
    // bytes, as CJK characters and emoji have), the character before it:
    // "한 (U+D55C), U+00E9".
    static bool FromQt(const QString& text, std::string& out, std::string& bad);

    // A text of the program's own (a message, a caption) as CP932; only for
    // texts known to fit, since a character CP932 cannot hold becomes "?".
    static std::string ToCp932(const QString& text);

    // Tells the user that the characters `bad` (from FromQt) cannot be
    // stored, so the text was kept as typed and not taken.
    static void ReportRefused(const std::string& bad);
    // Tells the user that the file at `path` (the system's bytes) cannot be
    // opened, in the window's language.
    static void ReportCannotOpen(const std::string& path, bool english);

    // The CP932 size of a text in bytes (a character that CP932 cannot hold
    // counts as one byte).
    static size_t Cp932Size(const QString& text);
    // The longest start of `text` whose CP932 form fits in `maxBytes`; a
    // double-byte character is never split.
    static QString CutToCp932Size(const QString& text, size_t maxBytes);

    // File paths: the file system's bytes.
    static QString PathToQt(const char* path);
    static std::string PathFromQt(const QString& path);
};
