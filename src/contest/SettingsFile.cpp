// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/SettingsFile.h"
#include "contest/HandCorrections.h"
#include "util/CIniFile.h"
#include "util/FileSystem.h"
#include "util/CWaitCursor.h"
#include "util/Message.h"
#include "util/Texts.h"
#include "util/PathUtil.h"
#include "util/ProgramFolder.h"
#include "util/SYSSET.h"
#include "util/TextUtil.h"
#include "util/WEBSET.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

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

// What ReadEntries found: the entries the file holds of those asked for.
struct EntriesRead {
    int held = 0;
    int asked = 0;
};

// Reads every entry WriteSettings writes from `ini` into `settings`; an
// entry the file lacks (or whose number is no number) keeps the setting.
EntriesRead ReadEntries(const CIniFile& ini, RunSettings& settings)
{
    EntriesRead entries;
    const auto text = [&](const char* section, const char* key, std::string& value) {
        ++entries.asked;
        if (!ini.HasKey(section, key))
            return;
        ++entries.held;
        value = ini.ReadString(section, key, "");
    };
    const auto number = [&](const char* section, const char* key, int32_t& value) {
        ++entries.asked;
        entries.held += ini.HasKey(section, key) ? 1 : 0;
        value = ini.ReadInteger(section, key, value);
    };
    SYSSET& entrant = settings.Entrant;

    // Any number but 0 is English, as the file has always been read.
    int32_t english = settings.English() ? 1 : 0;
    number("Language", "English", english);
    settings.Interface = LanguageOf(english != 0);
    // The folder keeps at most 255 characters of the value, as the file
    // has always been read.
    text("Folder", "Log", settings.LogFolder);
    settings.LogFolder = settings.LogFolder.substr(0, kLogFolderMax);
    number("Folder", "Index", settings.FilterIndex);
    for (const TextKey& k : kDefineTexts)
        text("Define", k.key, entrant.*k.field);
    number("Define", "Sexual", entrant.Sexual);
    number("Define", "TSize", entrant.TSize);
    number("Define", "Category", entrant.Category);
    number("Define", "First", entrant.First);
    for (const WebKey& k : kWebPages)
        text("Web", k.key, settings.Web.*k.field);
    return entries;
}

// What a file chosen as settings holds, judged by its bytes before it is
// read as settings.
enum class Content { Unreadable, Empty, Binary, Text };

Content ContentOf(const std::string& path)
{
    std::FILE* file = OpenFile(path.c_str(), "rb");
    if (file == nullptr)
        return Content::Unreadable;
    Content content = Content::Empty;
    unsigned char buffer[4096];
    std::size_t got = 0;
    while (content != Content::Binary && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        content = Content::Text;
        if (std::any_of(buffer, buffer + got, IsBinaryByte))
            content = Content::Binary;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? Content::Unreadable : content;
}

// The lines after the hand-corrections section's header, up to the next
// section.
std::string CorrectionsSectionOf(const std::string& path)
{
    std::string text;
    if (!ReadWholeFile(path.c_str(), text))
        return {};
    const std::string header = std::string(kCorrectionsSection);
    std::size_t at = text.find("\n" + header);
    if (at == std::string::npos)
        return text.rfind(header, 0) == 0 ? text.substr(header.size()) : std::string();
    at = text.find('\n', at + 1);
    if (at == std::string::npos)
        return {};
    const std::size_t end = text.find("\n[", at);
    return text.substr(at + 1, end == std::string::npos ? std::string::npos : end + 1 - (at + 1));
}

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
    ReadEntries(CIniFile(settings.ProgramFile(kSettingsFile).c_str()), settings);
}

SettingsImport ImportSettings(RunSettings& settings, const std::string& path, const std::string& shownName)
{
    SettingsImport result;
    const Content content = ContentOf(path);
    if (content == Content::Unreadable) {
        result.messages.push_back(Message::Error(TextId::CannotOpen, shownName));
        return result;
    }
    // Read into a copy: a file of another program that only looks like an
    // INI text leaves nothing behind when it holds none of our entries.
    RunSettings read = settings;
    const EntriesRead entries = content == Content::Text ? ReadEntries(CIniFile(path.c_str()), read) : EntriesRead{};
    if (entries.held == 0) {
        result.messages.push_back(Message::Error(TextId::NotSettingsFile, shownName));
        return result;
    }
    settings = std::move(read);
    result.corrections = CorrectionsSectionOf(path);
    const std::string& call = settings.Entrant.Call;
    Message taken = Message::Info(TextId::SettingsTaken, shownName, Cp932Arg(call), entries.held, entries.asked);
    if (call.empty())
        taken.args[1] = Message::Arg(TextId::SettingsNoCall);
    result.messages.push_back(std::move(taken));
    result.outcome = SettingsImport::Outcome::Taken;
    return result;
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
        found = FindProgramFolder(exePath ? exePath : ExecutablePath(path, sizeof path), settings.ProgramFolder,
                                  &settings.NewerDxList);
    }
    ReadSettings(settings);
    return found;
}

MessageList DxListNote(const RunSettings& settings)
{
    if (settings.NewerDxList.empty())
        return {};
    return {Message::Info(TextId::OwnDxListKept, settings.ProgramFile(kArrlDxFile), settings.NewerDxList)};
}
