// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFixture.h"

#include "logstore/BandMode.h"
#include "logstore/DateTime.h"

#include <random>

namespace {

namespace fs = std::filesystem;

TEST_F(LogFileTest, NewLogHoldsHeaderRecordsAndCallIndex)
{
    const std::string path = PathOf("NEW.LGD");
    MessageList told;
    const QSOREC recs[] = {MakeRecord("JA1AAA", 26, 801, 100), MakeRecord("W1AW/KH6ABCDEFGHIJ", 26, 802, 200),
                           MakeRecord("JR2BBB", 26, 803, 300)};
    {
        CLogFile log(&told);
        ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
        const Bytes fresh = ReadBytes(path);
        // Opening a new path for update writes a 240-byte header at once. Byte 27, which reads 2
        // once an index is stored, is still 0.
        ASSERT_EQ(fresh.size(), 240u) << "a new log gets its header at once";
        EXPECT_EQ(fresh[27], 0) << "no index yet";
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(log.WriteRecord(i, recs[i]), 1);
        // Index entries keep the first 16 bytes of the call, so the 18-character call is cut.
        EXPECT_STREQ(log.IndexCall(1), "W1AW/KH6ABCDEFGH") << "16 bytes of the call";
        ASSERT_EQ(log.CloseLog(), 1);
    }
    EXPECT_TRUE(told.empty());

    const Bytes file = ReadBytes(path);
    // The file is a 256-byte header, three 256-byte records and three 16-byte index entries: 256 +
    // 768 + 48 = 1072.
    ASSERT_EQ(file.size(), 1072u);
    // The 20 bytes compared include the 0x1A and the zero after it.
    EXPECT_EQ(std::memcmp(file.data(), "TARNO DATA Ver1.00\x1A\0", 20), 0);
    EXPECT_EQ(CountOf(file), 3);
    EXPECT_EQ(file[27], 2);
    EXPECT_EQ(TrailingSizeOf(file), 0u);
    // Apart from bytes 27 and 28, the rest of the header is zero for this log, which has no user
    // modes and no trailing block.
    for (std::size_t i = 20; i < 256; ++i) {
        if (i != 27 && i != 28) {
            EXPECT_EQ(file[i], 0) << "byte " << i;
        }
    }
    // Records start at 256 and the index at 256 + 3 * 256 = 1024.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::memcmp(file.data() + 256 + 256 * i, &recs[i], 256), 0) << "record " << i;
        EXPECT_EQ(std::memcmp(file.data() + 1024 + 16 * i, recs[i].call, 16), 0) << "index " << i;
    }

    // Read back, and a read-only open and close leaves every byte as it was.
    CLogFile log(&told);
    ASSERT_EQ(log.OpenLog(path.c_str(), false), 1);
    EXPECT_EQ(log.RecordCount(), 3);
    QSOREC r;
    ASSERT_EQ(log.ReadRecord(2, r), 1);
    EXPECT_EQ(std::memcmp(&r, &recs[2], 256), 0);
    EXPECT_STREQ(log.IndexCall(0), "JA1AAA");
    EXPECT_EQ(log.WriteRecord(0, recs[1]), 0) << "read-only";
    log.CloseLog();
    // A read-only open and close leave the file byte for byte the same.
    EXPECT_EQ(ReadBytes(path), file);
    EXPECT_TRUE(told.empty());
}

TEST_F(LogFileTest, UnfinishedLastRecordIsDroppedAtClose)
{
    const std::string path = PathOf("DROP.LGD");
    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    log.WriteRecord(0, MakeRecord("JA1AAA", 26, 801, 100));
    log.WriteRecord(1, MakeRecord("JA1BBB", 26, 801, 200));
    // The third record has start time 0. As the last record it is left out at close, giving 256 +
    // 2 * 256 + 2 * 16 = 800 bytes, with index entry 1 at 256 + 512 + 16.
    log.WriteRecord(2, MakeRecord("JA1CCC", 26, 801, 0));
    ASSERT_EQ(log.CloseLog(), 1);
    const Bytes file = ReadBytes(path);
    EXPECT_EQ(file.size(), 800u);
    EXPECT_EQ(CountOf(file), 2);
    EXPECT_EQ(std::memcmp(file.data() + 256 + 512 + 16, "JA1BBB", 6), 0);
}

