// SPDX-License-Identifier: GPL-3.0-or-later
// The log watcher: a change is reported once the file has been still for
// the settling time, whether the file was rewritten in place or replaced by
// a new file renamed over it, even one of the same size and time.
#include "util/CFileWatcher.h"

#include "support/AsOrdinaryUser.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#ifdef _WIN32
#include "util/WideText.h"
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

using namespace std::chrono_literals;
using Clock = CFileWatcher::Clock;

// Gives the file the modification time of `like`, to the nanosecond.
void SameTimeAs(const std::string& path, const std::string& like)
{
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(like));
}

} // namespace

TEST(FileWatcher, ChangesAreReportedOnceAfterTheFileIsStill)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> change;
        bool seenByIdentityAlone = false; // neither size nor time tells it
    };
    const std::vector<Case> cases = {
        {"rewritten in place", [](const TempDir& dir) { WriteFile(dir / "log.adi", "<CALL:6>JA1ABC <EOR> more\n"); }},
        {"replaced by rename, same size and time",
         [](const TempDir& dir) {
             WriteFile(dir / "log.adi.new", "<CALL:6>JA1XYZ <EOR>\n");
             SameTimeAs(dir / "log.adi.new", dir / "log.adi");
             ASSERT_EQ(std::rename((dir / "log.adi.new").c_str(), (dir / "log.adi").c_str()), 0);
         },
         true},
        {"removed", [](const TempDir& dir) { std::remove((dir / "log.adi").c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#ifdef _WIN32
        // The standard library gives no file identity on Windows: a file of
        // the same size and time renamed over the log goes unseen there.
        if (c.seenByIdentityAlone)
            continue;
#endif
        TempDir dir;
        WriteFile(dir / "log.adi", "<CALL:6>JA1ABC <EOR>\n");
        CFileWatcher watcher(dir / "log.adi", 1s);
        const Clock::time_point t0 = Clock::now();
        EXPECT_FALSE(watcher.Poll(t0 + 5s)) << "an unchanged file";
        c.change(dir);
        EXPECT_FALSE(watcher.Poll(t0 + 10s)) << "the change is seen, not yet reported";
        EXPECT_FALSE(watcher.Poll(t0 + 10s + 999ms));
        EXPECT_TRUE(watcher.Poll(t0 + 11s)) << "a second after the change";
        EXPECT_FALSE(watcher.Poll(t0 + 20s)) << "reported once";
        EXPECT_EQ(watcher.Exists(), std::string(c.what) != "removed");
    }
}

TEST(FileWatcher, EveryChangeRestartsTheSettlingTime)
{
    TempDir dir;
    WriteFile(dir / "log.adi", "1");
    CFileWatcher watcher(dir / "log.adi", 1s);
    const Clock::time_point t0 = Clock::now();
    // A logger saving in pieces: each piece within a second of the last.
    std::string text = "1";
    for (int i = 1; i <= 5; ++i) {
        text += "x";
        WriteFile(dir / "log.adi", text);
        EXPECT_FALSE(watcher.Poll(t0 + i * 700ms)) << i;
    }
    EXPECT_FALSE(watcher.Poll(t0 + 5 * 700ms + 900ms));
    EXPECT_TRUE(watcher.Poll(t0 + 5 * 700ms + 1s));
    // A change while the caller totalises is reported afterwards.
    WriteFile(dir / "log.adi", text + "y");
    EXPECT_FALSE(watcher.Poll(t0 + 10s));
    EXPECT_TRUE(watcher.Poll(t0 + 11s));
}

TEST(FileWatcher, ResetTakesThePresentStateAsDealtWith)
{
    TempDir dir;
    WriteFile(dir / "log.adi", "1");
    CFileWatcher watcher(dir / "log.adi", 1s);
    WriteFile(dir / "log.adi", "12");
    watcher.Reset();
    const Clock::time_point t0 = Clock::now();
    EXPECT_FALSE(watcher.Poll(t0));
    EXPECT_FALSE(watcher.Poll(t0 + 5s));
}

namespace {

// The log as its logger holds it while saving: on Windows open without
// sharing, elsewhere (where nothing locks a file against reading) without
// read permission.
class Held {
public:
    explicit Held(const std::string& path)
        : path_(path)
    {
#ifdef _WIN32
        handle_ = CreateFileW(Utf8ToWide(path.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE);
#else
        EXPECT_EQ(chmod(path.c_str(), 0), 0);
#endif
    }
    ~Held()
    {
#ifdef _WIN32
        CloseHandle(handle_);
#else
        chmod(path_.c_str(), 0644);
#endif
    }

private:
    std::string path_;
#ifdef _WIN32
    HANDLE handle_;
#endif
};

} // namespace

TEST(FileWatcher, LogHeldByItsLoggerIsTriedAgainUntilItReadsWhole)
{
    TempDir dir;
    const std::string log = dir / "log.adi";
#ifndef _WIN32
    chmod(dir.Path().c_str(), 0777); // for the ordinary user
#endif
    RunAsOrdinaryUser([&log] {
        WriteFile(log, "1");
        CFileWatcher watcher(log, 1s);
        const Clock::time_point t0 = Clock::now();
        WriteFile(log, "12");
        EXPECT_FALSE(watcher.Poll(t0));
        {
            const Held held(log);
            EXPECT_FALSE(watcher.Poll(t0 + 2s)) << "reported while it cannot be read";
            EXPECT_TRUE(watcher.Unreadable());
            EXPECT_FALSE(watcher.Poll(t0 + 3s));
        }
        // Let go of, without a change the file system would show.
        EXPECT_TRUE(watcher.Poll(t0 + 3s + 250ms)) << "not tried again once it reads";
        EXPECT_FALSE(watcher.Unreadable());
        EXPECT_FALSE(watcher.Poll(t0 + 5s));
        // A load refused although the file had settled (held just then).
        watcher.RetryWhenReadable(t0 + 6s);
        EXPECT_TRUE(watcher.Poll(t0 + 6s));
        return !::testing::Test::HasFailure();
    });
}
