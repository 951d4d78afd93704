// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/RunResult.h"
#include "contest/RunSettings.h"
#include "util/Globals.h"
#include "util/TextEncoding.h"

#include <cstdint>
#include <functional>
#include <string>

class CTotalizer;

// Start-up of a velkora-cli command that works like the program: the
// program's start-up (defaults, the given folder or the program's own as
// the GUI finds it, the settings file), then the DXCC list of that folder.

// `folder` may be null (the program's folder). `startDate` stands for the
// program's start time (null: now). false after a message on stderr when
// the folder cannot be used or no DXCC list can be had.
bool StartSession(RunSettings& settings, const char* folder, const LOCALTIME* startDate);

// The first part of StartSession, without the DXCC list: defaults, the
// folder and its settings file; the message boxes speak the settings'
// language. false after a message on stderr.
bool StartFolder(RunSettings& settings, const char* folder, const LOCALTIME* startDate);

// Loads ARRL.DX of the program folder into the settings' list; when the
// folder has none, the one beside the executable (said on stderr). false
// after the program's missing-list warning when there is none at all.
bool LoadDxccList(RunSettings& settings);

// Parses "YYYY-MM-DD" into a local time at midnight (day of week filled
// in); false when it is no valid date.
bool ParseDate(const char* text, LOCALTIME& out);

// Command-line text (UTF-8) to a CP932 text of at most size - 1 bytes.
void ArgToCp932(char* out, int size, const char* arg);

// The options of the commands that totalise (totalize, correct). They stand
// for this run only: the settings file is never written.
struct RunOptions {
    const char* folder = nullptr;   // --folder DIR: the program folder
    const char* year = nullptr;     // --year YYYY: the contest year
    const char* call = nullptr;     // --call CALL: the entrant's call sign
    const char* lang = nullptr;     // --lang en|ja: the documents' language
    const char* date = nullptr;     // --date YYYY-MM-DD: the summary sheet's date
    const char* encoding = nullptr; // --encoding auto|cp932|utf-8: a foreign log's texts
};

// The encoding that --encoding names (checked by StartRun); Auto without it.
TextEncoding RunEncoding(const RunOptions& options);

// Takes the run options and up to `most` other arguments, in order, into
// `args`. The number of those; -1 when the line is malformed (an unknown
// option, a value missing, too many arguments).
int TakeRunArgs(RunOptions& options, int argc, char** argv, const char** args, int most);

// StartSession in the options' folder, then the options over the settings,
// then a look that `log` is there to open. Usage when a value is malformed
// or no call sign is set (as the program, it loads no log without one; told
// on stderr), Failed when the folder cannot be used or the log is missing
// (told on stderr).
enum class RunStart { Ready, Failed, Usage };
RunStart StartRun(RunSettings& settings, const RunOptions& options, const char* log);

// What the program's shut-down does with the working log: closes it and
// deletes its file, so a command leaves only the documents behind. Runs
// when the command's totaliser is done, on every way out.
struct WorkLogShutDown {
    CTotalizer& totalizer;
    Language language; // of what the close has to say
    bool done = false;
    ~WorkLogShutDown();
    // Shuts down now: the exit code of a run that succeeded so far, which
    // fails when the working log could not be closed (said on stderr).
    int ExitCode(int code);
};

// True when `log` is short enough to be loaded; false (told on stderr)
// when not.
bool CheckLogPath(const char* log);

// After a run whose unknown entities were reported: the status pane's
// double click does not exist here, so tell how to correct them instead,
// naming the program folder and the log that keeps corrections (the loaded
// log).
void HintUnknownEntities(const RunSettings& settings, const CTotalizer& totalizer);

// True when `path` names something to open; false after "not found" or
// "is a folder" on stderr (at once: opening a missing log waits a second
// first).
bool CheckLogFile(const char* path);
// Windows: a path whose file name is a device's (CON, NUL.txt) would read or
// write the device; such a path is refused with the reason (true).
bool RefusedDeviceName(const char* path);

// A run's status text without the pane's last line (CTotalizer::StatusBody:
// the run's end prints the documents, one a line) on stdout, in the
// terminal's line ends.
void PrintStatusText(const std::string& body);
// What the run met, on stderr, calling `atStatus` (the status text's
// printing, when it is shown) where the run set its status text.
void PrintRunMessages(const RunResult& run, const RunSettings& settings, const std::function<void()>& atStatus = {});
// The end of a run, as the window's viewers or warning would follow it:
// the documents' paths on stdout, or the request to correct unknown
// entities first on stderr.
void PrintRunEnd(const RunResult& run, const RunSettings& settings);

// The load's figures on stderr: how many records, why the others were
// passed over, how many taken, in the settings' language. `log` is the path
// the user gave.
void PrintLoadReport(const CTotalizer& totalizer, const char* log, const RunSettings& settings);
