// velkora-cli totalize: what loading a log does in the program, with the
// documents written to the program folder (or --folder).
#include "cli/CliSession.h"
#include "cli/CliTotalizerView.h"
#include "cli/Commands.h"
#include "contest/CTotalizer.h"
#include "util/SYSSET.h"

#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: velkora-cli totalize %s LOG\n"
                 "Totalises the contest QSOs of LOG (.lgd, or .adi/.l2/.dbs converted first) and writes\n"
                 "CALL.txt, CALL.sum and CALL.ana into the folder (default: the program's folder).\n"
                 "Settings not given come from VELKORA.ini in that folder; options are not saved.\n"
                 "--date is the summary sheet's date (default: today).\n",
                 kRunOptionsUsage);
    return kExitUsage;
}

} // namespace

int RunTotalize(int argc, char** argv)
{
    RunOptions options;
    const char* log = nullptr;
    for (int k = 1; k < argc; ++k) {
        const int taken = TakeRunOption(options, argc, argv, k);
        if (taken < 0) return Usage();
        if (taken > 0) continue;
        const char* arg = argv[k];
        if (arg[0] == '-' && arg[1] != '\0') return Usage();
        if (log != nullptr) return Usage();
        log = arg;
    }
    if (log == nullptr) return Usage();

    CliTotalizerView view;
    const int started = StartRun(options);
    if (started == 2) return Usage();
    if (started == 0) return kExitFailed;

    CTotalizer totalizer(view);
    WorkLogShutDown shutDown{totalizer};
    if (!SetLogPath(totalizer, log))
        return kExitFailed;
    if (!totalizer.LoadLog(totalizer.LogPath, true))
        return kExitFailed;
    if (totalizer.WorkLog.RecordCount() == 0) {
        // Most often the wrong contest year; the documents are written all the same.
        std::fprintf(stderr, "velkora-cli: no contest QSO (SSTV, 3.5 MHz and up, August %d UTC) in %s\n",
                     static_cast<int>(sys.Year), log);
    }
    HintUnknownEntities(totalizer);
    return totalizer.Totals().WriteFailures == 0 ? kExitOk : kExitFailed;
}
