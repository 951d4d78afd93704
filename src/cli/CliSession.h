#pragma once

#include "util/Globals.h"

#include <cstdint>

class CTotalizer;

// Start-up of a velkora-cli command that works like the program: defaults,
// ProgramFolder (the given folder, or the program's own as the GUI finds
// it), the settings file and the DXCC list of that folder.

// Room that a folder must leave in a 256-byte path for the longest file
// name the program writes there (a 16-character call and ".txt").
constexpr int kFolderNameRoom = 21;

// `folder` may be null (the program's folder). `startDate` stands for the
// program's start time (null: now). 1 on success; 0 after a message on
// stderr when the folder cannot be used or no DXCC list can be had.
int StartSession(const char* folder, const LOCALTIME* startDate);

// The first part of StartSession, without the DXCC list: defaults, the
// folder and its settings file. `filterIndex` receives the file dialog's
// filter as read. 1 on success; 0 after a message on stderr.
int StartFolder(const char* folder, const LOCALTIME* startDate, int32_t& filterIndex);

// Loads ARRL.DX of ProgramFolder; when the folder has none, the one beside
// the executable (said on stderr). 0 after the program's missing-list
// warning when there is none at all.
int LoadDxccList();

// Parses "YYYY-MM-DD" into a local time at midnight (day of week filled
// in); 0 when it is no valid date.
int ParseDate(const char* text, LOCALTIME& out);

// Command-line text (UTF-8) to a CP932 text of at most size - 1 bytes.
void ArgToCp932(char* out, int size, const char* arg);

// The options of the commands that totalise (totalize, correct). They stand
// for this run only: the settings file is never written.
struct RunOptions {
    const char* folder = nullptr; // --folder DIR: the program folder
    const char* year = nullptr;   // --year YYYY: the contest year
    const char* call = nullptr;   // --call CALL: the entrant's call sign
    const char* lang = nullptr;   // --lang en|ja: the documents' language
    const char* date = nullptr;   // --date YYYY-MM-DD: the summary sheet's date
};

// How the options read in a usage line.
constexpr const char* kRunOptionsUsage =
    "[--folder DIR] [--year YYYY] [--call CALL] [--lang en|ja] [--date YYYY-MM-DD]";

// Takes the run options and up to `most` other arguments, in order, into
// `args`. The number of those; -1 when the line is malformed (an unknown
// option, a value missing, too many arguments).
int TakeRunArgs(RunOptions& options, int argc, char** argv, const char** args, int most);

// StartSession in the options' folder, then the options over the settings,
// then a look that `log` is there to open. 2 when a value is malformed or
// no call sign is set (as the program, it loads no log without one; told on
// stderr), 0 when the folder cannot be used or the log is missing (told on
// stderr), 1 on success.
int StartRun(const RunOptions& options, const char* log);

// What the program's shut-down does with the working log: closes it and
// deletes its file, so a command leaves only the documents behind. Runs
// when the command's totaliser is done, on every way out.
struct WorkLogShutDown {
    CTotalizer& totalizer;
    bool done = false;
    ~WorkLogShutDown();
    // Shuts down now: the exit code of a run that succeeded so far, which
    // fails when the working log could not be closed (said on stderr).
    int ExitCode(int code);
};

// As the load-log command does: LogPath names the chosen file, kept in the
// system's own bytes. 0 (told on stderr) when it does not fit.
int SetLogPath(CTotalizer& totalizer, const char* log);

// After a run whose unknown entities were reported: the status pane's
// double click does not exist here, so tell how to correct them instead,
// naming the log that keeps corrections (LogPath).
void HintUnknownEntities(const CTotalizer& totalizer);

// 1 when `path` names something to open; 0 after "not found" or "is a
// folder" on stderr (at once: opening a missing log waits a second first).
int CheckLogFile(const char* path);

// The load's figures on stderr: how many records, why the others were
// passed over, how many taken. `log` is the path the user gave.
void PrintLoadReport(const CTotalizer& totalizer, const char* log);
