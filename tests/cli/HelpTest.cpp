// SPDX-License-Identifier: GPL-3.0-or-later
// -h and --help, run as a program: asked for, a usage is an answer (stdout,
// exit 0, nothing on stderr) and nothing is read or written for it.
#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every command, and the arguments before the help option that its line
// may hold: the help option wins over them.
struct Asked {
    std::string command;
    std::string before;
};

const Asked kCommands[] = {
    {"totalize", "--folder PROG --year 2025 LOG.adi"},
    {"board", "--folder PROG"},
    {"correct", "--folder PROG LOG.adi W1AW KH6"},
    {"corrections", "--folder PROG LOG.adi --remove W1AW"},
    {"convert", "--force IN.adi"},
    {"classify", "--folder PROG"},
    {"dxcc-build", ""},
    {"dump", ""},
    {"setup", "--folder PROG --call JA1ZZZ"},
};

// The commands the top-level help lists, by its "  velkora-cli NAME" lines.
std::set<std::string> ListedCommands(const std::string& help)
{
    std::set<std::string> names;
    std::istringstream lines(help);
    const std::string lead = "  velkora-cli ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(lead, 0) == 0)
            names.insert(line.substr(lead.size(), line.find(' ', lead.size()) - lead.size()));
    }
    return names;
}

std::string WithFolder(const std::string& args, const std::string& folder)
{
    std::string out = args;
    const size_t at = out.find("PROG");
    if (at != std::string::npos)
        out.replace(at, 4, Quoted(folder));
    return out;
}

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.Ok());
        folder_ = dir_ / "prog";
        ASSERT_TRUE(std::filesystem::create_directory(FsPath(folder_)));
    }

    bool FolderEmpty() const { return std::filesystem::is_empty(FsPath(folder_)); }

    TempDir dir_;
    std::string folder_;
};

TEST_F(Help, TopLevelListsEveryCommandOnStdout)
{
    std::set<std::string> expected;
    for (const Asked& c : kCommands)
        expected.insert(c.command);
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const CliRun run = RunCli(dir_, option);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ListedCommands(run.out), expected) << run.out;
        for (const char* named : {"--encoding", "-h", "--version"})
            EXPECT_NE(run.out.find(named), std::string::npos) << named << " not in\n" << run.out;
    }
    // Not asked for, the same usage is a usage error.
    const CliRun bare = RunCli(dir_, std::vector<std::string>{});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(ListedCommands(bare.err), expected) << bare.err;
}

TEST_F(Help, EveryCommandAnswersHelpWithItsUsage)
{
    for (const Asked& c : kCommands) {
        for (const char* option : {"--help", "-h"}) {
            for (const std::string& before : {std::string(), WithFolder(c.before, folder_)}) {
                const std::string args = c.command + " " + before + " " + option;
                SCOPED_TRACE(args);
                const CliRun run = RunCli(dir_, args);
                EXPECT_EQ(run.exitCode, 0);
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(run.out.rfind("usage: velkora-cli " + c.command + " ", 0), 0u) << run.out;
                // More than the synopsis: what the command does.
                EXPECT_GT(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
                EXPECT_TRUE(FolderEmpty()) << "the help wrote into the program folder";
            }
        }
    }
}

TEST_F(Help, MalformedLineGivesTheSameUsageOnStderr)
{
    for (const Asked& c : kCommands) {
        SCOPED_TRACE(c.command);
        const CliRun help = RunCli(dir_, c.command + " --help");
        const CliRun wrong = RunCli(dir_, c.command + " --no-such-option");
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_EQ(wrong.out, "");
        EXPECT_NE(wrong.err.find(help.out), std::string::npos) << wrong.err;
    }
}

// After "--" an argument is no option: classify takes "-h" as a call.
TEST_F(Help, NoHelpAfterTheEndOfOptions)
{
    const CliRun run = RunCli(dir_, "classify --folder " + Quoted(folder_) + " -- -h");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("-H\t", 0), 0u) << run.out;
}

} // namespace
