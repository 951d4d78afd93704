// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares: a scratch folder of its own per process,
// the input written there as a file (the readers take paths), and the
// messages an input draws, worded as a front end words them.

#include "util/Message.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace fuzz {

inline const std::string& Folder()
{
    static const std::string folder = [] {
        // Memory-backed when there is such a folder: the inputs are files,
        // and a disk would set the pace.
        std::error_code ec;
        const char* base = std::getenv("TMPDIR");
        std::filesystem::path scratch;
        if (base && *base)
            scratch = base;
        else if (std::filesystem::is_directory("/dev/shm", ec))
            scratch = "/dev/shm";
        else
            scratch = std::filesystem::temp_directory_path();
        scratch /= "velkora-fuzz-" + std::to_string(std::random_device{}());
        if (!std::filesystem::create_directory(scratch, ec))
            std::abort();
        return scratch.string() + "/";
    }();
    return folder;
}

inline std::string WriteInput(const char* name, const uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return path;
}

// Messages are how the program reports bad input: expected, and worded in
// both languages as a front end would show them, so that a message whose
// arguments do not fit its text shows here.
inline void Word(const MessageList& messages)
{
    for (const Message& message : messages) {
        for (Language language : {Language::English, Language::Japanese}) {
            MessageTitleUtf8(message.kind, language);
            MessageUtf8(message, language, "advice");
        }
    }
}

} // namespace fuzz
