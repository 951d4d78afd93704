// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "util/Texts.h"
#include "util/FileSystem.h"

#include "util/Cp932.h"
#include "contest/CTotalizer.h"
#include "contest/EntrantText.h"
#include "contest/SettingsFile.h"
#include "ref/CCountry.h"
#include "util/PathUtil.h"
#include "util/ProgramFolder.h"
#include "util/TextUtil.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

bool StartSession(RunSettings& settings, const char* folder, const LOCALTIME* startDate)
{
    // The DXCC list is read from the folder that StartFolder settles on, so it loads only after
    // that step succeeds.
    return StartFolder(settings, folder, startDate) && LoadDxccList(settings);
}

bool StartFolder(RunSettings& settings, const char* folder, const LOCALTIME* startDate)
{
    // Null and empty differ here: null asks for the program's own folder, while an empty --folder
    // value is refused before any start-up work.
    if (folder != nullptr && folder[0] == '\0') {
        Print(stderr, "velkora-cli: folder name empty\n");
        return false;
    }
    const ProgramFolderFound found = StartUpSettings(settings, nullptr, folder, startDate);
    if (found == ProgramFolderFound::None) {
        Print(stderr, "velkora-cli: cannot find a usable program folder\n");
        return false;
    }
    // Carried means start-up moved to another folder with a copy of the settings file, so the user
    // is told both folders.
    if (found == ProgramFolderFound::Carried) {
        char exe[1024];
        const std::string exeFolder = Utf8Path(FsPath(ExecutablePath(exe, sizeof exe)).parent_path());
        Print(stderr,
              "velkora-cli: no file can be made in %s, so the settings and documents are kept in %s from now on;\n"
              "your %s was copied there\n",
              exeFolder.c_str(), settings.ProgramFolder.c_str(), kSettingsFile);
    }
    return true;
}

bool LoadDxccList(RunSettings& settings)
{
    CCountry& dxcc = *settings.Dxcc;
    const std::string own = settings.ProgramFile(kArrlDxFile);
    // The folder's own ARRL.DX comes first, and DxListNote's note is printed after the load's
    // messages.
    if (FileExists(own.c_str())) {
        PrintMessages(dxcc.Load(own.c_str()), settings.Interface);
        PrintMessages(DxListNote(settings), settings.Interface);
        return true;
    }
    // A --folder of the user's own seldom has a DXCC list; without one every
    // DX QSO would count for no entity and the score would look right but
    // be far too low. The list that came with the program will do.
    char exe[1024];
    ExecutablePath(exe, sizeof exe);
    // The fallback is the ARRL.DX beside the executable, and its use is said on stderr so the
    // score's source is not hidden.
    const std::string beside = Utf8Path(FsPath(exe).parent_path() / kArrlDxFile);
    if (exe[0] != '\0' && FileExists(beside.c_str())) {
        Print(stderr, "velkora-cli: no ARRL.DX in %s: using %s\n", settings.ProgramFolder.c_str(), beside.c_str());
        PrintMessages(dxcc.Load(beside.c_str()), settings.Interface);
        return true;
    }
    // Loading the missing file on purpose lets CCountry give the program's missing-list warning,
    // in the interface language, before false is returned.
    PrintMessages(dxcc.Load(own.c_str()), settings.Interface); // the warning that the list is missing
    return false;
}

bool ParseDate(const char* text, LOCALTIME& out)
{
    unsigned year = 0, month = 0, day = 0;
    char tail = 0;
    // It needs exactly ten characters and three conversions. The trailing %c matches only when
    // something follows the day, so "2025-09-1x" converts four and is refused, while "2025-09-01"
    // converts three.
    if (std::strlen(text) != 10 || std::sscanf(text, "%4u-%2u-%2u%c", &year, &month, &day, &tail) != 3)
        return false;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(static_cast<int>(year)), std::chrono::month(month),
                              std::chrono::day(day)};
    // ok() rejects months outside 1 to 12 and days a month lacks, such as 2025-02-30; years
    // outside 1601 to 9999 are refused as well.
    if (!date.ok() || year < 1601 || year > 9999)
        return false;
    // Cleared first so every time field is zero, which makes the result midnight.
    out = {};
    out.wYear = static_cast<uint16_t>(year);
    out.wMonth = static_cast<uint16_t>(month);
    out.wDay = static_cast<uint16_t>(day);
    // c_encoding counts Sunday as 0, so 2025-09-01, a Monday, gets 1.
    out.wDayOfWeek = static_cast<uint16_t>(weekday(sys_days(date)).c_encoding());
    return true;
}

void ArgToCp932(char* out, int size, const char* arg)
{
    Utf8ToCp932(out, static_cast<size_t>(size), arg);
}

