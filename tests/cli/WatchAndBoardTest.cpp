// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli totalize --watch and velkora-cli board, end to end: the watch
// totalises again after the log is replaced and after it is rewritten, and
// Ctrl+C ends it with exit 0.
#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;

// One ADIF record of an SSTV QSO on 14 MHz in August 2025.
std::string Adif(const std::string& call, int day)
{
    // The buffer fits the eight-digit date with room to spare, and %02d zero-pads the day (day 3
    // gives "20250803") so the value matches the <QSO_DATE:8> length the record declares.
    char date[16];
    std::snprintf(date, sizeof date, "202508%02d", day);
    // Each ADIF tag states its value's length, so the CALL length is taken from the string:
    // "JA1AAA" gives <CALL:6> and "W1AW" gives <CALL:4>.
    return "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>" + date +
           " <TIME_ON:4>1200 <MODE:4>SSTV <BAND:3>20m <RST_SENT:3>595 <STX:3>001 <RST_RCVD:3>595 <SRX:3>001 <EOR>\n";
}

#ifndef _WIN32
// velkora-cli running in the background, its output in files.
class Background {
public:
    // Forks; the child points its standard output and error at the two files and execs velkora-cli
    // from VELKORA_BIN_DIR with `args`, and the parent keeps only the pid.
    Background(const TempDir& dir, const std::vector<std::string>& args)
        : out_(dir / "watch-out.txt")
        , err_(dir / "watch-err.txt")
    {
        // fork returns 0 in the child and the child's pid in the parent; on failure it returns -1,
        // so the destructor's pid_ > 0 check skips kill and waitpid.
        pid_ = fork();
        if (pid_ == 0) {
            const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // Descriptors 1 and 2 now refer to the files, so whatever the program prints reaches
            // Out() and Err() in the parent.
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv;
            std::string program = std::string(VELKORA_BIN_DIR) + "/velkora-cli";
            argv.push_back(program.data());
            // execv takes non-const char*, so the strings are copied to get writable buffers; they
            // stay alive until execv replaces the process image.
            std::vector<std::string> copies = args;
            for (std::string& a : copies)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails; _exit leaves the child without running atexit
            // handlers or flushing the stdio buffers it inherited from the test process.
            _exit(127);
        }
    }
    // A child that Interrupt did not see end is killed and reaped here, so a failed assertion
    // leaves neither a running watcher nor a zombie behind.
    ~Background()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Waits until standard output holds `text` `times` times; false after
    // the time limit.
    bool WaitFor(const std::string& text, int times, std::chrono::seconds limit = 20s)
    {
        // Polls every 50 ms on the monotonic clock, so a change to the wall clock does not shorten
        // or stretch the 20 s default.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (Count(text) >= times)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    // Matches may overlap, because each search resumes one character after the last hit: "aa" in
    // "aaa" counts 2.
    int Count(const std::string& text) const
    {
        const std::string out = Out();
        int n = 0;
        for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++n;
        return n;
    }
    // Ctrl+C; the exit code, -1 when it did not end by itself.
    int Interrupt()
    {
        // Polls waitpid without blocking up to 100 times, 50 ms apart, so it waits about 5 s;
        // ending by a signal also gives -1, since WIFEXITED is false.
        kill(pid_, SIGINT);
        int status = 0;
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // Set so the destructor does not signal or wait on a pid that has already been
                // reaped.
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(50ms);
        }
        return -1;
    }
    // Rereads the whole file on each call, so every WaitFor poll sees everything written so far.
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

private:
    std::string out_, err_;
    pid_t pid_ = -1;
    bool ended_ = false;
};
#endif

// Each test gets a fresh temporary folder holding a copy of ARRL.DX from the source tree.
class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.Ok());
        std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/ARRL.DX", dir_ / "ARRL.DX");
    }
    std::vector<std::string> Args(const std::string& command, const std::string& log)
    {
        // The command comes first, so callers insert "--watch" at begin() + 1, right after it; the
        // log path is always last.
        return {command, "--folder", dir_.Path(), "--year", "2025", "--call", "JA1ZZZ", "--lang", "en", log};
    }
    TempDir dir_;
};

} // namespace

