// SPDX-License-Identifier: GPL-3.0-or-later
// What a Windows user's command line hands velkora-cli: a quoted folder
// that ends in a backslash, and names that Windows keeps for its devices.
// Each is refused with the reason, and nothing is written.
#include "support/CliRunner.h"
#include "support/Portable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

bool NothingWritten(const TempDir& dir)
{
    for (const auto& entry : std::filesystem::directory_iterator(FsPath(dir.Path()))) {
        const std::string name = Utf8Path(entry.path().filename());
        if (name.rfind("cli-", 0) != 0 && name != "SAMPLE.LGD" && name != "ARRL.DX")
            return false;
    }
    return true;
}

class WindowsCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.Ok());
        WriteFile(dir_ / "SAMPLE.LGD", ReadFile(VELKORA_SOURCE_DIR "/data/SAMPLE.LGD"));
        WriteFile(dir_ / "ARRL.DX", ReadFile(VELKORA_SOURCE_DIR "/data/ARRL.DX"));
    }
    TempDir dir_;
};

// A call sign whose documents would be a device (CON.txt) is refused in
// every build: the documents go to an organiser who opens them on Windows.
TEST_F(WindowsCommandLineTest, CallThatNamesADeviceIsRefused)
{
    for (const char* call : {"CON", "nul", "COM1", "LPT9/P", "AUX"}) {
        SCOPED_TRACE(call);
        const CliRun run = RunCli(dir_, {"totalize", "--folder", dir_.Path(), "--call", call, "--year", "2026",
                                         "--lang", "en", dir_ / "SAMPLE.LGD"});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find("cannot be a call sign here: the documents are named after it, and Windows keeps "
                               "that name for a device."),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(NothingWritten(dir_));
    }
    for (const char* call : {"COM0", "CONN", "JA1CON", "LPT1A"}) {
        SCOPED_TRACE(call);
        const CliRun run = RunCli(dir_, {"setup", "--folder", dir_.Path(), "--call", call});
        EXPECT_EQ(run.exitCode, 0) << "an ordinary name refused: " << run.err;
    }
}

TEST_F(WindowsCommandLineTest, QuotedFolderEndingInABackslashIsRefused)
{
#ifndef _WIN32
    GTEST_SKIP() << "only the Windows command line turns \\\" into a quote inside the argument";
#else
    // What `--folder "C:\VK test\" --call JA1ZZZ --lang en` arrives as.
    const std::string folder = dir_ / "VK test";
    const std::string swallowed = folder + "\" --call JA1ZZZ --lang en";
    const CliRun run = RunCli(dir_, {"setup", "--folder", swallowed});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("velkora-cli: the argument '" + swallowed + "' holds a double quote"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("(\"C:\\x\") or with two"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(NothingWritten(dir_));
#endif
}

TEST_F(WindowsCommandLineTest, FileNamedAfterADeviceIsRefused)
{
#ifndef _WIN32
    GTEST_SKIP() << "CON and NUL are ordinary file names elsewhere";
#else
    const std::vector<std::vector<std::string>> commands = {
        {"totalize", "--folder", dir_.Path(), "--call", "JA1ZZZ", "--year", "2026", "NUL"},
        {"totalize", "--folder", dir_.Path(), "--call", "JA1ZZZ", "--year", "2026", dir_ / "con.lgd"},
        {"convert", dir_ / "SAMPLE.LGD", dir_ / "COM3.lgd"},
        {"dump", "LPT1.lgd"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.back());
        const CliRun run = RunCli(dir_, args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("' is the name of a Windows device, not of a file: choose another name"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(NothingWritten(dir_));
    }
#endif
}

} // namespace