namespace {

// Takes the option at argv[k] and its value, moving k to the value.
enum class OptionTaken { Taken, NotARunOption, ValueMissing };
// Only these six exact names are known, and the next argument is taken as the value even if it
// starts with a dash. On Taken, k points at the value, so the caller's ++k skips it.
OptionTaken TakeRunOption(RunOptions& options, int argc, char** argv, int& k)
{
    const char* arg = argv[k];
    const char** value = nullptr;
    if (!std::strcmp(arg, "--folder"))
        value = &options.folder;
    else if (!std::strcmp(arg, "--year"))
        value = &options.year;
    else if (!std::strcmp(arg, "--call"))
        value = &options.call;
    else if (!std::strcmp(arg, "--lang"))
        value = &options.lang;
    else if (!std::strcmp(arg, "--date"))
        value = &options.date;
    else if (!std::strcmp(arg, "--encoding"))
        value = &options.encoding;
    if (value == nullptr)
        return OptionTaken::NotARunOption;
    if (k + 1 >= argc)
        return OptionTaken::ValueMissing;
    *value = argv[++k];
    return OptionTaken::Taken;
}

RunStart BadValue(const char* option, const char* value, const char* expected)
{
    Print(stderr, "velkora-cli: %s %s: expected %s\n", option, value, expected);
    return RunStart::Usage;
}

} // namespace

// Options and other arguments may be mixed, and a repeated option keeps its last value. With most
// 4, "LOG --year 2025 CALL 10" gives 3; a fifth plain argument or any unknown dash word gives -1.
int TakeRunArgs(RunOptions& options, int argc, char** argv, const char** args, int most)
{
    int count = 0;
    for (int k = 1; k < argc; ++k) {
        const OptionTaken taken = TakeRunOption(options, argc, argv, k);
        if (taken == OptionTaken::ValueMissing)
            return -1;
        if (taken == OptionTaken::Taken)
            continue;
        const char* arg = argv[k];
        // A lone "-" is a file name, not an option.
        if (arg[0] == '-' && arg[1] != '\0')
            return -1;
        if (count == most)
            return -1;
        args[count++] = arg;
    }
    return count;
}

RunStart StartRun(RunSettings& settings, const RunOptions& options, const char* log)
{
    // Every value is checked before StartSession, so a malformed line gets Usage without the
    // folder or its settings file being touched.
    int32_t year = 0;
    if (options.year != nullptr) {
        if (std::strlen(options.year) != 4 || !IsAllDigits(options.year))
            return BadValue("--year", options.year, "the contest year in four digits, e.g. 2025");
        year = ParseDecimal(options.year);
    }
    if (options.lang != nullptr && std::strcmp(options.lang, "en") != 0 && std::strcmp(options.lang, "ja") != 0)
        return BadValue("--lang", options.lang, "en or ja");
    LOCALTIME date{};
    if (options.date != nullptr && !ParseDate(options.date, date))
        return BadValue("--date", options.date, "a date YYYY-MM-DD, e.g. 2025-09-01");

    TextEncoding encoding = TextEncoding::Auto;
    if (options.encoding != nullptr && !ParseEncodingName(options.encoding, encoding))
        return BadValue("--encoding", options.encoding, "auto, cp932 or utf-8");

    // A --date stands in for the start time; without it the session uses now.
    if (!StartSession(settings, options.folder, options.date != nullptr ? &date : nullptr))
        return RunStart::Failed;
    // The options are applied after StartSession has read the settings file, so they override it
    // for this run only.
    if (options.year != nullptr)
        settings.Entrant.Year = year;
    if (options.lang != nullptr) {
        settings.Interface = LanguageOf(std::strcmp(options.lang, "en") == 0);
    }
    if (options.call != nullptr) {
        // Taken as setup takes it: whole, or refused with the reason.
        const EntrantText::Answer taken = EntrantText::Named("call")->Take(options.call);
        if (taken.verdict != EntrantText::Verdict::Taken) {
            Print(stderr, "velkora-cli: --call %s refused\n", options.call);
            PrintMessages(taken.messages, settings.Interface);
            return RunStart::Usage;
        }
        settings.Entrant.Call = taken.cp932;
    }
    // The program loads no log before a call sign is set: the documents
    // are named after it.
    if (settings.Entrant.Call.empty()) {
        Print(stderr, "velkora-cli: no call sign: give --call CALL or set Call in %sVELKORA.ini\n",
              settings.ProgramFolder.c_str());
        return RunStart::Usage;
    }
    // The log is checked last; a missing log or a folder gives Failed, not Usage.
    return CheckLogFile(log) ? RunStart::Ready : RunStart::Failed;
}

TextEncoding RunEncoding(const RunOptions& options)
{
    TextEncoding encoding = TextEncoding::Auto;
    // The result is ignored and relies on StartRun having refused an unknown name first.
    if (options.encoding != nullptr)
        ParseEncodingName(options.encoding, encoding);
    return encoding;
}