TEST_F(LogFileTest, ClearLogCutsTheFileAtTheNextClose)
{
    const std::string path = PathOf("CLEAR.LGD");
    LogImage image;
    for (int i = 0; i < 10; ++i)
        image.records.push_back(MakeRecord(("JA1A" + std::to_string(i)).c_str(), 26, 801, 100 + i));
    image.trailing = Bytes(5, 0xEE);
    WriteBytes(path, image.Build());

    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    // ClearLog sets the count to 0 at once; the ten old records leave the file only at the close.
    log.ClearLog();
    EXPECT_EQ(log.RecordCount(), 0);
    log.WriteRecord(0, MakeRecord("7K1XYZ", 26, 805, 10));
    log.WriteRecord(1, MakeRecord("8J1ABC", 26, 806, 20));
    ASSERT_EQ(log.CloseLog(), 1);

    const Bytes file = ReadBytes(path);
    // Two records, their index and the five trailing bytes. The second index entry begins 16 bytes
    // after the first, which is zero-padded.
    ASSERT_EQ(file.size(), 256u + 2 * 256 + 2 * 16 + 5);
    EXPECT_EQ(CountOf(file), 2);
    EXPECT_EQ(std::memcmp(file.data() + 768,
                          "7K1XYZ\0\0\0\0\0\0\0\0\0\0"
                          "8J1ABC",
                          22),
              0);
    EXPECT_EQ(Bytes(file.end() - 5, file.end()), Bytes(5, 0xEE));
}

TEST_F(LogFileTest, TrailingBlockFollowsTheNewIndexUnchanged)
{
    // For both sizes, the block must land after the added record and index entry, 272 bytes
    // further on, and still match.
    for (std::size_t size : {std::size_t{100}, std::size_t{40000}}) {
        const std::string path = PathOf("TRAIL.LGD");
        LogImage image;
        image.records = {MakeRecord("JA1AAA", 26, 801, 100)};
        for (std::size_t i = 0; i < size; ++i)
            image.trailing.push_back(static_cast<unsigned char>(i * 7 + 3));
        WriteBytes(path, image.Build());

        CLogFile log;
        ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
        log.WriteRecord(1, MakeRecord("JA2BBB", 26, 802, 100));
        ASSERT_EQ(log.CloseLog(), 1);

        const Bytes file = ReadBytes(path);
        ASSERT_EQ(file.size(), 256 + 2 * 256 + 2 * 16 + size) << size;
        EXPECT_EQ(TrailingSizeOf(file), size);
        EXPECT_EQ(Bytes(file.end() - static_cast<long>(size), file.end()), image.trailing) << size;
    }
}

TEST_F(LogFileTest, MissingOlderOrShortIndexIsRebuiltFromRecords)
{
    const std::string path = PathOf("IDX.LGD");
    LogImage image;
    image.records = {MakeRecord("JA1AAA", 26, 801, 100), MakeRecord("JA2BBB", 26, 801, 200),
                     MakeRecord("JA3CCC", 26, 801, 300)};
    image.trailing = {1, 2, 3, 4};

    struct Variant {
        const char* what;
        int state;
        Bytes index;
        Bytes trailing;
    };
    // State 0 is no index, 1 an older index of two bytes per record, and 2 the current 16-byte
    // index. In the short case 20 bytes stand where 48 are needed.
    const Variant variants[] = {
        {"no index", 0, {}, image.trailing},
        {"older 2-byte index", 1, Bytes(6, 0x55), image.trailing},
        // A stored index that ends early: the file has nothing after it.
        {"short index", 2, Bytes(20, 'X'), {}},
    };
    for (const Variant& v : variants) {
        LogImage im = image;
        im.indexState = v.state;
        im.index = v.index;
        im.trailing = v.trailing;
        // The header claims 4 trailing bytes in every variant. After the close it must state what
        // really follows, which is 0 in the short case.
        im.trailingSize = 4;
        WriteBytes(path, im.Build());

        CLogFile log;
        ASSERT_EQ(log.OpenLog(path.c_str(), true), 1) << v.what;
        // Whatever index was stored, calls come from the records, and numbers out of range give an
        // empty call.
        EXPECT_STREQ(log.IndexCall(2), "JA3CCC") << v.what;
        EXPECT_STREQ(log.IndexCall(3), "") << v.what;
        EXPECT_STREQ(log.IndexCall(-1), "") << v.what;
        log.WriteRecord(3, MakeRecord("JA4DDD", 26, 801, 400));
        ASSERT_EQ(log.CloseLog(), 1) << v.what;

        const Bytes file = ReadBytes(path);
        EXPECT_EQ(file[27], 2) << v.what;
        // Four records and a full index: the index starts at 256 + 4 * 256 = 1280, and entry 2 is
        // 32 bytes into it.
        ASSERT_EQ(file.size(), 256 + 4 * 256 + 4 * 16 + v.trailing.size()) << v.what;
        EXPECT_EQ(std::memcmp(file.data() + 1280 + 32, "JA3CCC", 6), 0) << v.what;
        EXPECT_EQ(TrailingSizeOf(file), v.trailing.size()) << "the header tells what really follows";
        EXPECT_EQ(Bytes(file.end() - static_cast<long>(v.trailing.size()), file.end()), v.trailing) << v.what;
    }
}

