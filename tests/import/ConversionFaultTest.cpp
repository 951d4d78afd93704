// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion that fails at any step of its writing, once (a full disk) or
// for good (the process dies), leaves the converted log as it was, or no
// file where there was none: never an empty or partial log that later runs
// would take for a good one.
#include "import/ImportDriver.h"
#include "import/ImportFixture.h"
#include "support/ShownMessages.h"
#include "util/IoFault.h"

#include <cerrno>
#include <filesystem>

namespace {

struct FaultAt {
    FaultAt(long step, bool dies) { ArmIoFault(step, dies); }
    ~FaultAt() { ArmIoFault(0, false); }
};

std::string Adif(int qsos, const char* call)
{
    std::string text = "<EOH>\n";
    for (int i = 0; i < qsos; ++i) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "<CALL:%zu>%s<QSO_DATE:8>200908%02d<TIME_ON:4>%02d%02d<BAND:3>20m<MODE:4>SSTV"
                      "<RST_SENT:6>595%03d<RST_RCVD:6>595%03d<EOR>\n",
                      std::strlen(call), call, 1 + i % 28, i % 24, i % 60, i % 1000, i % 1000);
        text += line;
    }
    return text;
}

TEST(ConversionFault, FailingAtAnyStepLeavesTheConvertedLogOldOrNew)
{
    TempDir dir;
    const std::string foreign = dir / "new.adi";
    const std::string out = dir / "OUT.LGD";
    WriteFile(foreign, Adif(300, "K1ABC"));
    WriteFile(dir / "old.adi", Adif(20, "JA1ZZZ"));
    MessageList told;
    CLogFile modeLog(&told);

    // The good log a --force conversion would replace, and what it becomes.
    ASSERT_EQ(ConvertForeignFile(ForeignAdif, (dir / "old.adi").c_str(), out.c_str(), modeLog, told), 1);
    const std::string original = ReadFile(out);
    ArmIoFault(0, false);
    ASSERT_EQ(ConvertForeignFile(ForeignAdif, foreign.c_str(), out.c_str(), modeLog, told), 1);
    const long steps = IoStepsCounted();
    const std::string expected = ReadFile(out);
    ASSERT_NE(original, expected);
    ASSERT_GT(steps, 4);

    for (bool dies : {false, true}) {
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE(testing::Message() << (dies ? "dies" : "fails once") << " at step " << step);
            WriteFile(out, original);
            told.clear();
            int result = 0;
            {
                FaultAt fault(step, dies);
                result = ConvertForeignFile(ForeignAdif, foreign.c_str(), out.c_str(), modeLog, told);
            }
            const std::string now = ReadFile(out);
            ASSERT_TRUE(now == original || now == expected) << "a converted log neither old nor new";
            if (now == original) {
                EXPECT_EQ(result, 0);
                ASSERT_GE(told.size(), 1u);
                const std::string text = Shown(told[0], true).text;
                EXPECT_EQ(text.rfind("Could not update '" + out + "'\r\n", 0), 0u) << text;
            }
            int files = 0;
            std::string names;
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
                const std::string name = entry.path().filename().string();
                files += name.rfind("OUT.LGD", 0) == 0;
                names += " " + name;
            }
            EXPECT_EQ(files, 1) << "a copy was left beside the log:" << names;
        }
    }
}

TEST(ConversionFault, FailedFirstConversionLeavesNoLog)
{
    TempDir dir;
    const std::string foreign = dir / "new.adi";
    const std::string out = dir / "OUT.LGD";
    WriteFile(foreign, Adif(50, "K1ABC"));
    MessageList told;
    CLogFile modeLog(&told);
    // The first and the last step: the first record write, the rename.
    ArmIoFault(0, false);
    ASSERT_EQ(ConvertForeignFile(ForeignAdif, foreign.c_str(), out.c_str(), modeLog, told), 1);
    const long steps = IoStepsCounted();
    for (long step : {1L, steps}) {
        std::filesystem::remove(out);
        {
            FaultAt fault(step, true);
            EXPECT_EQ(ConvertForeignFile(ForeignAdif, foreign.c_str(), out.c_str(), modeLog, told), 0) << step;
        }
        EXPECT_FALSE(std::filesystem::exists(out)) << step;
    }
}

