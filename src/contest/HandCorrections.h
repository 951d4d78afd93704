// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Message.h"

#include <string>
#include <vector>

// "VELKORA.COR" in the program folder.
inline constexpr const char* kCorrectionsFile = "VELKORA.COR";

// The section of an exported settings file that carries the corrections
// (the page's export), after the settings' own sections.
inline constexpr const char* kCorrectionsSection = "[Corrections]";

// A multiplier correction of a foreign log (ADIF, LOG200, Turbo HAMLOG):
// such a log is converted afresh at every load, so its corrections are
// kept apart and written into each conversion again. Texts are the
// program's bytes (CP932 for the call and the multiplier fields).
struct HandCorrection {
    std::string log;   // the foreign log's full path (in the page: its folder and name)
    std::string call;  // as the log's index holds it, without blanks
    std::string multi; // the multiplier text, at most 8 bytes
    std::string cont;  // the continent text, at most 8 bytes
    std::string made;  // when, "2026-08-17 20:51Z" (UTC)
};

// The corrections file: a text of one correction a line, its fields
// separated by tabs, after comment lines that begin with ';'. A line that
// is not a correction (cut short, edited by hand) is named when the file
// is read and kept as it is when the file is written again: the user's
// text is never dropped without a word.
class HandCorrections {
public:
    explicit HandCorrections(std::string path);

    // Reads the file; a missing one holds no correction. Each line that is
    // not a correction adds a warning to `messages`. false (with a message)
    // when the file is there but cannot be read.
    bool Read(MessageList& messages);
    // Writes the file whole, or leaves it as it was (false, with a message).
    bool Write(MessageList& messages) const;

    // The corrections of `log`, in the order of the file.
    std::vector<HandCorrection> Of(const std::string& log) const;
    // All of them, in the order of the file.
    std::vector<HandCorrection> All() const;
    // The correction of `call` in `log`; nullptr when there is none.
    const HandCorrection* Find(const std::string& log, const std::string& call) const;
    // Adds `correction`, or replaces the one of its log and call.
    void Set(const HandCorrection& correction);
    // false when `log` had no correction of `call`.
    bool Remove(const std::string& log, const std::string& call);

    // The corrections as lines of the file (CR LF after each), comments
    // and unread lines left out: what a settings export carries.
    std::string Lines() const;
    // Takes each correction line of `text` (as Lines() gives them), each
    // replacing the one of its log and call; lines that are no correction
    // are passed over. The number taken.
    int Merge(const std::string& text);

    // The text of a correction line, or false when `line` is none.
    static bool Parse(const std::string& line, HandCorrection& correction);
    static std::string LineOf(const HandCorrection& correction);
    // The current UTC time as HandCorrection::made shows it.
    static std::string Now();

    const std::string& Path() const { return path_; }

private:
    struct Line {
        bool isCorrection = false;
        HandCorrection correction; // when isCorrection
        std::string text;          // otherwise: the line as read
    };
    std::string path_;
    std::vector<Line> lines_;
};
