// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object ends. Path() ends in '/' (a UTF-8 path, as the
// program's paths are).

#include "util/FileSystem.h"

#include <filesystem>
#include <random>
#include <string>

class TempDir {
public:
    TempDir()
    {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::random_device seed;
        for (int attempt = 0; attempt < 100 && !ec; ++attempt) {
            const std::filesystem::path folder = base / ("velkora-test-" + std::to_string(seed()));
            if (std::filesystem::create_directory(folder, ec)) {
                path_ = Utf8Path(folder) + "/";
                return;
            }
        }
    }
    ~TempDir()
    {
        if (path_.empty())
            return;
        std::error_code ec;
        const std::filesystem::path root = FsPath(path_);
        // Folders made read-only by a test must become writable to go.
        for (auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool Ok() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};
