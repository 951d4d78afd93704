// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The terminal edge of velkora-cli: its arguments come in and its texts go
// out here, in UTF-8 on every system. On Windows the arguments are read
// from the wide command line (the narrow one is in the ANSI code page and
// loses what it cannot hold), a console is written in UTF-16, and files and
// pipes get the UTF-8 bytes with LF line ends, as on Linux.

#include "util/PrintfFormat.h"

#include <cstdio>
#include <string>
#include <vector>

// Message boxes print to stderr as "Title: text" in UTF-8; questions are
// answered No (YesNoBox) or Cancel (YesNoCancelBox), since nobody is there
// to answer them.
void InstallTerminalMessageHandler();

// The program's arguments in UTF-8, argv[0] first; sets the standard
// streams up for Print. Call once, first thing in main.
std::vector<std::string> StartTerminal(int argc, char** argv);

// printf-style, a UTF-8 text to stdout or stderr.
void Print(std::FILE* stream, const char* format, ...) VELKORA_PRINTF(2, 3);
// The text as it is.
void PrintText(std::FILE* stream, const std::string& utf8);

// The text as one argument of a command line the user can paste into the
// system's shell: POSIX single quotes, or on Windows double quotes as
// cmd.exe and the C runtime read them.
std::string ShellQuoted(const std::string& text);