TEST_F(WatchTest, TotalizesAgainAfterTheLogIsReplacedAndRewritten)
{
#ifdef _WIN32
    GTEST_SKIP() << "starts velkora-cli in the background and ends it with SIGINT (POSIX); "
                    "on Windows Ctrl+C is a console event";
#else
    const std::string log = dir_ / "log.adi";
    WriteFile(log, Adif("JA1AAA", 3));
    std::vector<std::string> args = Args("totalize", log);
    args.insert(args.begin() + 1, "--watch");
    Background cli(dir_, args);
    ASSERT_TRUE(cli.WaitFor("Total\t1 x 2 = 2\n", 1)) << cli.Out() << cli.Err();

    // Saved beside and renamed over the log, as many loggers save.
    WriteFile(dir_ / "log.adi.tmp", Adif("JA1AAA", 3) + Adif("JA2BBB", 4));
    // rename swaps in a different file under the same name, so the watch must follow the path, not
    // the file it opened first.
    ASSERT_EQ(std::rename((dir_ / "log.adi.tmp").c_str(), log.c_str()), 0);
    EXPECT_TRUE(cli.WaitFor("Total\t2 x 4 = 8\n", 1)) << cli.Out() << cli.Err();

    // Written in place, in two pieces.
    {
        std::FILE* f = std::fopen(log.c_str(), "ab");
        ASSERT_NE(f, nullptr);
        std::fputs(Adif("W1AW", 5).c_str(), f);
        std::fflush(f);
        // The flush puts the first record on disk before the pause, so the watcher can see a
        // half-written save; the expectations below require that no total is printed for it.
        std::this_thread::sleep_for(300ms);
        std::fputs(Adif("DL1ABC", 5).c_str(), f);
        std::fclose(f);
    }
    EXPECT_TRUE(cli.WaitFor("Total\t4 x 7 = 28\n", 1)) << cli.Out() << cli.Err();
    // One run per save, none for the piece in between.
    EXPECT_EQ(cli.Count("' changed ---"), 2) << cli.Out();
    EXPECT_EQ(cli.Count("Total\t3 x"), 0) << cli.Out();

    EXPECT_EQ(cli.Interrupt(), 0) << cli.Err();
    EXPECT_NE(cli.Err().find("stopped watching"), std::string::npos) << cli.Err();
    // The logger's file is as the test left it; the working log is gone.
    EXPECT_EQ(ReadFile(log), Adif("JA1AAA", 3) + Adif("JA2BBB", 4) + Adif("W1AW", 5) + Adif("DL1ABC", 5));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "KIRPA.$$$"));
#endif
}

TEST_F(WatchTest, HandCorrectionOutlivesTheWatchedLogsSaves)
{
#ifdef _WIN32
    GTEST_SKIP() << "starts velkora-cli in the background and ends it with SIGINT (POSIX)";
#else
    const std::string log = dir_ / "log.adi";
    WriteFile(log, Adif("JA1AAA", 3) + Adif("W1AW", 4));
    // This RunCli call takes one command-line string, so each argument is quoted, which keeps a
    // temporary path with spaces whole.
    std::string args;
    for (const std::string& a : Args("correct", log))
        args += Quoted(a) + " ";
    // Reassigns W1AW to KH6 in OC before the watch starts; the later save must not undo it.
    const CliRun corrected = RunCli(dir_, args + "W1AW KH6 OC");
    ASSERT_EQ(corrected.exitCode, 0) << corrected.err;

    std::vector<std::string> watch = Args("totalize", log);
    watch.insert(watch.begin() + 1, "--watch");
    Background cli(dir_, watch);
    ASSERT_TRUE(cli.WaitFor("Total\t2 x 4 = 8\n", 1)) << cli.Out() << cli.Err();
    // Rewrites the log in place with a third QSO added, after the correction was made.
    WriteFile(log, Adif("JA1AAA", 3) + Adif("W1AW", 4) + Adif("W2XYZ", 5));
    ASSERT_TRUE(cli.WaitFor("Total\t3 x 6 = 18\n", 1)) << "KH6 and K both count: " << cli.Out() << cli.Err();
    EXPECT_EQ(cli.Interrupt(), 0) << cli.Err();
    EXPECT_NE(ReadFile(dir_ / "JA1ZZZ.txt").find("KH6"), std::string::npos);
#endif
}

TEST_F(WatchTest, BoardOfALog)
{
    const std::string log = dir_ / "log.adi";
    WriteFile(log, Adif("JA1AAA", 3) + Adif("JA0BBB", 4) + Adif("W1AW", 5));
    std::string args;
    for (const std::string& a : Args("board", log))
        args += Quoted(a) + " ";
    // A fixed --date makes the "as of" line and the days still open independent of when the test
    // runs.
    CliRun run = RunCli(dir_, args + "--date 2025-08-04");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Multiplier board 2025 (as of 2025-08-04 UTC)\n"
                       "\n"
                       "JA areas      2/10   JA1(1) JA0(1)\n"
                       "  not yet:           JA2 JA3 JA4 JA5 JA6 JA7 JA8 JA9\n"
                       "DXCC          1      K(1)\n"
                       "Continents    2/7    AS(2) NA(1)\n"
                       "  not yet:           OC SA EU AF AN\n"
                       "Days          3/10   3-5\n"
                       "  still open:        6-31 (26 days)\n"
                       "\n"
                       "Multi  JAs(2) + DX(1) + DAYs(3/3) = 6\n");
    // Japanese on the terminal in UTF-8.
    CliRun ja = RunCli(dir_, args + "--date 2025-08-04 --lang ja");
    ASSERT_EQ(ja.exitCode, 0) << ja.err;
    // Only fragments are checked with find, since the Japanese layout is not compared line by
    // line.
    EXPECT_NE(ja.out.find("マルチ表 2025年 (2025-08-04 UTC現在)\n"), std::string::npos) << ja.out;
    EXPECT_NE(ja.out.find("  未交信:            JA2"), std::string::npos) << ja.out;
}