WorkLogShutDown::~WorkLogShutDown()
{
    // An early return that never called ExitCode still closes the working log here; the resulting
    // code is dropped.
    if (!done)
        ExitCode(kExitFailed);
}

int WorkLogShutDown::ExitCode(int code)
{
    done = true;
    MessageList messages;
    const bool closed = totalizer.CloseWorkLog(messages);
    PrintMessages(messages, language);
    // A failed close overrides success: ExitCode(kExitOk) then gives kExitFailed, 1.
    return closed ? code : kExitFailed;
}

bool CheckLogPath(const char* log)
{
    if (std::strlen(log) > CTotalizer::kLogPathMax) {
        Print(stderr, "velkora-cli: log path too long: %s\n", log);
        return false;
    }
    return true;
}

void HintUnknownEntities(const RunSettings& settings, const CTotalizer& totalizer)
{
    // Without a QSO of unknown multiplier there is nothing to advise.
    if (totalizer.Totals().UnknownCount == 0)
        return;
    // The window's advice (a double click) has no meaning here; this is the
    // way. A foreign log is corrected as itself: its corrections are kept
    // for it and written into each of its conversions.
    const std::string log = totalizer.ForeignLog().empty() ? totalizer.LoadedLog() : totalizer.ForeignLog();
    Print(stderr,
          "velkora-cli: next step: for each \"DXCC Unknown\" QSO above, run\n"
          "  velkora-cli correct --folder %s %s CALL MULTI [CONT]\n",
          ShellQuoted(settings.ProgramFolder).c_str(), ShellQuoted(log).c_str());
}

bool RefusedDeviceName(const char* path)
{
#ifdef _WIN32
    // Only the last path component is tested, so C:\logs\NUL.txt is caught through its name
    // NUL.txt.
    const std::string name = Utf8Path(FsPath(path).filename());
    if (!IsDeviceName(name.c_str()))
        return false;
    Print(stderr, "velkora-cli: '%s' is the name of a Windows device, not of a file: choose another name\n", path);
    return true;
#else
    (void)path;
    return false;
#endif
}

bool CheckLogFile(const char* path)
{
    if (RefusedDeviceName(path))
        return false;
    std::error_code ec;
    // The error code is not tested on its own. Only a missing path or a folder is refused here;
    // any other status is left for the load to report.
    const std::filesystem::file_status status = std::filesystem::status(FsPath(path), ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        Print(stderr, "velkora-cli: '%s' not found\n", path);
        return false;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        Print(stderr, "velkora-cli: '%s' is a folder, not a log\n", path);
        return false;
    }
    return true;
}

void PrintStatusText(const std::string& body)
{
    std::string lines;
    lines.reserve(body.size() + 1);
    // Converted from CP932 to UTF-8 with every carriage return dropped, so CRLF line ends become
    // LF.
    for (char c : Cp932ToUtf8(body.c_str()))
        if (c != '\r')
            lines += c;
    // A final line feed is added when missing, so the next output starts on its own line.
    if (!lines.empty() && lines.back() != '\n')
        lines += '\n';
    PrintText(stdout, lines);
    // Flushed so the status text reaches the screen before later messages on stderr.
    std::fflush(stdout);
}

void PrintRunMessages(const RunResult& run, const RunSettings& settings, const std::function<void()>& atStatus)
{
    const Language language = settings.Interface;
    // The messages are split at messagesBeforeStatus: those met before the status text, then the
    // status text through atStatus, then the rest.
    PrintMessages(run.messages, language, 0, run.messagesBeforeStatus);
    if (atStatus)
        atStatus();
    PrintMessages(run.messages, language, run.messagesBeforeStatus);
}

void PrintRunEnd(const RunResult& run, const RunSettings& settings)
{
    // A run that needs corrections prints only this warning and no document paths.
    if (run.AsksForCorrection()) {
        PrintMessages({Message::Warning(TextId::UnknownEntities)}, settings.Interface);
        return;
    }
    if (!run.ShowsDocuments())
        return;
    // Paths are the system's own bytes.
    for (const std::string& document : run.documents)
        Print(stdout, "%s\n", document.c_str());
    std::fflush(stdout);
}

void PrintLoadReport(const CTotalizer& totalizer, const char* log, const RunSettings& settings)
{
    const int32_t year = settings.Entrant.Year;
    const Language language = settings.Interface;
    const LoadReport& report = totalizer.Report();
    // A log that is not foreign and gave no record and no taken QSO gets no report.
    if (!report.foreign && report.records == 0 && report.taken == 0)
        return; // nothing was read
    Print(stderr, "velkora-cli: %s: %s\n", log, report.Text(static_cast<int>(year), language).c_str());
}
