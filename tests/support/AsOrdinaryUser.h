// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs checks that depend on file permissions as a user they bind. Root
// writes anywhere, so as root the checks run in a child process that has
// become the user "nobody", and the child's exit code carries their result;
// otherwise they run right here and their EXPECTs count as usual.

#include <gtest/gtest.h>

#include <functional>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// `checks` returns whether everything held (it may EXPECT on the way).
inline void RunAsOrdinaryUser(const std::function<bool()>& checks)
{
    if (geteuid() != 0) {
        checks();
        return;
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        _exit(checks() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become an ordinary user; 1: the checks failed";
}