TEST_F(LogFileTest, StoredIndexIsUsedWithoutReadingRecords)
{
    const std::string path = PathOf("STORED.LGD");
    LogImage image;
    image.records = {MakeRecord("JA1AAA", 26, 801, 100)};
    // The stored index says FROMINDEX while the record says JA1AAA, so the result shows which
    // source was used.
    image.index = Bytes(16, 0);
    std::memcpy(image.index.data(), "FROMINDEX", 9);
    WriteBytes(path, image.Build());
    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), false), 1);
    EXPECT_STREQ(log.IndexCall(0), "FROMINDEX");
}

TEST_F(LogFileTest, ReadPastTheEndGivesZeroRecordAndWriteAtCountAppends)
{
    const std::string path = PathOf("RW.LGD");
    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    ASSERT_EQ(log.WriteRecord(0, MakeRecord("JA1AAA", 26, 801, 100)), 1);
    // The record is filled with non-zero data so the failing read can be seen to clear it.
    QSOREC r = MakeRecord("GARBAGE", 1, 1, 1);
    // Reading at the count fails and leaves a zeroed record. A negative number also fails.
    EXPECT_EQ(log.ReadRecord(1, r), 0);
    EXPECT_EQ(r.call[0], 0);
    EXPECT_EQ(+r.date, 0);
    EXPECT_EQ(log.ReadRecord(-1, r), 0);
    // Writing at the count appends a record.
    ASSERT_EQ(log.WriteRecord(log.RecordCount(), MakeRecord("JA2BBB", 26, 801, 200)), 1);
    EXPECT_EQ(log.RecordCount(), 2);
    ASSERT_EQ(log.ReadRecord(1, r), 1);
    EXPECT_STREQ(r.call, "JA2BBB");
}

