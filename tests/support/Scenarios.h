// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The table of scenarios that velkora-cli, the window and the page each run
// (tests/data/scenarios/scenarios.txt, which says what the columns mean),
// read once for the C++ runners.

#include "util/FileSystem.h"
#include "util/Texts.h"

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct Scenario {
    std::string name;
    std::string log;     // a file of the scenarios' folder, or "" for none
    std::string action;  // "totalize", "correct" or "setup"
    std::vector<std::string> args;
    bool documentsWritten = false; // else the sample's stay as they were
    std::string message; // a Texts.def id, or "" for none
    int exitCode = 0;

    // The folder of the table and its logs.
    static std::string Folder() { return VELKORA_TEST_DATA "/scenarios/"; }
    // The log's path: a file of the scenarios' folder, or the sample.
    std::string LogPath() const
    {
        return log == "SAMPLE.LGD" ? std::string(VELKORA_SOURCE_DIR "/data/SAMPLE.LGD") : Folder() + log;
    }
};

namespace scenarios {

inline std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The table's text. Read here rather than with support/Files.h, which the
// window's runner cannot take: its GoogleTest checks clash with the Qt Test
// suites' own file helpers.
inline std::string ReadTable()
{
    std::ifstream in(FsPath(Scenario::Folder() + "scenarios.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "A{3}" stands for "AAA".
inline std::string Expanded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i > 0) {
            const size_t end = text.find('}', i);
            const int count = std::atoi(text.substr(i + 1, end - i - 1).c_str());
            out.append(static_cast<size_t>(count > 0 ? count - 1 : 0), text[i - 1]);
            i = end;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace scenarios

inline std::vector<Scenario> ReadScenarios()
{
    std::vector<Scenario> table;
    std::istringstream lines(scenarios::ReadTable());
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> columns;
        for (size_t start = 0;;) {
            const size_t bar = line.find(" | ", start);
            columns.push_back(scenarios::Trim(line.substr(start, bar - start)));
            if (bar == std::string::npos)
                break;
            start = bar + 3;
        }
        if (columns.size() != 6)
            continue;
        Scenario s;
        s.name = columns[0];
        s.log = columns[1] == "-" ? "" : columns[1];
        const size_t space = columns[2].find(' ');
        s.action = columns[2].substr(0, space);
        std::istringstream words(space == std::string::npos ? "" : columns[2].substr(space + 1));
        if (s.action == "setup") {
            s.args.push_back(scenarios::Expanded(columns[2].substr(space + 1)));
        } else {
            for (std::string word; words >> word;)
                s.args.push_back(word);
        }
        s.documentsWritten = columns[3] == "written";
        s.message = columns[4] == "-" ? "" : columns[4];
        s.exitCode = std::atoi(columns[5].c_str());
        table.push_back(s);
    }
    return table;
}

// The words of the text `id` (English) that any rendering of it shows: its
// longest stretch without a placeholder or a line end.
inline std::string ScenarioWords(const std::string& id)
{
    static const std::map<std::string, TextId> ids = {
#define VELKORA_TEXT(id, english, japanese) {#id, TextId::id},
#include "util/Texts.def"
#undef VELKORA_TEXT
    };
    const auto found = ids.find(id);
    if (found == ids.end())
        return "(no text " + id + ")";
    const std::string text = TextUtf8(found->second, true);
    std::string best;
    std::string piece;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool placeholder = i < text.size() && text[i] == '%';
        if (i == text.size() || placeholder || text[i] == '\r' || text[i] == '\n') {
            if (piece.size() > best.size())
                best = piece;
            piece.clear();
            if (placeholder) {
                // Skip the conversion: flags, width, length, then its letter
                // or digit.
                ++i;
                while (i < text.size() && std::string("-+ #0123456789.lhz").find(text[i]) != std::string::npos &&
                       !(text[i - 1] == '%' && text[i] >= '1' && text[i] <= '9'))
                    ++i;
            }
            continue;
        }
        piece += text[i];
    }
    return best;
}
