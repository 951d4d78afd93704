// SPDX-License-Identifier: GPL-3.0-or-later
// A process that dies while CloseLog writes a log back: whatever step it
// dies at, the file keeps every record, its index or none, and the trailing
// block its header announces.
#include "LogFixture.h"

#include "util/IoFault.h"

namespace {

// Every step from the armed one on fails: nothing after it reaches the file.
struct DieAt {
    explicit DieAt(long step) { ArmIoFault(step, true); }
    ~DieAt() { ArmIoFault(0, false); }
};

TEST_F(LogFileTest, DyingAtAnyStepOfTheCloseKeepsTheTrailingBlock)
{
    const std::string path = PathOf("KEEP.LGD");
    LogImage image;
    for (int i = 0; i < 300; ++i)
        image.records.push_back(MakeRecord(i % 2 ? "JA1AAA" : "K1ABC", 26, 801, 100 + i));
    for (int i = 0; i < 1000; ++i)
        image.trailing.push_back(static_cast<unsigned char>(i * 13 + 1));
    const Bytes original = image.Build();
    QSOREC changed = image.records[7];
    std::strcpy(changed.opt1, "W");

    // The steps of one close after a record was rewritten.
    long steps = 0;
    {
        WriteBytes(path, original);
        CLogFile log;
        ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
        ASSERT_EQ(log.WriteRecord(7, changed), 1);
        ArmIoFault(0, false);
        ASSERT_EQ(log.CloseLog(), 1);
        steps = IoStepsCounted();
    }
    ASSERT_GT(steps, 3);

    for (long step = 1; step <= steps; ++step) {
        WriteBytes(path, original);
        {
            CLogFile log;
            ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
            ASSERT_EQ(log.WriteRecord(7, changed), 1);
            DieAt die(step);
            EXPECT_EQ(log.CloseLog(), 0) << step;
        }
        const Bytes file = ReadBytes(path);
        ASSERT_EQ(CountOf(file), 300) << step;
        const std::size_t end = 256 + 300 * 256 + 300 * 16 + TrailingSizeOf(file);
        ASSERT_GE(file.size(), end) << "the header promises more than the file holds, step " << step;
        EXPECT_EQ(TrailingSizeOf(file), 1000u) << step;
        EXPECT_TRUE(std::equal(image.trailing.begin(), image.trailing.end(), file.begin() + 256 + 300 * 256 + 300 * 16))
            << "trailing block lost at step " << step;
        CLogFile reopened;
        ASSERT_EQ(reopened.OpenLog(path.c_str(), false), 1) << step;
        EXPECT_STREQ(reopened.IndexCall(299), "JA1AAA") << step;
    }
}

} // namespace
