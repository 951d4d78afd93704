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
                 "Totalises the contest QSOs of LOG (.lgd, or .adi/.adif/.adx/.l2/.dbs converted first) and writes\n"
                 "CALL.txt, CALL.sum and CALL.ana into the folder (default: the program's folder).\n"
                 "Settings not given come from VELKORA.ini in that folder; options are not saved.\n"
                 "--date is the summary sheet's date (default: today).\n"
                 "Exit 0 when QSOs counted and the documents were written.\n",
                 kRunOptionsUsage);
    return kExitUsage;
}

} // namespace

int RunTotalize(int argc, char** argv)
{
    RunOptions options;
    const char* log = nullptr;
    if (TakeRunArgs(options, argc, argv, &log, 1) != 1)
        return Usage();

    CliTotalizerView view;
    const int started = StartRun(options, log);
    if (started != 1)
        return started == 2 ? Usage() : kExitFailed;
    CTotalizer totalizer(view);
    WorkLogShutDown shutDown{totalizer};
    if (!SetLogPath(totalizer, log))
        return kExitFailed;
    // What was taken comes before the totals that follow from it.
    view.Hold();
    const int loaded = totalizer.LoadLog(totalizer.LogPath, true);
    PrintLoadReport(totalizer, log);
    view.Release();
    if (!loaded)
        return kExitFailed;
    if (totalizer.WorkLog.RecordCount() == 0) {
        // Most often the wrong contest year. The documents are written as
        // the program writes them, but they are no entry.
        const int year = static_cast<int>(sys.Year);
        std::fprintf(stderr,
                     "velkora-cli: no QSO counted: none is SSTV on 3.5 MHz and up in August %d UTC "
                     "with a valid sent exchange\n",
                     year);
        const LoadReport& report = totalizer.Report;
        // When August of the year does hold SSTV QSOs, the report above
        // already says which rule left them out.
        if (!report.sstvMonths.empty() && report.sstvMonths.count(year * 100 + 8) == 0) {
            const int other = report.OtherContestYear(year);
            std::fprintf(stderr, "velkora-cli: the log has SSTV QSOs in %s", report.MonthsText().c_str());
            if (other != 0)
                std::fprintf(stderr, ": use --year %d\n", other);
            else
                std::fprintf(stderr, "; only August counts\n");
        }
        return kExitFailed;
    }
    HintUnknownEntities(totalizer);
    return totalizer.Totals().WriteFailures == 0 ? kExitOk : kExitFailed;
}
