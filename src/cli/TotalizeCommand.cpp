// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli totalize: what loading a log does in the program, with the
// documents written to the program folder (or --folder).
#include "cli/CliSession.h"
#include "cli/Terminal.h"
#include "cli/CliTotalizerView.h"
#include "cli/Commands.h"
#include "contest/CTotalizer.h"

#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    Print(stderr,
          "usage: velkora-cli totalize %s LOG\n"
          "Totalises the contest QSOs of LOG (.lgd, or .adi/.adif/.l2/.dbs converted first) and writes\n"
          "CALL.txt, CALL.sum and CALL.ana into the folder (default: the program's folder).\n"
          "Settings not given come from VELKORA.ini in that folder; options are not saved.\n"
          "--date is the summary sheet's date (default: today).\n"
          "--encoding is that of an ADIF log's texts (default: decided from the file).\n"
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
    RunSettings settings;
    const RunStart started = StartRun(settings, options, log);
    if (started != RunStart::Ready)
        return started == RunStart::Usage ? Usage() : kExitFailed;
    CTotalizer totalizer(view, settings);
    WorkLogShutDown shutDown{totalizer};
    if (!CheckLogPath(log))
        return kExitFailed;
    // What was taken comes before the totals that follow from it.
    view.Hold();
    const int loaded = totalizer.Load(log, RunEncoding(options));
    PrintLoadReport(totalizer, log, settings.Entrant.Year);
    view.Release();
    if (!loaded)
        return kExitFailed;
    if (totalizer.QsoCount() == 0) {
        // Most often the wrong contest year. The documents are written as
        // the program writes them, but they are no entry.
        const int year = static_cast<int>(settings.Entrant.Year);
        Print(stderr,
              "velkora-cli: no QSO counted: none is SSTV on 3.5 MHz and up in August %d UTC "
              "with a valid sent exchange\n",
              year);
        const LoadReport& report = totalizer.Report();
        // When August of the year does hold SSTV QSOs, the report above
        // already says which rule left them out.
        if (!report.sstvMonths.empty() && report.sstvMonths.count(year * 100 + 8) == 0) {
            const int other = report.OtherContestYear(year);
            Print(stderr, "velkora-cli: the log has SSTV QSOs in %s", report.MonthsText().c_str());
            if (other != 0)
                Print(stderr, ": use --year %d\n", other);
            else
                Print(stderr, "; only August counts\n");
        }
        return kExitFailed;
    }
    HintUnknownEntities(settings, totalizer);
    return shutDown.ExitCode(totalizer.Totals().WriteFailures == 0 ? kExitOk : kExitFailed);
}
