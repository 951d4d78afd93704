// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/SettingsFile.h"
#include "util/CIniFile.h"
#include "util/CWaitCursor.h"
#include "util/Message.h"
#include "util/Texts.h"
#include "util/PathUtil.h"
#include "util/ProgramFolder.h"
#include "util/SYSSET.h"
#include "util/TextUtil.h"
#include "util/WEBSET.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const kContestName = "KIRPA SSTV activity contest";

namespace {

// The Define section's text keys and where each lives, in file order.
struct TextKey {
    const char* key;
    std::string SYSSET::*field;
};
const TextKey kDefineTexts[] = {
    {"Call", &SYSSET::Call}, {"Name", &SYSSET::Name},       {"Zip", &SYSSET::Zip},     {"Adr", &SYSSET::Adr},
    {"Mail", &SYSSET::Mail}, {"License", &SYSSET::License}, {"Power", &SYSSET::Power},
};

// The [Web] section: the Help menu's pages, after the sections the file
// has always had, so older readers of the file are not disturbed.
struct WebKey {
    const char* key;
    std::string WEBSET::*field;
};
const WebKey kWebPages[] = {
    {"DownloadEnglish", &WEBSET::DownloadEnglish},
    {"DownloadJapanese", &WEBSET::DownloadJapanese},
    {"ReflectorEnglish", &WEBSET::ReflectorEnglish},
    {"ReflectorJapanese", &WEBSET::ReflectorJapanese},
    {"Home", &WEBSET::Home},
};

} // namespace

std::string DefaultLogFolder()
{
#ifdef _WIN32
    return "C:\\VIDRALO";
#else
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
#endif
}

int32_t DefaultContestYear(const LOCALTIME& now)
{
    // Before August this year's contest has not been held yet.
    return now.wMonth >= 1 && now.wMonth <= 7 ? now.wYear - 1 : now.wYear;
}

void ApplyStartupDefaults(RunSettings& settings, int32_t localeLanguage, const LOCALTIME& now)
{
    settings.LocaleLanguage = localeLanguage & 0xFF;
    bool japanese = settings.LocaleLanguage == kLangJapanese;
    settings.Interface = japanese ? Language::Japanese : Language::English;
    settings.Entrant.Category = japanese ? 0 : 1;
    settings.LogFolder = DefaultLogFolder();
    settings.StartTime = now;
    settings.Entrant.Year = DefaultContestYear(now);
    settings.Entrant.Call.clear();
    settings.Entrant.ContestName = kContestName;
    settings.Entrant.TSize = 2;
    settings.FilterIndex = 1;
}

void ReadSettings(RunSettings& settings)
{
    CIniFile ini(settings.ProgramFile(kSettingsFile).c_str());
    SYSSET& entrant = settings.Entrant;

    // Any number but 0 is English, as the file has always been read.
    settings.Interface = LanguageOf(ini.ReadInteger("Language", "English", settings.English() ? 1 : 0) != 0);
    // The folder keeps at most 255 characters of the value, as the file
    // has always been read.
    settings.LogFolder = ini.ReadString("Folder", "Log", settings.LogFolder.c_str()).substr(0, kLogFolderMax);
    settings.FilterIndex = ini.ReadInteger("Folder", "Index", settings.FilterIndex);
    for (const TextKey& k : kDefineTexts)
        entrant.*k.field = ini.ReadString("Define", k.key, (entrant.*k.field).c_str());
    entrant.Sexual = ini.ReadInteger("Define", "Sexual", entrant.Sexual);
    entrant.TSize = ini.ReadInteger("Define", "TSize", entrant.TSize);
    entrant.Category = ini.ReadInteger("Define", "Category", entrant.Category);
    entrant.First = ini.ReadInteger("Define", "First", entrant.First);
    for (const WebKey& k : kWebPages)
        settings.Web.*k.field = ini.ReadString("Web", k.key, (settings.Web.*k.field).c_str());
}

bool WriteSettings(const RunSettings& settings, MessageList& messages)
{
    CWaitCursor wait;
    CIniFile ini(settings.ProgramFile(kSettingsFile).c_str());
    const SYSSET& entrant = settings.Entrant;

    ini.WriteInteger("Language", "English", settings.English() ? 1 : 0);
    ini.WriteString("Folder", "Log", settings.LogFolder.c_str());
    ini.WriteInteger("Folder", "Index", settings.FilterIndex);
    for (const TextKey& k : kDefineTexts)
        ini.WriteString("Define", k.key, (entrant.*k.field).c_str());
    ini.WriteInteger("Define", "Sexual", entrant.Sexual);
    ini.WriteInteger("Define", "TSize", entrant.TSize);
    ini.WriteInteger("Define", "Category", entrant.Category);
    ini.WriteInteger("Define", "First", entrant.First);
    for (const WebKey& k : kWebPages)
        ini.WriteString("Web", k.key, (settings.Web.*k.field).c_str());

    if (ini.UpdateFile())
        return true;
    messages.push_back(Message::Error(TextId::IniNotUpdated));
    return false;
}

ProgramFolderFound StartUpSettings(RunSettings& settings, const char* exePath, const char* folder, const LOCALTIME* now)
{
    LOCALTIME start;
    if (now != nullptr)
        start = *now;
    else
        ReadLocalTime(start);
    ApplyStartupDefaults(settings, ThreadLocaleLanguage(), start);
    ProgramFolderFound found = ProgramFolderFound::Beside;
    if (folder != nullptr) {
        settings.ProgramFolder = folder;
        if (!settings.ProgramFolder.empty() && !IsPathSeparator(settings.ProgramFolder.back()))
            settings.ProgramFolder += kPathSeparator;
    } else {
        char path[1024];
        found = FindProgramFolder(exePath ? exePath : ExecutablePath(path, sizeof path), settings.ProgramFolder);
    }
    ReadSettings(settings);
    return found;
}
