#include "cli/CliSession.h"

#include "util/Cp932.h"
#include "contest/CTotalizer.h"
#include "contest/SettingsFile.h"
#include "ref/CCountry.h"
#include "util/PathUtil.h"
#include "util/ProgramFolder.h"
#include "util/SYSSET.h"
#include "util/TextUtil.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int StartSession(const char* folder, const LOCALTIME* startDate)
{
    LOCALTIME now;
    if (startDate != nullptr)
        now = *startDate;
    else
        ReadLocalTime(now);
    int32_t filterIndex = 1;
    ApplyStartupDefaults(ThreadLocaleLanguage(), now, filterIndex);

    if (folder != nullptr) {
        // The folder must leave room for the names of the files written there.
        size_t length = std::strlen(folder);
        bool separator = length > 0 && folder[length - 1] == kPathSeparator;
        size_t needed = length + (separator ? 0 : 1);
        if (length == 0 || needed + kFolderNameRoom >= sizeof ProgramFolder) {
            std::fprintf(stderr, "velkora-cli: folder name too long or empty: %s\n", folder);
            return 0;
        }
        std::snprintf(ProgramFolder, sizeof ProgramFolder, "%s%s", folder, separator ? "" : "/");
    } else {
        char exe[1024];
        ExecutablePath(exe, sizeof exe);
        if (!FindProgramFolder(exe) || std::strlen(ProgramFolder) + kFolderNameRoom >= sizeof ProgramFolder) {
            std::fprintf(stderr, "velkora-cli: cannot find a usable program folder\n");
            return 0;
        }
    }

    ReadSettings(filterIndex);
    Country.Load(ProgramFile(kArrlDxFile).c_str());
    return 1;
}

int ParseDate(const char* text, LOCALTIME& out)
{
    unsigned year = 0, month = 0, day = 0;
    char tail = 0;
    if (std::strlen(text) != 10 || std::sscanf(text, "%4u-%2u-%2u%c", &year, &month, &day, &tail) != 3)
        return 0;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(static_cast<int>(year)), std::chrono::month(month),
                              std::chrono::day(day)};
    if (!date.ok() || year < 1601 || year > 9999)
        return 0;
    out = {};
    out.wYear = static_cast<uint16_t>(year);
    out.wMonth = static_cast<uint16_t>(month);
    out.wDay = static_cast<uint16_t>(day);
    out.wDayOfWeek = static_cast<uint16_t>(weekday(sys_days(date)).c_encoding());
    return 1;
}

void ArgToCp932(char* out, int size, const char* arg)
{
    Utf8ToCp932(out, static_cast<size_t>(size), arg);
}

int TakeRunOption(RunOptions& options, int argc, char** argv, int& k)
{
    const char* arg = argv[k];
    const char** value = nullptr;
    if (!std::strcmp(arg, "--folder")) value = &options.folder;
    else if (!std::strcmp(arg, "--year")) value = &options.year;
    else if (!std::strcmp(arg, "--call")) value = &options.call;
    else if (!std::strcmp(arg, "--lang")) value = &options.lang;
    else if (!std::strcmp(arg, "--date")) value = &options.date;
    if (value == nullptr)
        return 0;
    if (k + 1 >= argc)
        return -1;
    *value = argv[++k];
    return 1;
}

int StartRun(const RunOptions& options)
{
    int32_t year = 0;
    if (options.year != nullptr) {
        if (std::strlen(options.year) != 4 || !IsAllDigits(options.year))
            return 2;
        year = ParseDecimal(options.year);
    }
    if (options.lang != nullptr && std::strcmp(options.lang, "en") != 0 && std::strcmp(options.lang, "ja") != 0)
        return 2;
    LOCALTIME date{};
    if (options.date != nullptr && !ParseDate(options.date, date))
        return 2;

    if (!StartSession(options.folder, options.date != nullptr ? &date : nullptr))
        return 0;
    if (options.year != nullptr) sys.Year = year;
    if (options.lang != nullptr) UseEnglish = std::strcmp(options.lang, "en") == 0 ? 1 : 0;
    if (options.call != nullptr) {
        char call[64];
        ArgToCp932(call, sizeof call, options.call);
        sys.Call = UpperCase(call);
    }
    // The program loads no log before a call sign is set: the documents
    // are named after it.
    if (sys.Call.empty()) {
        std::fprintf(stderr, "velkora-cli: no call sign: give --call CALL or set Call in %sVELKORA.ini\n",
                     ProgramFolder);
        return 2;
    }
    return 1;
}

WorkLogShutDown::~WorkLogShutDown()
{
    totalizer.CloseWorkLog();
}

int SetLogPath(CTotalizer& totalizer, const char* log)
{
    if (std::strlen(log) >= sizeof totalizer.LogPath) {
        std::fprintf(stderr, "velkora-cli: log path too long: %s\n", log);
        return 0;
    }
    std::snprintf(totalizer.LogPath, sizeof totalizer.LogPath, "%s", log);
    return 1;
}

void HintUnknownEntities(const CTotalizer& totalizer)
{
    if (totalizer.Totals().UnknownCount == 0)
        return;
    std::fprintf(stderr,
                 "velkora-cli: set the entity of each \"DXCC Unknown\" QSO with: "
                 "velkora-cli correct [options] LOG CALL MULTI [CONT]\n");
}
