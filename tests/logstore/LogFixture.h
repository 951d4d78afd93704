// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the log-store tests: a scratch folder per test, records
// made from a few fields, and log files assembled byte by byte so that the
// tests state the file format themselves instead of trusting CLogFile.

#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline QSOREC MakeRecord(const char* call, int year, int date, int timeOn, int mode = 8)
{
    QSOREC r;
    std::memset(&r, 0, sizeof r);
    // A longer call is cut to the slot, as a log stores it.
    std::memcpy(r.call, call, std::min(std::strlen(call), sizeof r.call - 1));
    r.year = static_cast<std::uint8_t>(year);
    r.date = static_cast<std::uint16_t>(date);
    r.time_on = static_cast<std::uint16_t>(timeOn);
    r.band = 6;
    r.mode = static_cast<std::uint8_t>(mode);
    std::strcpy(r.his, "595001");
    std::strcpy(r.my, "595002");
    return r;
}

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::int32_t CountOf(const Bytes& file)
{
    return static_cast<std::int32_t>(file[28] | file[29] << 8 | file[30] << 16 | static_cast<unsigned>(file[31]) << 24);
}

inline unsigned TrailingSizeOf(const Bytes& file)
{
    return file[24] | file[25] << 8;
}

// What a log file holds, to be laid out by Build().
struct LogImage {
    std::vector<QSOREC> records;
    int indexState = 2;
    std::optional<std::int32_t> count;  // header count; none = records.size()
    std::vector<std::string> userModes; // slot names
    Bytes index;                        // written after the records as given; empty + state 2 = built from calls
    Bytes trailing;
    int trailingSize = -1; // header field; -1 = trailing.size()

    Bytes Build() const
    {
        Bytes file(256, 0);
        std::memcpy(file.data(), "TARNO DATA Ver1.00\x1A", 20);
        const std::int32_t n = count ? *count : static_cast<std::int32_t>(records.size());
        const unsigned ts =
            trailingSize < 0 ? static_cast<unsigned>(trailing.size()) : static_cast<unsigned>(trailingSize);
        file[24] = static_cast<unsigned char>(ts);
        file[25] = static_cast<unsigned char>(ts >> 8);
        file[27] = static_cast<unsigned char>(indexState);
        for (int i = 0; i < 4; ++i)
            file[28 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(n) >> (8 * i));
        for (std::size_t s = 0; s < userModes.size(); ++s)
            std::memcpy(file.data() + 48 + 6 * s, userModes[s].data(), std::min<std::size_t>(6, userModes[s].size()));
        for (const QSOREC& r : records) {
            const auto* p = reinterpret_cast<const unsigned char*>(&r);
            file.insert(file.end(), p, p + sizeof r);
        }
        if (indexState == 2 && index.empty()) {
            for (const QSOREC& r : records)
                file.insert(file.end(), r.call, r.call + 16);
        } else {
            file.insert(file.end(), index.begin(), index.end());
        }
        file.insert(file.end(), trailing.begin(), trailing.end());
        return file;
    }
};

// A scratch folder of its own for each test, removed afterwards.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Ok()); }
    std::string PathOf(const char* name) const { return dir_ / name; }

    TempDir dir_;
};