TEST_F(LogFileTest, SortPutsRecordsInDateTimeOrder)
{
    const std::string path = PathOf("SORT.LGD");
    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    // One hour is 1800 two-second units, so 23 * h + 59 * 30 is 23:59:00.
    const int h = 1800;
    log.WriteRecord(0, MakeRecord("D0802", 26, 802, 10 * h));
    log.WriteRecord(1, MakeRecord("B0801A", 26, 801, 12 * h));
    log.WriteRecord(2, MakeRecord("C0801B", 26, 801, 23 * h + 59 * 30));
    log.WriteRecord(3, MakeRecord("A0731", 26, 731, 20 * h));
    log.WriteRecord(4, MakeRecord("Z9912", 99, 1231, 1));
    ASSERT_EQ(log.SortByDateTime(0, log.RecordCount()), 1);
    // Year 99 sorts before year 26, so Z9912 comes first.
    const char* expected[] = {"Z9912", "A0731", "B0801A", "C0801B", "D0802"};
    for (int i = 0; i < 5; ++i) {
        QSOREC r;
        ASSERT_EQ(log.ReadRecord(i, r), 1);
        EXPECT_STREQ(r.call, expected[i]) << i;
        EXPECT_STREQ(log.IndexCall(i), expected[i]) << "index follows the records";
    }
    ASSERT_EQ(log.CloseLog(), 1);
    const Bytes file = ReadBytes(path);
    // After the close the stored index is in sorted order too: entry 1, at 256 + 5 * 256 + 16,
    // holds A0731.
    EXPECT_EQ(std::memcmp(file.data() + 256 + 5 * 256 + 16, "A0731", 6), 0);

    // A part of the log only.
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    QSOREC late = MakeRecord("LATE", 26, 901, 1);
    log.WriteRecord(0, late);
    // Records 0 to 2, with 2 included, are sorted. LATE, the latest of them, ends at 2, while
    // records 3 and 4 are untouched.
    ASSERT_EQ(log.SortByDateTime(0, 2), 1);
    QSOREC r;
    log.ReadRecord(2, r);
    EXPECT_STREQ(r.call, "LATE");
    log.ReadRecord(4, r);
    EXPECT_STREQ(r.call, "D0802");
}

// The sort is not stable, so the order of records with equal times is the
// one that this Shell sort (its gaps, its compare, its swaps) gives; files
// sorted elsewhere by the same rule must come out the same, byte for byte.
TEST_F(LogFileTest, SortLeavesEqualTimesInTheShellSortOrder)
{
    const std::string path = PathOf("SHELL.LGD");
    // A fixed seed gives the same records on every run.
    std::mt19937 random(11);
    LogImage image;
    // More records than the file cache holds, and few distinct times.
    for (int i = 0; i < 3000; ++i) {
        // About a third of the records get year 99, dates run 801 to 804, and start times take one
        // of five hours, so many records tie.
        const int year = random() % 3 ? 26 : 99;
        const int date = 801 + static_cast<int>(random() % 4);
        const int timeOn = 1 + static_cast<int>(random() % 5) * 1800;
        char call[17];
        std::snprintf(call, sizeof call, "C%d", i);
        image.records.push_back(MakeRecord(call, year, date, timeOn));
    }
    WriteBytes(path, image.Build());

    std::vector<QSOREC> expected = image.records;
    // Replays the same Shell sort. Gaps start at half the count, 1500 for 3000 records, and halve
    // down to 1. Each pass swaps records a gap apart while the earlier one compares greater.
    const int n = static_cast<int>(expected.size()) - 1;
    for (int gap = (n + 1) / 2; gap > 0; gap /= 2) {
        for (int i = gap; i <= n; ++i) {
            for (int j = i - gap; j >= 0 && CompareDateTime(expected[j], expected[j + gap]) > 0; j -= gap)
                std::swap(expected[j], expected[j + gap]);
        }
    }

    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    ASSERT_EQ(log.SortByDateTime(0, log.RecordCount()), 1);
    ASSERT_EQ(log.CloseLog(), 1);
    LogImage sorted;
    sorted.records = expected;
    // The whole file is compared, so the records and the index built from them must both follow
    // the replayed order.
    EXPECT_TRUE(ReadBytes(path) == sorted.Build());
}

