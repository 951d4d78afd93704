// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/FileSystem.h"
#include "util/Globals.h"
#include "util/ProgramFolder.h"

#include "support/TempDir.h"
#include "support/Files.h"
#include "support/Portable.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The variable that names the folder under which the per-user folder is.
#ifdef _WIN32
constexpr const char* kUserBase = "APPDATA";
#else
constexpr const char* kUserBase = "XDG_DATA_HOME";
#endif

// The per-user folder under base.
std::string UserFolderIn(const std::string& base)
{
#ifdef _WIN32
    return base + "\\velkora\\";
#else
    return base + "/velkora/";
#endif
}

std::string ReadOrMissing(const std::string& path)
{
    char buffer[256] = {};
    std::FILE* f = OpenFile(path.c_str(), "rb");
    if (!f)
        return "<missing>";
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    return std::string(buffer, n);
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string old_;
};

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.Ok());
        exeFolder = dir / "bin/";
        dataHome = dir / "data";
        ASSERT_EQ(mkdir(exeFolder.c_str(), 0755), 0);
        WriteFile(exeFolder + "ARRL.DX", "dx list");
        WriteFile(exeFolder + "VELKORA.TXT", "help ja");
        WriteFile(exeFolder + "EVELKORA.TXT", "help en");
    }
    TempDir dir;
    std::string exeFolder;
    std::string dataHome;
    std::string folder; // what FindProgramFolder found
};

TEST_F(ProgramFolderTest, WritableExecutableFolderIsTheProgramFolder)
{
    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder), ProgramFolderFound::Beside);
    EXPECT_EQ(folder, exeFolder);
}

TEST_F(ProgramFolderTest, ReadOnlyInstallationUsesASeededUserFolder)
{
    SKIP_ON_WINDOWS(kNoFolderWriteBit);
    ScopedEnv xdg(kUserBase, dataHome.c_str());
    std::string user = UserFolderIn(dataHome);
    // A help text the user already has is not replaced.
    ASSERT_EQ(mkdir(dataHome.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
    WriteFile(user + "VELKORA.TXT", "my own");
    // The settings made while the folder was still writable go along, once.
    WriteFile(exeFolder + "VELKORA.ini", "[Settings]\r\nCall=JA1ZZZ\r\n");
    ASSERT_EQ(chmod(exeFolder.c_str(), 0555), 0);

    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder), ProgramFolderFound::Carried);
    EXPECT_EQ(folder, user);
    EXPECT_EQ(ReadOrMissing(user + "ARRL.DX"), "dx list");
    EXPECT_EQ(ReadOrMissing(user + "EVELKORA.TXT"), "help en");
    EXPECT_EQ(ReadOrMissing(user + "VELKORA.TXT"), "my own");
    EXPECT_EQ(ReadOrMissing(user + "VELKORA.ini"), "[Settings]\r\nCall=JA1ZZZ\r\n");
    WriteFile(user + "VELKORA.ini", "changed since");
    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder), ProgramFolderFound::PerUser);
    EXPECT_EQ(ReadOrMissing(user + "VELKORA.ini"), "changed since");
}

TEST_F(ProgramFolderTest, UserFolderFallsBackToHome)
{
    SKIP_ON_WINDOWS("the per-user folder is under %APPDATA% alone; HOME means nothing there");
    ScopedEnv xdg(kUserBase, nullptr);
    ScopedEnv home("HOME", (dir / "home").c_str());
    ASSERT_EQ(chmod(exeFolder.c_str(), 0555), 0);

    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder), ProgramFolderFound::PerUser);
    EXPECT_EQ(folder, dir / "home/.local/share/velkora/");
    EXPECT_EQ(ReadOrMissing(folder + "ARRL.DX"), "dx list");
}

TEST_F(ProgramFolderTest, NoUserFolderKeepsTheExecutableFolder)
{
    ScopedEnv xdg(kUserBase, nullptr);
    ScopedEnv home("HOME", nullptr);
    ASSERT_EQ(chmod(exeFolder.c_str(), 0555), 0);
    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder), ProgramFolderFound::Beside);
    EXPECT_EQ(folder, exeFolder);
}

