#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ref/CCountry.h"

// Writes an ARRL.DX of the given bytes into the test's temporary folder and
// loads it into a list of its own.
class CountryTest : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes)
    {
        const std::string path = ::testing::TempDir() + "ARRL-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".DX";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    void Load(const std::string& bytes) { list.Load(Write(bytes).c_str()); }
    // Entity code of the call's entry, "?" when none.
    std::string Entity(const char* call) { return list.GetEntity(list.Find(call)); }

    CCountry list;
};
