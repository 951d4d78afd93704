// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// velkora-cli's commands: each one's name, what runs it and its usage. The
// one home of the usage texts: the top-level help, `COMMAND --help` and a
// command's answer to a malformed line all print from here.
#include <cstdio>
#include <span>

struct CliCommand {
    const char* name;
    int (*run)(int argc, char** argv);
    // After "velkora-cli "; a line break goes before an option that starts
    // a new line, which is indented under the first.
    const char* synopsis;
    // What the command does and what its options mean.
    const char* text;
};

std::span<const CliCommand> CliCommands();

// The command of that name; null when there is none.
const CliCommand* FindCliCommand(const char* name);

// "usage: velkora-cli SYNOPSIS" and the command's text.
void PrintCommandUsage(std::FILE* out, const CliCommand& command);

// The usage of every command, for `velkora-cli --help` and a line without
// a command.
void PrintTopUsage(std::FILE* out);

// The command's usage on stderr, for a malformed line; returns the usage
// error's exit code.
int CommandUsageError(const char* name);

// Whether the command's arguments (argv[0] the command) ask for its usage:
// -h or --help among them, before a "--" that ends the options.
bool AsksForHelp(int argc, char** argv);
