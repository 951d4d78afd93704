// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CIniFile.h"
#include "util/IoFault.h"

#include "support/TempDir.h"
#include "support/Files.h"
#include "support/Portable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

namespace {

// Each test gets its own fresh folder, and Path() names test.ini inside it. The folder's cleanup
// first gives the owner write permission back, so the file made read-only below can still be
// removed.
class CIniFileTest : public ::testing::Test {
protected:
    // If the folder could not be made, Path() would be a bare "test.ini" in the working folder, so
    // the test stops here instead.
    void SetUp() override { ASSERT_TRUE(dir.Ok()); }
    std::string Path() const { return dir / "test.ini"; }
    TempDir dir;
};

// Section and key names match without regard to case, and the comment line and blank line are
// skipped.
TEST_F(CIniFileTest, ReadsAFileWrittenOnWindows)
{
    // CR LF, mixed case names, a Shift-JIS value whose trail byte is 0x5C.
    WriteFile(Path(), "; comment\r\n"
                      "[language]\r\n"
                      "ENGLISH=0\r\n"
                      "\r\n"
                      "[Folder]\r\n"
                      "log=D:\\\x83\x5c\x83\x74\x83\x67\\\r\n"
                      "Index=3\r\n"
                      "[DEFINE]\r\n"
                      "  Name =  \x8e\x52\x93\x63 \x91\xbe\x98\x59  \r\n"
                      "Zip=\"100-0001\"\r\n"
                      "Mail=\r\n");
    CIniFile ini(Path().c_str());
    EXPECT_EQ(ini.ReadInteger("Language", "English", 1), 0);
    // The 0x5C trail bytes and the final backslash come back unchanged, so no byte of the value is
    // taken as an escape.
    EXPECT_EQ(ini.ReadString("Folder", "Log", ""), "D:\\\x83\x5c\x83\x74\x83\x67\\");
    EXPECT_EQ(ini.ReadInteger("FOLDER", "index", 1), 3);
    // The spaces around the name and the value are dropped, but the space inside the value is
    // kept.
    EXPECT_EQ(ini.ReadString("Define", "Name", ""), "\x8e\x52\x93\x63 \x91\xbe\x98\x59");
    // The surrounding double quotes are removed from the value.
    EXPECT_EQ(ini.ReadString("Define", "Zip", ""), "100-0001");
    // A key that is there with an empty value is empty, not the default.
    EXPECT_EQ(ini.ReadString("Define", "Mail", "def"), "");
    EXPECT_EQ(ini.ReadString("Define", "Call", "def"), "def");
    EXPECT_EQ(ini.ReadString("Missing", "Call", "def"), "def");
}

TEST_F(CIniFileTest, IntegerKeysWithoutAnIntegerKeepTheDefault)
{
    WriteFile(Path(), "[S]\nA=12\nB=abc\nC=\nD=-7\nE=0x1F\nF=12abc\nG=99999999999\nH= 5 \nI=$FFFFFFFF\n");
    CIniFile ini(Path().c_str());
    struct Case {
        const char* key;
        int32_t value;
    };
    // Worked cases: "0x1F" reads 31, "$FFFFFFFF" reads -1 and " 5 " reads 5. "abc", an empty
    // value, "12abc", "99999999999" (past int32) and a missing key all give the default 42.
    const Case cases[] = {
        {"A", 12}, {"B", 42}, {"C", 42}, {"D", -7}, {"E", 31}, {"F", 42}, {"G", 42}, {"H", 5}, {"I", -1}, {"Z", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadInteger("S", c.key, 42), c.value) << c.key;
}

TEST_F(CIniFileTest, MissingFileReadsDefaultsAndIsCreatedOnWrite)
{
    CIniFile ini(Path().c_str());
    EXPECT_EQ(ini.ReadInteger("A", "B", 9), 9);
    ini.WriteString("Define", "Call", "JA1ABC");
    ini.WriteInteger("Define", "TSize", -1);
    ini.WriteInteger("Language", "English", 1);
    // UpdateFile returns 1 on success. The file is created with its sections in the order they
    // were first written, names spelled as written, and CR LF line ends.
    ASSERT_EQ(ini.UpdateFile(), 1);
    EXPECT_EQ(ReadFile(Path()), "[Define]\r\nCall=JA1ABC\r\nTSize=-1\r\n[Language]\r\nEnglish=1\r\n");

    CIniFile again(Path().c_str());
    EXPECT_EQ(again.ReadString("define", "call", ""), "JA1ABC");
    EXPECT_EQ(again.ReadInteger("Define", "TSize", 2), -1);
}

TEST_F(CIniFileTest, WritingKeepsOtherSectionsKeysAndComments)
{
    WriteFile(Path(), "; kept\n[Other]\nX=1\n[Define]\nname=old\nKeep=\x88\xa4\n\n[Last]\nY=2\n");
    CIniFile ini(Path().c_str());
    ini.WriteString("Define", "Name", "\x90\x56");
    ini.WriteString("Define", "Zip", "123");
    ini.WriteString("New", "K", "v");
    ASSERT_EQ(ini.UpdateFile(), 1);
    // The existing key takes the writer's spelling "Name". The new key goes after the section's
    // last key and before its blank line, the new section goes at the end, and LF becomes CR LF.
    EXPECT_EQ(ReadFile(Path()),
              "; kept\r\n[Other]\r\nX=1\r\n[Define]\r\nName=\x90\x56\r\nKeep=\x88\xa4\r\nZip=123\r\n\r\n"
              "[Last]\r\nY=2\r\n[New]\r\nK=v\r\n");
}

TEST_F(CIniFileTest, AByteOrderMarkIsKeptAndAFirstLineStartingLikeOneSurvives)
{
    // The mark goes back where it was; a second one is the first line's
    // text and must still be there after the file is written and read again.
    const std::string bom = "\xef\xbb\xbf";
    // Runs once with one mark and once with a second mark that begins the first line's text.
    for (const std::string& text :
         {bom + "[Define]\r\nCall=JA1ZZZ\r\n", bom + bom + "##\r\n[Define]\r\nCall=JA1ZZZ\r\n"}) {
        WriteFile(Path(), text);
        {
            // Kept in its own block so the object ends before the file is read back. With nothing
            // written, UpdateFile must still reproduce the file byte for byte.
            CIniFile ini(Path().c_str());
            ASSERT_EQ(ini.UpdateFile(), 1);
        }
        EXPECT_EQ(ReadFile(Path()), text);
        CIniFile again(Path().c_str());
        EXPECT_EQ(again.ReadString("Define", "Call", ""), "JA1ZZZ");
    }
}

TEST_F(CIniFileTest, ValuesCannotBreakTheFile)
{
    CIniFile ini(Path().c_str());
    // Only the text before the first line end is stored, so no [Injected] section can appear.
    ini.WriteString("S", "K", "one\r\n[Injected]\r\nX=1");
    ASSERT_EQ(ini.UpdateFile(), 1);
    CIniFile again(Path().c_str());
    EXPECT_EQ(again.ReadString("S", "K", ""), "one");
    EXPECT_EQ(again.ReadString("Injected", "X", "none"), "none");
}

TEST_F(CIniFileTest, ReadOnlyFileIsAFailureAndStaysUnchanged)
{
    WriteFile(Path(), "[S]\r\nK=old\r\n");
    // The later cleanup restores the permission needed to remove the file.
    chmod(Path().c_str(), 0444);
    CIniFile ini(Path().c_str());
    ini.WriteString("S", "K", "new");
    EXPECT_EQ(ini.UpdateFile(), 0);
    EXPECT_EQ(ReadFile(Path()), "[S]\r\nK=old\r\n");
}

TEST_F(CIniFileTest, WriteFailingPartWayKeepsTheOldFile)
{
    SKIP_ON_WINDOWS("no file size limit per process to stand in for a full disk (the steps of the swap are "
                    "failed one by one below)");
#ifndef _WIN32
    WriteFile(Path(), "[S]\r\nK=old\r\n");
    // A child process whose files may not grow past 64 bytes stands in for
    // a full disk.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
        // child, which would fail WIFEXITED.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        CIniFile ini(Path().c_str());
        ini.WriteString("S", "K", std::string(200, 'x').c_str());
        // Exit status 0 means UpdateFile reported the failure. _exit skips the exit handlers and
        // buffered output copied from the test process.
        _exit(ini.UpdateFile() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
    EXPECT_EQ(ReadFile(Path()), "[S]\r\nK=old\r\n");
    // Only the settings file may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
        << "the unfinished new file was left beside the settings";
#endif
}

TEST_F(CIniFileTest, EveryFailedStepOfTheSwapKeepsTheOldSettings)
{
    // Walk the flush, close and rename of the new file: each failure leaves
    // the old settings and reports it; past the last step the write lands.
    for (long step = 1;; ++step) {
        WriteFile(Path(), "[S]\r\nK=old\r\n");
        CIniFile ini(Path().c_str());
        ini.WriteString("S", "K", "new");
        // Step number `step` is armed to fail. Once `step` exceeds the steps that UpdateFile
        // counted, nothing failed and the write must land.
        ArmIoFault(step, true);
        const int written = ini.UpdateFile();
        const long counted = IoStepsCounted();
        // The fault is disarmed before the checks read the file.
        ArmIoFault(0, false);
        if (step > counted) {
            EXPECT_EQ(written, 1);
            EXPECT_EQ(ReadFile(Path()), "[S]\r\nK=new\r\n");
            EXPECT_GE(counted, 3) << "the new file is flushed, closed and renamed";
            break;
        }
        EXPECT_EQ(written, 0) << "step " << step;
        EXPECT_EQ(ReadFile(Path()), "[S]\r\nK=old\r\n") << "step " << step;
    }
}

TEST_F(CIniFileTest, AWrittenFileKeepsItsPermissionsAndItsLink)
{
    SKIP_ON_WINDOWS(kNoSymlinks);
    const std::string real = dir / "real.ini";
    WriteFile(real, "[S]\r\nK=old\r\n");
    chmod(real.c_str(), 0600);
    // test.ini is a link to real.ini. The write must change real.ini's contents and keep both the
    // link and real.ini's 0600 mode.
    std::filesystem::create_symlink(real, Path());
    CIniFile ini(Path().c_str());
    ini.WriteString("S", "K", "new");
    ASSERT_EQ(ini.UpdateFile(), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(ReadFile(real), "[S]\r\nK=new\r\n");
    struct stat st {};
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(CIniFileTest, UnwritableFolderIsAFailure)
{
    // A missing folder is not created, and the write returns 0.
    CIniFile ini((dir / "no-such-folder/test.ini").c_str());
    ini.WriteString("S", "K", "v");
    EXPECT_EQ(ini.UpdateFile(), 0);
}

TEST_F(CIniFileTest, FirstOfDuplicateSectionsAndKeysWins)
{
    WriteFile(Path(), "[S]\nK=1\nK=2\n[S]\nK=3\nL=4\n");
    CIniFile ini(Path().c_str());
    // The first K of the first [S] is read. The repeated [S] section is not read at all, so L
    // gives the default.
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
    EXPECT_EQ(ini.ReadInteger("S", "L", 0), 0);
}

TEST_F(CIniFileTest, ReadIntoAFixedBufferIsCut)
{
    WriteFile(Path(), "[S]\nK=abcdefgh\n");
    CIniFile ini(Path().c_str());
    char out[5] = "####";
    // A 5-byte buffer holds four characters and the terminator: "abcdefgh" becomes "abcd".
    ini.ReadString("S", "K", "", out, sizeof out);
    EXPECT_STREQ(out, "abcd");
}

} // namespace
