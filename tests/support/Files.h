// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whole-file reads and writes for fixtures, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// The empty text when the file cannot be read.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file; a file that cannot be written fails the test.
inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    EXPECT_TRUE(out.good()) << "cannot write " << path;
}
