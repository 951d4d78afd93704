// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

// Why a file could not be made, written or replaced: the one failure value
// of the file layers. Operations answer true or false; the one that failed
// keeps this for whoever tells the user (Message::UpdateFailed words it).
struct FileError {
    FileError() = default;
    explicit FileError(std::string file, int reason = 0, std::string folder = std::string())
        : path(std::move(file))
        , code(reason)
        , refusingFolder(std::move(folder))
    {}

    std::string path;           // the file, as the user knows it
    int code = 0;               // the system's reason, an errno value; 0 when none was given
    std::string refusingFolder; // set when no new file can be made in this folder

    // The system's words for `code`; empty when there is none.
    std::string Reason() const;
};
