#pragma once

#include "util/Globals.h"

// Start-up of a velkora-cli command that works like the program: defaults,
// ProgramFolder (the given folder, or the program's own as the GUI finds
// it), the settings file and the DXCC list of that folder.

// Room that a folder must leave in a 256-byte path for the longest file
// name the program writes there (a 16-character call and ".txt").
constexpr int kFolderNameRoom = 21;

// `folder` may be null (the program's folder). `startDate` stands for the
// program's start time (null: now). 1 on success; 0 after a message on
// stderr when the folder cannot be used.
int StartSession(const char* folder, const LOCALTIME* startDate);

// Parses "YYYY-MM-DD" into a local time at midnight (day of week filled
// in); 0 when it is no valid date.
int ParseDate(const char* text, LOCALTIME& out);

// Command-line text (UTF-8) to a CP932 text of at most size - 1 bytes.
void ArgToCp932(char* out, int size, const char* arg);
