// velkora-cli totalize: what loading a log does in the program, with the
// documents written to the program folder (or --folder).
#include "cli/CliSession.h"
#include "cli/CliTotalizerView.h"
#include "cli/Commands.h"
#include "contest/CTotalizer.h"
#include "util/SYSSET.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: velkora-cli totalize [--folder DIR] [--year YYYY] [--call CALL] [--lang en|ja] "
                 "[--date YYYY-MM-DD] LOG\n");
    return kExitUsage;
}

bool ParseYear(const char* text, int32_t& year)
{
    if (std::strlen(text) != 4 || !IsAllDigits(text))
        return false;
    year = ParseDecimal(text);
    return true;
}

} // namespace

int RunTotalize(int argc, char** argv)
{
    const char* folder = nullptr;
    const char* yearArg = nullptr;
    const char* callArg = nullptr;
    const char* langArg = nullptr;
    const char* dateArg = nullptr;
    const char* log = nullptr;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        const char** option = nullptr;
        if (!std::strcmp(arg, "--folder")) option = &folder;
        else if (!std::strcmp(arg, "--year")) option = &yearArg;
        else if (!std::strcmp(arg, "--call")) option = &callArg;
        else if (!std::strcmp(arg, "--lang")) option = &langArg;
        else if (!std::strcmp(arg, "--date")) option = &dateArg;
        if (option != nullptr) {
            if (k + 1 >= argc) return Usage();
            *option = argv[++k];
            continue;
        }
        if (arg[0] == '-' && arg[1] != '\0') return Usage();
        if (log != nullptr) return Usage();
        log = arg;
    }
    if (log == nullptr) return Usage();

    int32_t year = 0;
    if (yearArg != nullptr && !ParseYear(yearArg, year)) return Usage();
    if (langArg != nullptr && std::strcmp(langArg, "en") != 0 && std::strcmp(langArg, "ja") != 0) return Usage();
    LOCALTIME date{};
    if (dateArg != nullptr && !ParseDate(dateArg, date)) return Usage();

    CliTotalizerView view;
    if (!StartSession(folder, dateArg != nullptr ? &date : nullptr))
        return kExitFailed;
    // Options stand for this run only; the settings file is not written.
    if (yearArg != nullptr) sys.Year = year;
    if (langArg != nullptr) UseEnglish = std::strcmp(langArg, "en") == 0 ? 1 : 0;
    if (callArg != nullptr) {
        char call[64];
        ArgToCp932(call, sizeof call, callArg);
        sys.Call = UpperCase(call);
    }

    CTotalizer totalizer(view);
    // As the load-log command does: LogPath names the chosen file. Paths
    // stay in the system's own bytes.
    if (std::strlen(log) >= sizeof totalizer.LogPath) {
        std::fprintf(stderr, "velkora-cli: log path too long: %s\n", log);
        return kExitFailed;
    }
    std::snprintf(totalizer.LogPath, sizeof totalizer.LogPath, "%s", log);
    if (!totalizer.LoadLog(totalizer.LogPath, true))
        return kExitFailed;
    return totalizer.WriteFailures == 0 ? kExitOk : kExitFailed;
}