// Every ending of a conversion that does not produce a new log with a
// record leaves the log it would replace byte for byte as it was, and
// makes none where there was none.
TEST(ConversionFault, EveryEndingWithoutANewLogKeepsTheOldOne)
{
    TempDir dir;
    const std::string out = dir / "OUT.LGD";
    WriteFile(dir / "old.adi", Adif(20, "JA1ZZZ"));
    MessageList told;
    CLogFile modeLog(&told);
    ASSERT_EQ(ConvertForeignFile(ForeignAdif, (dir / "old.adi").c_str(), out.c_str(), modeLog, told), 1);
    const std::string original = ReadFile(out);

    const std::string cw = "<CALL:4>W1AW<QSO_DATE:8>20250815<TIME_ON:4>1240<MODE:2>CW<BAND:3>20m<EOR>\n";
    const std::string undated = "<CALL:6>JA1ABC<TIME_ON:4>1230<MODE:4>SSTV<BAND:3>20m<EOR>\n";
    struct Case {
        const char* what;
        std::string content; // of the foreign file; a folder when null
        bool isFolder;
        long failAt; // the file step that fails (a full disk), 0 for none
        int result;
        long taken; // -1: any
        long undated;
        const char* message; // a part of the one message (English), if any
    };
    const Case cases[] = {
        {"no SSTV QSO", cw, false, 0, 1, 0, 0, nullptr},
        {"an empty file", "", false, 0, 0, 0, 0, "' is not an ADIF file."},
        {"a picture under an ADIF name", PngStart(), false, 0, 0, 0, 0, "' is not an ADIF file."},
        {"every record dropped: the one SSTV QSO has no date", cw + undated, false, 0, 1, 0, 1, nullptr},
#ifdef _WIN32
        // A folder does not open as a file on Windows: the same ending, told as such.
        {"a read error", "", true, 0, 0, 0, 0, "Can't open '"},
#else
        {"a read error", "", true, 0, 0, 0, 0, "Can't read '"},
#endif
        {"a full disk", Adif(5, "K1ABC"), false, 1, 0, -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool existed : {true, false}) {
            SCOPED_TRACE(existed ? "over a log" : "no log before");
            const std::string foreign = dir / "new.adi";
            std::filesystem::remove_all(foreign);
            if (c.isFolder)
                std::filesystem::create_directory(foreign);
            else
                WriteFile(foreign, c.content);
            std::filesystem::remove(out);
            if (existed)
                WriteFile(out, original);
            told.clear();
            ImportStats stats;
            int result = 0;
            {
                FaultAt fault(c.failAt, false);
                result = ConvertForeignFile(ForeignAdif, foreign.c_str(), out.c_str(), modeLog, told, &stats);
            }
            EXPECT_EQ(result, c.result);
            if (c.taken >= 0) {
                EXPECT_EQ(stats.taken, c.taken);
            }
            EXPECT_EQ(stats.undated, c.undated);
            if (existed) {
                EXPECT_EQ(ReadFile(out), original);
            } else {
                EXPECT_FALSE(std::filesystem::exists(out));
            }
            if (c.message) {
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].kind, MessageKind::Error);
                const std::string text = Shown(told[0], true).text;
                EXPECT_NE(text.find(c.message), std::string::npos) << text;
            } else {
                EXPECT_TRUE(told.empty());
            }
            int files = 0;
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
                files += entry.path().filename().string().rfind("OUT.LGD", 0) == 0;
            EXPECT_EQ(files, existed ? 1 : 0) << "a copy was left beside the log";
        }
    }
}

// Only the last record can be dropped at the close; the count says so, and
// the log holds what the count says.
TEST(ConversionFault, TheRecordDroppedAtTheCloseIsNotCountedAsWritten)
{
    TempDir dir;
    const std::string out = dir / "OUT.LGD";
    const std::string dated = "<CALL:6>JA1ABC<QSO_DATE:8>20250815<TIME_ON:4>1230<MODE:4>SSTV<BAND:3>20m<EOR>\n";
    const std::string undated = "<CALL:6>JA2ABC<TIME_ON:4>1230<MODE:4>SSTV<BAND:3>20m<EOR>\n";
    WriteFile(dir / "log.adi", undated + dated + undated);
    MessageList told;
    CLogFile modeLog(&told);
    ImportStats stats;
    ASSERT_EQ(ConvertForeignFile(ForeignAdif, (dir / "log.adi").c_str(), out.c_str(), modeLog, told, &stats), 1);
    EXPECT_EQ(stats.read, 3);
    EXPECT_EQ(stats.taken, 2);
    EXPECT_EQ(stats.undated, 1);
    EXPECT_EQ(LogRecords(out).size(), 2u);
}

} // namespace
