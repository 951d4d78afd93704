// velkora-cli convert: only the conversion step of loading a foreign log.
// The SSTV QSOs on 3.5 MHz and up of an ADIF, LOG200 or Turbo HAMLOG log
// are written into a TARNO log of the caller's choosing.
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "contest/LoadReport.h"
#include "cli/Terminal.h"
#include "import/ImportDriver.h"
#include "logstore/CLogFile.h"
#include "util/Globals.h"
#include "util/MessageBox.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

int RunConvert(int argc, char** argv)
{
    // Converting empties the output log first: an existing file is only
    // replaced when the user says so, so a mistyped name cannot wipe a log.
    bool force = false;
    if (argc > 1 && !std::strcmp(argv[1], "--force")) {
        force = true;
        --argc;
        ++argv;
    }
    if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0') {
        std::fprintf(stderr, "usage: velkora-cli convert [--force] FOREIGN OUT.lgd\n"
                             "  FOREIGN: an ADIF (.adi, .adif, .adx), LOG200 (.l2) or Turbo HAMLOG (.dbs) log\n"
                             "  --force: replace OUT.lgd when it exists\n");
        return kExitUsage;
    }
    const char* foreign = argv[1];
    const char* out = argv[2];
    if (!CheckLogFile(foreign))
        return kExitFailed;
    std::error_code ec;
    if (!force && std::filesystem::exists(out, ec)) {
        std::fprintf(stderr, "velkora-cli: '%s' exists; give --force to replace it\n", out);
        return kExitFailed;
    }
    ForeignFormat format = ForeignFormatOf(foreign);
    if (format == ForeignNone) {
        std::fprintf(stderr,
                     "velkora-cli: '%s' is not an ADIF (.adi, .adif, .adx), LOG200 (.l2) or Turbo HAMLOG (.dbs) log\n",
                     foreign);
        return kExitUsage;
    }

    InstallTerminalMessageHandler();
    SetMessageLanguage(ThreadLocaleLanguage() != kLangJapanese);

    // Mode names that are not built in go into this log's user mode table,
    // as they would into the working log's.
    CLogFile modeLog;
    ImportStats stats;
    const int converted = ConvertForeignFile(format, foreign, out, modeLog, &stats);
    if (stats.read != 0 || converted) {
        LoadReport report;
        report.foreign = true;
        report.imported = stats;
        report.taken = stats.taken;
        std::fprintf(stderr, "velkora-cli: %s: %s\n", foreign, report.Text(0).c_str());
    }
    if (!converted)
        return kExitFailed;
    if (stats.taken == 0) {
        // Closing a log without records deletes it.
        std::fprintf(stderr, "velkora-cli: no SSTV QSO on 3.5 MHz and up among %ld records; '%s' not written\n",
                     stats.read, out);
        return kExitOk;
    }
    std::printf("%ld of %ld records written to '%s'\n", stats.taken, stats.read, out);
    return kExitOk;
}
