// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/RunSettings.h"
#include "util/Message.h"
#include "util/ProgramFolder.h"

#include <cstdint>
#include <string>

// The settings file "VELKORA.ini" in the program folder, the start-up
// defaults that it overrides, and the start-up that both programs share.

// "KIRPA SSTV activity contest"
extern const char* const kContestName;
// Where the log-file dialog first opens: the user's home folder ($HOME;
// the empty text, the current folder, when it is not set). The Windows
// build keeps the program's own "C:\VIDRALO".
std::string DefaultLogFolder();

// The contest year for a start date: its year, minus 1 before August.
int32_t DefaultContestYear(const LOCALTIME& now);

// Start-up defaults, before the settings file is read: LocaleLanguage =
// localeLanguage & 0xFF, Interface and Entrant.Category from it (Japanese:
// 0 and 0, else 1 and 1), LogFolder DefaultLogFolder(), StartTime = now,
// Entrant.Year = DefaultContestYear(now), Entrant.Call empty,
// Entrant.ContestName the contest's name, Entrant.TSize 2, FilterIndex 1.
// ProgramFolder is set apart. Sexual and First are left as they are.
void ApplyStartupDefaults(RunSettings& settings, int32_t localeLanguage, const LOCALTIME& now);

// The dialog's folder as the settings file is read: at most 255 characters.
constexpr size_t kLogFolderMax = 255;

// Reads every key of the settings file in the program folder, each with the
// current value as its default. A missing file keeps every default.
void ReadSettings(RunSettings& settings);
// Writes every key. On failure adds "Cannot update VELKORA.INI" to
// `messages` once and gives false.
bool WriteSettings(const RunSettings& settings, MessageList& messages);

// What ImportSettings did with a file the user chose as settings.
struct SettingsImport {
    enum class Outcome {
        Taken,   // the settings are those of the file (`messages`: what it held)
        Refused, // the settings are as they were (`messages`: why)
    };
    Outcome outcome = Outcome::Refused;
    MessageList messages;
    // Taken: the lines of the file's hand-corrections section (an export
    // of the page carries them), for HandCorrections::Merge.
    std::string corrections;
};
// Takes the settings from the file at `path`, named `shownName` in the
// messages (a file chosen in the page has a name, not a path): refused
// unless it is a text (not empty, no binary byte) holding at least one of
// the entries WriteSettings writes, in its section. Taken, each entry the
// file holds replaces the setting and the others stay; the message names
// the call sign and how many of the entries the file held. The program
// folder's VELKORA.ini is not written: the caller keeps the settings as it
// keeps any change (WriteSettings).
SettingsImport ImportSettings(RunSettings& settings, const std::string& path, const std::string& shownName);

// The start-up of both programs: ApplyStartupDefaults with the process's
// locale and `now` (the local time when null); the program folder, which
// is `folder` when given (a separator is added when it has none), else the
// one FindProgramFolder finds for `exePath` (the running executable when
// null); then ReadSettings. The DXCC list is left to the caller. The result
// of FindProgramFolder (Beside for a given folder).
ProgramFolderFound StartUpSettings(RunSettings& settings, const char* exePath, const char* folder = nullptr,
                    const LOCALTIME* now = nullptr);
// Where start-up kept the user's own ARRL.DX over a newer installed list
// (RunSettings::NewerDxList): the one note that says which list is used;
// else nothing. Each program says it once, with its start-up.
MessageList DxListNote(const RunSettings& settings);
