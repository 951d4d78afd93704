#pragma once

#include "util/Globals.h"

#include <cstdint>
#include <string>

// The settings file "VELKORA.ini" in ProgramFolder, and the start-up
// defaults that it overrides. Free functions so the GUI's main window and
// velkora-cli share them; FilterIndex (the log-file dialog's filter, 1-based)
// belongs to the caller.

// "KIRPA SSTV activity contest"
extern const char* const kContestName;
// Where the log-file dialog first opens: the user's home folder ($HOME;
// the empty text, the current folder, when it is not set). The Windows
// build keeps the program's own "C:\VIDRALO".
std::string DefaultLogFolder();

// The contest year for a start date: its year, minus 1 before August.
int32_t DefaultContestYear(const LOCALTIME& now);

// Start-up defaults, before the settings file is read: LocaleLanguage =
// localeLanguage & 0xFF, UseEnglish and sys.Category from it (Japanese:
// 0 and 0, else 1 and 1), LogFolder DefaultLogFolder(), StartTime = now,
// sys.Year = DefaultContestYear(now), sys.Call empty, sys.ContestName the
// contest's name, sys.TSize 2, FilterIndex 1. ProgramFolder is set apart
// (FindProgramFolder). Sexual and First are left as they are (0 at start).
void ApplyStartupDefaults(int32_t localeLanguage, const LOCALTIME& now, int32_t& FilterIndex);

// Reads every key of the settings file into its global, each with the
// current value as its default. A missing file keeps every default.
void ReadSettings(int32_t& FilterIndex);
// Writes every key. On failure shows "Cannot update VELKORA.INI" (in the
// interface language) once and gives 0; 1 on success.
int WriteSettings(int32_t FilterIndex);

// The whole start-up sequence for a program without windows of its own:
// ApplyStartupDefaults with the process's locale and the local time,
// FindProgramFolder(exePath, or the running executable's path when
// nullptr), then ReadSettings.
void StartUpSettings(const char* exePath, int32_t& FilterIndex);
