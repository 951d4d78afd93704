// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built velkora-cli as a user would, and reads what it printed.

#include "support/Files.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

struct CliRun {
    int exitCode; // -1 when it did not end by itself
    std::string out;
    std::string err;
};

// The text as one argument of the shell command line.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Runs the program at `program` (a copy of velkora-cli elsewhere, say) with
// `args` (quoted by the caller, see Quoted), `input` on its standard input;
// its streams pass through files in `dir`.
inline CliRun RunProgram(const std::string& program, const TempDir& dir, const std::string& args,
                         const std::string& input = "")
{
    const std::string in = dir / "cli-stdin.txt";
    const std::string out = dir / "cli-stdout.txt";
    const std::string err = dir / "cli-stderr.txt";
    WriteFile(in, input);
    const std::string command =
        Quoted(program) + " " + args + " <" + Quoted(in) + " >" + Quoted(out) + " 2>" + Quoted(err);
    const int status = std::system(command.c_str());
    return CliRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

// Runs the built velkora-cli, as RunProgram does.
inline CliRun RunCli(const TempDir& dir, const std::string& args, const std::string& input = "")
{
    return RunProgram(std::string(VELKORA_BIN_DIR) + "/velkora-cli", dir, args, input);
}
