// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli convert: only the conversion step of loading a foreign log.
// The SSTV QSOs on 3.5 MHz and up of an ADIF (.adi or .adx), LOG200 or Turbo HAMLOG log
// are written into a TARNO log of the caller's choosing.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "util/FileSystem.h"
#include "cli/Commands.h"
#include "contest/LoadReport.h"
#include "cli/Terminal.h"
#include "import/ImportDriver.h"
#include "logstore/CLogFile.h"
#include "util/Globals.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

const char* Plural(long count, const char* one, const char* more)
{
    return count == 1 ? one : more;
}

} // namespace

int RunConvert(int argc, char** argv)
{
    // Converting empties the output log first: an existing file is only
    // replaced when the user says so, so a mistyped name cannot wipe a log.
    bool force = false;
    TextEncoding encoding = TextEncoding::Auto;
    int k = 1;
    for (; k < argc && argv[k][0] == '-' && argv[k][1] != '\0'; ++k) {
        if (!std::strcmp(argv[k], "--force")) {
            force = true;
        } else if (!std::strcmp(argv[k], "--encoding") && k + 1 < argc) {
            if (!ParseEncodingName(argv[++k], encoding)) {
                Print(stderr, "velkora-cli: --encoding %s: expected auto, cp932 or utf-8\n", argv[k]);
                return kExitUsage;
            }
        } else {
            return CommandUsageError("convert");
        }
    }
    if (argc - k != 2 || argv[k][0] == '\0' || argv[k + 1][0] == '\0')
        return CommandUsageError("convert");
    const char* foreign = argv[k];
    const char* out = argv[k + 1];
    if (!CheckLogFile(foreign) || RefusedDeviceName(out))
        return kExitFailed;
    std::error_code ec;
    const bool existed = std::filesystem::exists(FsPath(out), ec);
    if (!force && existed) {
        Print(stderr, "velkora-cli: '%s' exists; give --force to replace it\n", out);
        return kExitFailed;
    }
    ForeignFormat format = ForeignFormatOf(foreign);
    if (format == ForeignNone) {
        Print(stderr, "velkora-cli: '%s' is not an ADIF (.adi, .adif, .adx), LOG200 (.l2) or Turbo HAMLOG (.dbs) log\n",
              foreign);
        return kExitUsage;
    }

    // Mode names that are not built in go into this log's user mode table,
    // as they would into the working log's.
    CLogFile modeLog;
    ImportStats stats;
    MessageList messages;
    const bool converted = ConvertForeignFile(format, foreign, out, modeLog, messages, &stats, encoding);
    // No settings file is read: the terminal's own language.
    const Language language = LanguageOf(ThreadLocaleLanguage() != kLangJapanese);
    PrintMessages(messages, language);
    if (stats.read != 0 || converted) {
        LoadReport report;
        report.foreign = true;
        report.imported = stats;
        report.taken = stats.taken;
        Print(stderr, "velkora-cli: %s: %s\n", foreign, report.Text(0, language).c_str());
    }
    if (!converted)
        return kExitFailed;
    if (stats.taken == 0) {
        const char* why = stats.undated + stats.untimed > 0 ? " with a date and a time" : "";
        Print(stderr, "velkora-cli: '%s' holds no SSTV QSO on 3.5 MHz and up%s: '%s' %s\n", foreign, why, out,
              existed ? "left as it was" : "not written");
        return kExitFailed;
    }
    Print(stdout, "%ld of %ld %s written to '%s'\n", stats.taken, stats.read, Plural(stats.read, "record", "records"),
          out);
    return kExitOk;
}
