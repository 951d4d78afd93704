// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The terminal edge of velkora-cli: its arguments come in and its texts go
// out here, in UTF-8 on every system. On Windows the arguments are read
// from the wide command line (the narrow one is in the ANSI code page and
// loses what it cannot hold), a console is written in UTF-16, and files and
// pipes get the UTF-8 bytes with LF line ends, as on Linux.

#include "util/Message.h"
#include "util/PrintfFormat.h"

#include <cstddef>
#include <cstdint>

#include <cstdio>
#include <string>
#include <vector>

// `text` with the program's CR LF line ends as the terminal's LF.
std::string TerminalLines(std::string text);

// The messages `first` to before `last` of `messages` on stderr, each as
// "Title: text" in `language`, one line of the terminal for each of its
// lines; what came before on stdout stays before them.
void PrintMessages(const MessageList& messages, Language language, std::size_t first = 0,
                   std::size_t last = SIZE_MAX);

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
