// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFixture.h"

#include "logstore/CLogStream.h"

#include <random>

namespace {

namespace fs = std::filesystem;

// Random reads and writes over a file several times the size of the cache,
// beyond its end and across block edges, against a plain byte array: every
// read sees the last write, and the file ends up holding exactly the array.
TEST_F(LogFileTest, CachedStreamReadsItsWritesAndLeavesTheSameBytes)
{
    const std::string path = PathOf("STREAM.BIN");
    Bytes start(70000);
    for (std::size_t i = 0; i < start.size(); ++i)
        start[i] = static_cast<unsigned char>(i * 31 + 7);
    WriteBytes(path, start);

    const long long span = 3 * CLogStream::kBlocks * static_cast<long long>(CLogStream::kBlockSize);
    std::mt19937 random(7);
    Bytes model = start;
    CLogStream stream;
    ASSERT_TRUE(stream.Open(path.c_str(), "r+b"));
    for (int step = 0; step < 20000; ++step) {
        const long long offset = static_cast<long long>(random() % static_cast<unsigned>(span));
        std::size_t size = random() % 600 + 1;
        if (step % 500 == 0)
            size = CLogStream::kBlockSize * 2 + 100; // whole blocks and both edges
        if (random() % 2) {
            Bytes data(size);
            for (auto& b : data)
                b = static_cast<unsigned char>(random());
            ASSERT_TRUE(stream.Write(offset, data.data(), size));
            if (model.size() < offset + size)
                model.resize(offset + size, 0); // a gap reads as zeros
            std::copy(data.begin(), data.end(), model.begin() + offset);
        } else {
            Bytes data(size, 0xAA);
            const bool inside = offset + static_cast<long long>(size) <= static_cast<long long>(model.size());
            ASSERT_EQ(stream.Read(offset, data.data(), size), inside) << step;
            if (inside) {
                ASSERT_TRUE(std::equal(data.begin(), data.end(), model.begin() + offset)) << step;
            }
        }
        ASSERT_EQ(stream.Size(), static_cast<long long>(model.size()));
        if (step % 3000 == 0) {
            ASSERT_TRUE(stream.Flush());
        }
    }
    ASSERT_TRUE(stream.Close());
    EXPECT_EQ(ReadBytes(path), model);
}

// A write that cannot reach the disk is not lost without a word: once it
// fails, later writes fail and so do Flush and Close.
TEST_F(LogFileTest, CachedStreamReportsAWriteThatFailsLater)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    CLogStream stream;
    ASSERT_TRUE(stream.Open("/dev/full", "r+b"));
    const Bytes data(256, 1);
    EXPECT_TRUE(stream.Write(0, data.data(), data.size())) << "cached";
    EXPECT_FALSE(stream.Flush());
    EXPECT_FALSE(stream.Write(256, data.data(), data.size()));
    EXPECT_FALSE(stream.Close());

    ASSERT_TRUE(stream.Open("/dev/full", "r+b"));
    for (long long at = 0; at < 40LL * static_cast<long long>(CLogStream::kBlockSize); at += 256) {
        if (!stream.Write(at, data.data(), data.size()))
            break;
    }
    EXPECT_FALSE(stream.Write(0, data.data(), data.size())) << "a block pushed out of the cache failed";
    EXPECT_FALSE(stream.Close());
}

} // namespace
