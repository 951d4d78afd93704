// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Tells when a file has changed on disk - written in place, or replaced by
// a new file renamed over it - and has then stayed unchanged for a settling
// time, so that a logger's save is taken whole. It looks at the file's
// size, time and identity, a poll at a time, and opens the file only once
// it has settled, to read it through: a logger that still holds it locked
// (Windows) or is still writing it makes the change wait, and the file is
// tried again at each poll until it reads whole. It works alike on every
// system. A file that is missing counts as a state of its own.
class CFileWatcher {
public:
    using Clock = std::chrono::steady_clock;

    explicit CFileWatcher(std::string path, Clock::duration settle = std::chrono::seconds(1));

    // Takes the file as it is now as the state already dealt with.
    void Reset();
    // Looks at the file once. True when it has changed since the state
    // dealt with and has not changed again for the settling time up to
    // `now`; the state then counts as dealt with. A change seen while the
    // caller deals with the file makes a later Poll true again.
    bool Poll(Clock::time_point now);
    // The caller could not read the file whole (a load refused by a lock):
    // Poll is true again as soon as the file reads whole, changed or not.
    void RetryWhenReadable(Clock::time_point now);
    // Reads the file to its end: false when it cannot be opened or read, or
    // changed meanwhile.
    bool ReadsWhole() const;
    // True while a settled change waits for the file to read whole.
    bool Unreadable() const { return Blocked; }
    // True when the file is there (as of the last look).
    bool Exists() const { return Seen.exists; }
    const std::string& Path() const { return FilePath; }

private:
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::int64_t time = 0; // last write, in the file system's own units
        std::uint64_t device = 0;
        std::uint64_t inode = 0; // 0 where the system has no such number
        bool operator==(const Stamp&) const = default;
    };
    Stamp Look() const;

    std::string FilePath;
    Clock::duration Settle;
    Stamp Seen;
    bool Pending = false;
    bool Blocked = false;
    Clock::time_point LastChange{};
};
