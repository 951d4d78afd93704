#include "contest/SettingsFile.h"
#include "util/CIniFile.h"
#include "util/CWaitCursor.h"
#include "util/MessageBox.h"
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

void ApplyStartupDefaults(int32_t localeLanguage, const LOCALTIME& now, int32_t& FilterIndex)
{
    LocaleLanguage = localeLanguage & 0xFF;
    bool japanese = LocaleLanguage == kLangJapanese;
    UseEnglish = japanese ? 0 : 1;
    sys.Category = japanese ? 0 : 1;
    std::snprintf(LogFolder, sizeof LogFolder, "%s", DefaultLogFolder().c_str());
    StartTime = now;
    sys.Year = DefaultContestYear(now);
    sys.Call.clear();
    sys.ContestName = kContestName;
    sys.TSize = 2;
    FilterIndex = 1;
}

void ReadSettings(int32_t& FilterIndex)
{
    CIniFile ini(ProgramFile(kSettingsFile).c_str());

    UseEnglish = ini.ReadInteger("Language", "English", UseEnglish);
    // LogFolder keeps at most 255 characters of the value.
    std::string folder = ini.ReadString("Folder", "Log", LogFolder);
    CopyN(LogFolder, folder.c_str(), sizeof LogFolder - 1);
    FilterIndex = ini.ReadInteger("Folder", "Index", FilterIndex);
    for (const TextKey& k : kDefineTexts)
        sys.*k.field = ini.ReadString("Define", k.key, (sys.*k.field).c_str());
    sys.Sexual = ini.ReadInteger("Define", "Sexual", sys.Sexual);
    sys.TSize = ini.ReadInteger("Define", "TSize", sys.TSize);
    sys.Category = ini.ReadInteger("Define", "Category", sys.Category);
    sys.First = ini.ReadInteger("Define", "First", sys.First);
    for (const WebKey& k : kWebPages)
        webset.*k.field = ini.ReadString("Web", k.key, (webset.*k.field).c_str());
}

int WriteSettings(int32_t FilterIndex)
{
    CWaitCursor wait;
    CIniFile ini(ProgramFile(kSettingsFile).c_str());

    ini.WriteInteger("Language", "English", UseEnglish);
    ini.WriteString("Folder", "Log", LogFolder);
    ini.WriteInteger("Folder", "Index", FilterIndex);
    for (const TextKey& k : kDefineTexts)
        ini.WriteString("Define", k.key, (sys.*k.field).c_str());
    ini.WriteInteger("Define", "Sexual", sys.Sexual);
    ini.WriteInteger("Define", "TSize", sys.TSize);
    ini.WriteInteger("Define", "Category", sys.Category);
    ini.WriteInteger("Define", "First", sys.First);
    for (const WebKey& k : kWebPages)
        ini.WriteString("Web", k.key, (webset.*k.field).c_str());

    if (ini.UpdateFile())
        return 1;
    if (UseEnglish)
        ErrorBox("Cannot update VELKORA.INI");
    else
        ErrorBox("VELKORA.INI\x82\xf0\x8dX\x90V\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1.");
    return 0;
}

void StartUpSettings(const char* exePath, int32_t& FilterIndex)
{
    LOCALTIME now;
    ReadLocalTime(now);
    ApplyStartupDefaults(ThreadLocaleLanguage(), now, FilterIndex);
    char path[1024];
    FindProgramFolder(exePath ? exePath : ExecutablePath(path, sizeof path));
    ReadSettings(FilterIndex);
}
