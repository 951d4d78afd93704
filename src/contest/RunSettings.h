// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ref/CCountry.h"
#include "util/Globals.h"
#include "util/Language.h"
#include "util/SYSSET.h"
#include "util/WEBSET.h"

#include <cstdint>
#include <memory>
#include <string>

// What a run of the program works with: the entrant's details, the
// interface language, the program's and the log-file dialog's folders, the
// start date and the DXCC list. Start-up (SettingsFile.h) fills one value;
// each program keeps it and hands it to what needs it, so nothing reads
// settings from anywhere else.
struct RunSettings {
    SYSSET Entrant;
    // The language of the windows, the messages and the summary sheet.
    Language Interface = Language::Japanese;
    // Low 8 bits of the locale at start-up; kLangJapanese is Japanese.
    int32_t LocaleLanguage = 0;
    // Folder of the program's files, ending in the path separator (empty:
    // the current folder).
    std::string ProgramFolder;
    // Folder in which the log-file dialog opens, and its filter (LogFilters
    // of the desktop program, 1-based).
    std::string LogFolder;
    int32_t FilterIndex = 1;
    // Local date and time of the start: the summary sheet's date.
    LOCALTIME StartTime{};
    // The Help menu's web pages.
    WEBSET Web;
    // The DXCC entity list, loaded once at start-up; copies of the settings
    // share it.
    std::shared_ptr<CCountry> Dxcc = std::make_shared<CCountry>();
    // The installed DXCC list that the program folder's ARRL.DX, changed by
    // the user, was kept over at start-up (empty: none); DxListNote says so.
    std::string NewerDxList;

    bool English() const { return Interface == Language::English; }
    // The path of the file `name` in ProgramFolder.
    std::string ProgramFile(const std::string& name) const { return ProgramFolder + name; }
};