// <prefix>/bin and <prefix>/share/velkora, both writable (as for root):
// the program still keeps its files per user and leaves the prefix as it
// was installed.
TEST_F(ProgramFolderTest, InstalledProgramNeverWritesIntoItsPrefix)
{
    const std::string prefix = dir / "usr/";
    const std::string share = prefix + "share/velkora/";
    ASSERT_EQ(mkdir(prefix.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((prefix + "bin").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((prefix + "share").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(share.c_str(), 0755), 0);
    WriteFile(share + "ARRL.DX", "installed list");
    WriteFile(share + "EVELKORA.TXT", "installed help");
    const std::string exe = prefix + "bin/velkora";

    {
        ScopedEnv xdg(kUserBase, dataHome.c_str());
        EXPECT_EQ(FindProgramFolder(exe.c_str(), folder), ProgramFolderFound::PerUser);
        EXPECT_EQ(folder, UserFolderIn(dataHome));
        EXPECT_EQ(ReadOrMissing(dataHome + "/velkora/ARRL.DX"), "installed list");
        EXPECT_EQ(ReadOrMissing(dataHome + "/velkora/EVELKORA.TXT"), "installed help");
        EXPECT_EQ(ReadOrMissing(dataHome + "/velkora/VELKORA.TXT"), "<missing>");
    }
    {
        // Without any per-user folder there is no folder to write to.
        ScopedEnv xdg(kUserBase, nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(FindProgramFolder(exe.c_str(), folder), ProgramFolderFound::None);
        EXPECT_EQ(folder, "");
    }
    // A program beside its own ARRL.DX (a build tree) keeps its folder.
    WriteFile(prefix + "bin/ARRL.DX", "own list");
    EXPECT_EQ(FindProgramFolder(exe.c_str(), folder), ProgramFolderFound::Beside);
    EXPECT_EQ(folder, prefix + "bin/");
}

// The per-user ARRL.DX follows the installed list while the user leaves it
// alone; one that the user changed is kept, and said so while the installed
// list is another. Each step is one start after the one before.
TEST_F(ProgramFolderTest, PerUserDxListFollowsTheInstalledOneUnlessChanged)
{
    const std::string prefix = dir / "usr/";
    const std::string share = prefix + "share/velkora/";
    for (const std::string& d : {prefix, prefix + "bin", prefix + "share", share})
        ASSERT_EQ(mkdir(d.c_str(), 0755), 0) << d;
    const std::string exe = prefix + "bin/velkora";
    ScopedEnv xdg(kUserBase, dataHome.c_str());
    const std::string own = UserFolderIn(dataHome) + "ARRL.DX";

    constexpr const char* kAsBefore = nullptr; // the user's copy is left as it is
    constexpr const char* kDeleted = "";
    struct Step {
        const char* what;
        const char* installed; // the installed list at this start
        const char* userCopy;  // what the user did to the copy before it
        const char* expected;  // the per-user list after the start
        bool reported;         // the installed list is named as not taken
    };
    const Step steps[] = {
        {"first start copies", "list 1", kAsBefore, "list 1", false},
        {"same installed list: kept", "list 1", kAsBefore, "list 1", false},
        {"newer installed, copy untouched: replaced", "list 2\nmore", kAsBefore, "list 2\nmore", false},
        {"user's own list, nothing newer: kept quietly", "list 2\nmore", "my list", "my list", false},
        {"user's own list, newer installed: kept and said", "list 3", kAsBefore, "my list", true},
        {"said again at the next start", "list 3", kAsBefore, "my list", true},
        {"user's copy is the installed one again", "list 3", "list 3", "list 3", false},
        {"so the next installed list replaces it", "list 4", kAsBefore, "list 4", false},
        {"user deleted it: copied again", "list 5", kDeleted, "list 5", false},
        {"same size, other bytes: replaced", "list 6", kAsBefore, "list 6", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        WriteFile(share + "ARRL.DX", step.installed);
        if (step.userCopy == kDeleted)
            ASSERT_EQ(std::remove(own.c_str()), 0);
        else if (step.userCopy)
            WriteFile(own, step.userCopy);
        std::string newer = "stale";
        EXPECT_EQ(FindProgramFolder(exe.c_str(), folder, &newer), ProgramFolderFound::PerUser);
        EXPECT_EQ(ReadOrMissing(own), step.expected);
        // Windows names the installed list with its own separator.
        std::string expected = step.reported ? share + "ARRL.DX" : "";
        std::replace(newer.begin(), newer.end(), '\\', '/');
        std::replace(expected.begin(), expected.end(), '\\', '/');
        EXPECT_EQ(newer, expected);
    }
}

// A copy made before copies were recorded may hold the user's changes: it
// is kept while the installed list differs, and followed once they agree.
TEST_F(ProgramFolderTest, UnrecordedDxListIsKeptUntilItMatches)
{
    SKIP_ON_WINDOWS(kNoFolderWriteBit);
    ScopedEnv xdg(kUserBase, dataHome.c_str());
    const std::string user = UserFolderIn(dataHome);
    ASSERT_EQ(mkdir(dataHome.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(user.c_str(), 0755), 0);
    WriteFile(user + "ARRL.DX", "old copy");
    ASSERT_EQ(chmod(exeFolder.c_str(), 0555), 0);

    std::string newer;
    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder, &newer), ProgramFolderFound::PerUser);
    EXPECT_EQ(ReadOrMissing(user + "ARRL.DX"), "old copy");
    EXPECT_EQ(newer, exeFolder + "ARRL.DX");
    EXPECT_EQ(ReadOrMissing(user + "ARRL.DX.installed"), "<missing>");

    WriteFile(user + "ARRL.DX", "dx list");
    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder, &newer), ProgramFolderFound::PerUser);
    EXPECT_EQ(newer, "");
    EXPECT_NE(ReadOrMissing(user + "ARRL.DX.installed"), "<missing>");
    // Recorded now: the next installed list reaches the user.
    ASSERT_EQ(chmod(exeFolder.c_str(), 0755), 0);
    WriteFile(exeFolder + "ARRL.DX", "dx list 2");
    ASSERT_EQ(chmod(exeFolder.c_str(), 0555), 0);
    EXPECT_EQ(FindProgramFolder((exeFolder + "velkora-cli").c_str(), folder, &newer), ProgramFolderFound::PerUser);
    EXPECT_EQ(ReadOrMissing(user + "ARRL.DX"), "dx list 2");
}

// A folder name has no length limit: a long one is kept whole, never cut
// into the name of another folder.
TEST_F(ProgramFolderTest, LongFolderIsNotCut)
{
    std::string longPath = "/" + std::string(300, 'd') + "/velkora-cli";
    ScopedEnv xdg(kUserBase, nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(FindProgramFolder(longPath.c_str(), folder), ProgramFolderFound::Beside);
    EXPECT_EQ(folder, "/" + std::string(300, 'd') + "/");
}

TEST(ExecutablePathTest, NamesTheTestProgram)
{
    char path[512];
    ExecutablePath(path, sizeof path);
    EXPECT_NE(std::string(path).find("test_util"), std::string::npos) << path;
}

TEST(ThreadLocaleLanguageTest, JapaneseLocaleNames)
{
    SKIP_ON_WINDOWS("the language comes from the user's Windows settings, not from LANG and LC_*");
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        int32_t language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", 0x11},
        {nullptr, nullptr, "en_US.UTF-8", 0x09},
        {"en_GB.UTF-8", nullptr, "ja_JP.UTF-8", 0x09}, // LC_ALL first
        {nullptr, "ja_JP.eucJP", "C", 0x11},
        {"", "", "ja", 0x11}, // empty ones are skipped
        {nullptr, nullptr, nullptr, 0x09},
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(ThreadLocaleLanguage(), c.language) << (c.lang ? c.lang : "-");
    }
}

TEST(ReadLocalTimeTest, GivesAPlausibleDate)
{
    LOCALTIME now{};
    ReadLocalTime(now);
    EXPECT_GE(now.wYear, 2020);
    EXPECT_GE(now.wMonth, 1);
    EXPECT_LE(now.wMonth, 12);
    EXPECT_LE(now.wDayOfWeek, 6);
    EXPECT_LE(now.wMilliseconds, 999);
}

} // namespace
