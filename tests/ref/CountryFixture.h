// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "ref/CCountry.h"
#include "support/Files.h"
#include "support/TempDir.h"

// Writes an ARRL.DX of the given bytes into a scratch folder and loads it
// into a list of its own.
class CountryTest : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes)
    {
        const std::string path = dir / "ARRL.DX";
        WriteFile(path, bytes);
        return path;
    }
    // A file that can be read says nothing.
    void Load(const std::string& bytes) { EXPECT_TRUE(list.Load(Write(bytes).c_str()).empty()); }
    // Entity code of the call's entry, "?" when none.
    std::string Entity(const char* call) { return list.GetEntity(list.Find(call)); }

    TempDir dir;
    CCountry list;
};
