// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares: a scratch folder of its own per process,
// the input written there as a file (the readers take paths), and message
// boxes answered without a word.

#include "util/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzz {

inline const std::string& Folder()
{
    static const std::string folder = [] {
        // Memory-backed when there is such a folder: the inputs are files,
        // and a disk would set the pace.
        const char* base = std::getenv("TMPDIR");
        if (!base || !*base)
            base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/velkora-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        // Boxes are how the program reports bad input: expected, not shown.
        SetMessageBoxHandler([](MessageBoxKind, const char*, const char*) { return IdNo; });
        return pattern + "/";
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

} // namespace fuzz