TEST_F(LogFileTest, RebuildCompactsTheUserModeTable)
{
    const std::string path = PathOf("MODES.LGD");
    LogImage image;
    image.indexState = 0;
    // A mode value of 48 + k names slot k of this table: 48 + 3 is PD120 and 48 + 5 is SCOTTY.
    image.userModes = {"JT65", "FT8", "OLIVIA", "PD120", "ROBOT", "SCOTTY"};
    image.records = {MakeRecord("JA1AAA", 26, 801, 100, 48 + 3), MakeRecord("JA1BBB", 26, 801, 200, 8),
                     MakeRecord("JA1CCC", 26, 801, 300, 48 + 5), MakeRecord("JA1DDD", 26, 801, 400, 48 + 3),
                     // Slot 9 holds no name: the record must not take one.
                     MakeRecord("JA1EEE", 26, 801, 500, 48 + 9),
                     // No slot at all: left as it is.
                     MakeRecord("JA1FFF", 26, 801, 600, 200)};
    const Bytes original = image.Build();

    // Read-only: nothing can be re-mapped, so nothing is compacted.
    WriteBytes(path, original);
    {
        CLogFile log;
        ASSERT_EQ(log.OpenLog(path.c_str(), false), 1);
        // The table sits at header offset 48 and is 192 bytes long. Opened read-only, it is handed
        // out unchanged.
        EXPECT_EQ(std::memcmp(log.UserModeTable(), original.data() + 48, 192), 0);
        EXPECT_STREQ(log.IndexCall(5), "JA1FFF");
    }
    EXPECT_EQ(ReadBytes(path), original);

    {
        CLogFile log;
        ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
        char text[7];
        QSOREC r;
        log.ReadRecord(2, r);
        // Before the close the old slot numbers still apply. The buffer holds six characters and a
        // terminator.
        EXPECT_STREQ(ModeText(log.UserModeTable(), r.mode, text), "SCOTTY");
        ASSERT_EQ(log.CloseLog(), 1);
    }
    const Bytes file = ReadBytes(path);
    EXPECT_EQ(file[27], 2);
    ASSERT_EQ(file.size(), 256 + 6 * 256 + 6 * 16u);
    // Only PD120 and SCOTTY are in use, so they move into the first two six-byte slots and every
    // other table byte becomes zero.
    EXPECT_EQ(std::memcmp(file.data() + 48, "PD120\0SCOTTY", 12), 0);
    EXPECT_EQ(Bytes(file.begin() + 60, file.begin() + 240), Bytes(180, 0));
    // PD120 becomes 48 and SCOTTY 49. The record pointing at empty slot 9 gets the next slot, 50,
    // whose name stays empty. Values 8 and 200 are unchanged, and the mode byte is at offset 69 of
    // each record.
    const int modes[] = {48, 8, 49, 48, 50, 200};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(file[256 + 256 * i + 69], modes[i]) << "record " << i;
}

TEST_F(LogFileTest, LogWithoutRecordsIsDeletedAtClose)
{
    const std::string fresh = PathOf("FRESH.LGD");
    CLogFile log;
    ASSERT_EQ(log.OpenLog(fresh.c_str(), true), 1);
    ASSERT_TRUE(fs::exists(fresh));
    // A new log that gets no records is removed at close.
    ASSERT_EQ(log.CloseLog(), 1);
    EXPECT_FALSE(fs::exists(fresh));

    // An existing empty log opened for update goes too; read-only it stays.
    const std::string empty = PathOf("EMPTY.LGD");
    WriteBytes(empty, LogImage{}.Build());
    ASSERT_EQ(log.OpenLog(empty.c_str(), false), 1);
    log.CloseLog();
    EXPECT_TRUE(fs::exists(empty));
    // The same empty file, opened for update, is deleted at close.
    ASSERT_EQ(log.OpenLog(empty.c_str(), true), 1);
    log.CloseLog();
    EXPECT_FALSE(fs::exists(empty));

    // A cleared log with every record gone.
    const std::string cleared = PathOf("CLEARED.LGD");
    LogImage one;
    one.records = {MakeRecord("JA1AAA", 26, 801, 100)};
    WriteBytes(cleared, one.Build());
    ASSERT_EQ(log.OpenLog(cleared.c_str(), true), 1);
    // Clearing every record also makes the close delete the file.
    log.ClearLog();
    ASSERT_EQ(log.CloseLog(), 1);
    EXPECT_FALSE(fs::exists(cleared));
}

TEST_F(LogFileTest, WriteOnAClosedLogOpensItByItsPath)
{
    const std::string path = PathOf("REOPEN.LGD");
    LogImage one;
    one.records = {MakeRecord("JA1AAA", 26, 801, 100)};
    WriteBytes(path, one.Build());
    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    ASSERT_EQ(log.CloseLog(), 1);
    // WriteRecord on a closed object opens the path it remembers and appends there, and the log
    // stays open.
    ASSERT_EQ(log.WriteRecord(1, MakeRecord("JA2BBB", 26, 801, 200)), 1);
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.RecordCount(), 2);
    EXPECT_STREQ(log.FullPath(), path.c_str());
}

} // namespace
