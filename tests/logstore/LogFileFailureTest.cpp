// SPDX-License-Identifier: GPL-3.0-or-later
#include "LogFixture.h"

#include "support/Portable.h"
#include "support/ShownMessages.h"
#include "util/Globals.h"

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;

// Builds message text for a path: the path in single quotes, then the rest of the sentence.
std::string Quoted(const std::string& path, const char* rest)
{
    return "'" + path + "'" + rest;
}

// Opening a bad file tells the user once, leaves the object closed and the
// file exactly as it was, for a read-only open and an open for update alike.
TEST_F(LogFileTest, BadFilesAreRefusedAndLeftUntouched)
{
    LogImage good;
    good.records = {MakeRecord("JA1AAA", 26, 801, 100), MakeRecord("JA1BBB", 26, 801, 200)};
    const Bytes valid = good.Build();

    // Each variant spoils one thing a valid log needs: byte 18 is the 0x1A after the magic text,
    // byte 17 its last version digit, and the count is made negative.
    Bytes noEof = valid;
    noEof[18] = 0; // "TARNO DATA Ver1.00" without its 0x1A
    Bytes otherMagic = valid;
    otherMagic[17] = '1';
    LogImage negative = good;
    negative.count = -1 - 0x100;

    struct Case {
        const char* what;
        Bytes bytes;
    };
    // 239 bytes is one short of the 240-byte header a new log gets, so it is refused. The 250-byte
    // cut further down opens read-only instead.
    const Case cases[] = {
        {"empty file", {}},
        {"100 bytes", Bytes(100, 'T')},
        {"239 bytes of a valid log", Bytes(valid.begin(), valid.begin() + 239)},
        {"magic without 0x1A", noEof},
        {"another version", otherMagic},
        {"negative count", negative.Build()},
    };
    const std::string path = PathOf("BAD.LGD");
    for (const Case& c : cases) {
        // Both kinds of open must refuse with the same single error, and neither may change the
        // file.
        for (bool writable : {false, true}) {
            WriteBytes(path, c.bytes);
            CLogFile log;
            EXPECT_EQ(log.OpenLog(path.c_str(), writable), 0) << c.what;
            EXPECT_FALSE(log.IsOpen());
            EXPECT_EQ(log.RecordCount(), 0);
            // Closing an object whose open failed adds no message, so exactly one is expected.
            log.CloseLog();
            const auto told = Shown(log.Messages(), true);
            ASSERT_EQ(told.size(), 1u) << c.what;
            EXPECT_EQ(told[0].kind, MessageKind::Error);
            EXPECT_EQ(told[0].text, Quoted(path, " is not a correct format.")) << c.what;
            EXPECT_EQ(ReadBytes(path), c.bytes) << c.what << (writable ? " (update)" : "");
        }
    }
}

// A copy or download that stopped inside the records: read-only, its whole
// records are read with a warning that says how many; for update it is
// refused; the file is never changed.
TEST_F(LogFileTest, LogCutShortOpensReadOnlyWithItsWholeRecords)
{
    LogImage good;
    good.records = {MakeRecord("JA1AAA", 26, 801, 100), MakeRecord("JA1BBB", 26, 801, 200),
                    MakeRecord("JA1CCC", 26, 801, 300)};
    const Bytes valid = good.Build();
    LogImage huge = good;
    huge.count = 0x7FFFFFFF;
    struct Case {
        const char* what;
        Bytes bytes;
        int whole;
        long long announced;
    };
    // With a 256-byte header and 256 bytes per record, 256 + 2 * 256 + 100 holds two whole records
    // and part of a third. In the huge case all three records are there, but the count claims
    // 0x7FFFFFFF.
    const Case cases[] = {
        {"cut inside record 3", Bytes(valid.begin(), valid.begin() + 256 + 2 * 256 + 100), 2, 3},
        {"cut after record 1", Bytes(valid.begin(), valid.begin() + 256 + 256), 1, 3},
        {"header only", Bytes(valid.begin(), valid.begin() + 250), 0, 3},
        {"huge count", huge.Build(), 3, 0x7FFFFFFF},
    };
    const std::string path = PathOf("CUT.LGD");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.bytes);
        {
            CLogFile log;
            ASSERT_EQ(log.OpenLog(path.c_str(), false), 1);
            EXPECT_EQ(log.RecordCount(), c.whole);
            for (int n = 0; n < c.whole; ++n) {
                QSOREC r;
                ASSERT_EQ(log.ReadRecord(n, r), 1);
                EXPECT_STREQ(r.call, good.records[static_cast<size_t>(n)].call);
                // The call index comes from the whole records that were read, entry by entry.
                EXPECT_STREQ(log.IndexCall(n), good.records[static_cast<size_t>(n)].call);
            }
            // A cut log opened read-only refuses writes.
            EXPECT_EQ(log.WriteRecord(0, good.records[0]), 0);
            log.CloseLog();
            const auto told = Shown(log.Messages(), true);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].kind, MessageKind::Warning);
            EXPECT_EQ(told[0].text, Quoted(path, (" is cut short: " + std::to_string(c.whole) + " of its " +
                                                  std::to_string(c.announced) + " records were read.")
                                                     .c_str()));
        }
        {
            // The same file opened for update is refused with an error telling how many records
            // are there.
            CLogFile log;
            EXPECT_EQ(log.OpenLog(path.c_str(), true), 0);
            EXPECT_FALSE(log.IsOpen());
            const auto told = Shown(log.Messages(), true);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].kind, MessageKind::Error);
            EXPECT_EQ(told[0].text,
                      Quoted(path, (" is cut short: only " + std::to_string(c.whole) + " of its " +
                                    std::to_string(c.announced) + " records are there. It is not written to.")
                                       .c_str()));
        }
        // Neither open, nor the close of the read-only one, changes a byte.
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

TEST_F(LogFileTest, FileWithoutWriteBitsIsReadOnly)
{
    const std::string path = PathOf("RO.LGD");
    LogImage good;
    good.records = {MakeRecord("JA1AAA", 26, 801, 100)};
    const Bytes valid = good.Build();
    WriteBytes(path, valid);
    // Only read bits are left, so the file cannot be opened for writing.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    MessageList told;
    CLogFile log(&told);
    // Asked for update, the open fails with a single read-only message rather than falling back to
    // reading.
    EXPECT_EQ(log.OpenLog(path.c_str(), true), 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(Shown(told[0], true).text, Quoted(path, " is read-only."));

    told.clear();
    // Opened read-only, the write gives 0 and clearing and sorting leave the file alone. The sort
    // and close still give 1, and nothing is reported.
    ASSERT_EQ(log.OpenLog(path.c_str(), false), 1);
    EXPECT_EQ(log.WriteRecord(1, MakeRecord("JA2BBB", 26, 801, 200)), 0);
    log.ClearLog();
    EXPECT_EQ(log.SortByDateTime(0, 0), 1);
    EXPECT_EQ(log.CloseLog(), 1);
    EXPECT_TRUE(told.empty()) << "a read-only log refuses writes quietly";
    EXPECT_EQ(ReadBytes(path), valid);
}

TEST_F(LogFileTest, MissingFileCannotBeOpenedReadOnly)
{
    const std::string path = PathOf("NONE.LGD");
    MessageList told;
    CLogFile log(&told);
    // A read-only open of a missing path fails and creates no file.
    EXPECT_EQ(log.OpenLog(path.c_str(), false), 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, MessageKind::Error);
    EXPECT_EQ(Shown(told[0], true).text, "Cannot open '" + path + "'.");
    EXPECT_FALSE(fs::exists(path));

    // A folder, or a path in a folder that does not exist, for update.
    told.clear();
    // Dropping the last character of the fixture's directory path, which ends in a separator,
    // names the folder itself.
    const std::string folder = dir_.Path().substr(0, dir_.Path().size() - 1);
    EXPECT_EQ(log.OpenLog(folder.c_str(), true), 0);
    const std::string nowhere = PathOf("NO-SUCH-DIR/X.LGD");
    EXPECT_EQ(log.OpenLog(nowhere.c_str(), true), 0);
    const auto shown = Shown(told, true);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Cannot open '" + folder + "'.");
    EXPECT_EQ(shown[1].text, "Cannot open '" + nowhere + "'.");
}

TEST_F(LogFileTest, FileVanishingWhileOpenIsReported)
{
    SKIP_ON_WINDOWS("a file that is open cannot be removed there");
    const std::string path = PathOf("GONE.LGD");
    LogImage good;
    good.records = {MakeRecord("JA1AAA", 26, 801, 100)};
    WriteBytes(path, good.Build());

    MessageList told;
    CLogFile log(&told);
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    // The pending write means the close has to update the file, which is gone by then.
    ASSERT_EQ(log.WriteRecord(1, MakeRecord("JA2BBB", 26, 801, 200)), 1);
    fs::remove(path);
    QSOREC r;
    EXPECT_EQ(log.ReadRecord(0, r), 1) << "the open handle still reads";
    EXPECT_EQ(log.CloseLog(), 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, MessageKind::Error);
    // The system's reason follows on a line of its own.
    EXPECT_EQ(Shown(told[0], true).text, "Could not update '" + path + "'\r\n" + std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(path)) << "nothing is made up in its place";

    told.clear();
    // With the file gone, opening by the same path fails.
    EXPECT_EQ(log.OpenLog(path.c_str(), false), 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(Shown(told[0], true).text, "Cannot open '" + path + "'.");
}

#ifndef _WIN32
// Records reach the disk some time after WriteRecord took them; a write that
// fails then (here: past the file size limit) still stops the writer and is
// reported again at the close, which gives 0.
TEST_F(LogFileTest, WriteFailingOnTheWayToTheDiskIsReported)
{
    const std::string path = PathOf("LIMIT.LGD");
    CLogFile log;
    // The log is opened before the limit is set, so the new file's header is written normally.
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // 300 KiB holds about (307200 - 256) / 256 = 1199 records after the header, well below the
    // 10000 the loop tries.
    limited.rlim_cur = 300 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    // The loop stops at the first WriteRecord giving 0. Because records reach the disk later, that
    // can be some records after the failing write.
    int written = 0;
    while (written < 10000 && log.WriteRecord(written, MakeRecord("JA1AAA", 26, 801, 100)))
        ++written;
    const int closed = log.CloseLog();

    // The limit and handler are put back before any assertion, since a failing ASSERT returns
    // early and would leave the process limited.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_LT(written, 10000) << "the writer learns of the failure";
    EXPECT_EQ(closed, 0);
    const auto told = Shown(log.Messages(), true);
    ASSERT_GE(told.size(), 1u);
    // The first message is the update failure, with the system's EFBIG text on its own line.
    EXPECT_EQ(told[0].text, "Could not update '" + path + "'\r\n" + std::strerror(EFBIG));
}
#endif

} // namespace
