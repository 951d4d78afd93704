// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli totalize: what loading a log does in the program, with the
// documents written to the program folder (or --folder); with --watch, again
// whenever the log changes on disk, and with --board, the multiplier board
// after the totals. velkora-cli board prints the board alone.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/Terminal.h"
#include "cli/CliTotalizerView.h"
#include "cli/Commands.h"
#include "contest/CTotalizer.h"
#include "contest/MultiplierBoard.h"
#include "util/CFileWatcher.h"
#include "util/Cp932.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

// Polls of the log while watching.
constexpr auto kPollInterval = std::chrono::milliseconds(250);

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int)
{
    interrupted = 1;
}

// The day the board stands on: --date, else today in UTC.
void BoardToday(const RunOptions& options, int& year, int& month, int& day)
{
    if (options.date != nullptr && std::sscanf(options.date, "%d-%d-%d", &year, &month, &day) == 3)
        return;
    // One thread: the shared result of gmtime is safe here, on every system.
    const std::time_t now = std::time(nullptr);
    const std::tm utc = *std::gmtime(&now);
    year = utc.tm_year + 1900;
    month = utc.tm_mon + 1;
    day = utc.tm_mday;
}

void PrintBoard(const CTotalizer& totalizer, const RunSettings& settings, const RunOptions& options)
{
    int year = 0, month = 0, day = 0;
    BoardToday(options, year, month, day);
    const MultiplierBoard board =
        BuildMultiplierBoard(totalizer, static_cast<int>(settings.Entrant.Year), year, month, day);
    PrintText(stdout, Cp932ToUtf8(MultiplierBoardText(board, settings.English()).c_str()));
    std::fflush(stdout);
}

// How much of a run the terminal shows besides the load's report.
enum class RunShown {
    Report,     // the report alone (the board follows)
    StatusText, // and the status text (a watched run after the first)
    Whole,      // and the documents' paths or the unknown entities' warning
};

// One run on `log`: the load's report on stderr, then what `shown` asks
// for. The exit code of a single run.
int TotalizeOnce(CTotalizer& totalizer, const RunSettings& settings, const RunOptions& options, const char* log,
                 RunShown shown)
{
    if (!CheckLogPath(log))
        return kExitFailed;
    // What was taken comes before what the load said of it, and before the
    // totals that follow from it.
    const RunResult run = totalizer.Load(log, RunEncoding(options));
    PrintLoadReport(totalizer, log, settings);
    if (run.outcome != RunResult::Outcome::Totalized || shown == RunShown::Report)
        PrintRunMessages(run, settings);
    else
        PrintRunMessages(run, settings, [&totalizer] { PrintStatusText(totalizer.StatusBody()); });
    if (!run.Ran())
        return kExitFailed;
    if (run.outcome == RunResult::Outcome::NothingCounted) {
        // Most often the wrong contest year: no document is written, those
        // of an earlier run stay.
        const std::string why = totalizer.Report().NothingCountedText(run.contestYear, settings.Interface);
        PrintText(stderr, TerminalLines(why) + "\n");
        if (run.otherYear != 0)
            Print(stderr, "velkora-cli: use --year %d\n", static_cast<int>(run.otherYear));
        return kExitFailed;
    }
    if (shown == RunShown::Whole)
        PrintRunEnd(run, settings);
    if (shown != RunShown::Report)
        HintUnknownEntities(settings, totalizer);
    return run.writeFailures == 0 ? kExitOk : kExitFailed;
}

// Totalises again after each change of the log until Ctrl+C, which ends
// with exit 0. The log is only looked at between runs, never held open.
// `firstFailed`: the run before the watch failed, perhaps because the logger
// held the log just then.
int Watch(CTotalizer& totalizer, const RunSettings& settings, const char* log, const RunOptions& options, bool board,
          bool firstFailed)
{
    interrupted = 0;
    auto previous = std::signal(SIGINT, OnInterrupt);
    CFileWatcher watcher(log);
    if (firstFailed && watcher.Exists() && !watcher.ReadsWhole())
        watcher.RetryWhenReadable(CFileWatcher::Clock::now());
    Print(stderr, "velkora-cli: watching '%s'; Ctrl+C ends\n", log);
    bool waiting = false;
    bool held = false;
    while (!interrupted) {
        std::this_thread::sleep_for(kPollInterval);
        if (interrupted)
            continue;
        if (!watcher.Poll(CFileWatcher::Clock::now())) {
            if (watcher.Unreadable() && !held)
                Print(stderr, "velkora-cli: '%s' cannot be read whole yet (another program holds it?); trying again\n",
                      log);
            held = watcher.Unreadable();
            continue;
        }
        held = false;
        if (!watcher.Exists()) {
            // A save that removed the file first: the next change brings it.
            if (!waiting)
                Print(stderr, "velkora-cli: '%s' is gone; waiting for it\n", log);
            waiting = true;
            continue;
        }
        waiting = false;
        const std::time_t now = std::time(nullptr);
        const std::tm utc = *std::gmtime(&now);
        Print(stdout, "\n--- %02d:%02d:%02d UTC: '%s' changed ---\n", utc.tm_hour, utc.tm_min, utc.tm_sec, log);
        std::fflush(stdout);
        // Its totals and board only: no documents' paths, no warning
        // about unknown entities.
        TotalizeOnce(totalizer, settings, options, log, RunShown::StatusText);
        if (board)
            PrintBoard(totalizer, settings, options);
    }
    std::signal(SIGINT, previous);
    Print(stderr, "velkora-cli: stopped watching '%s'\n", log);
    return kExitOk;
}

// The run options and LOG, with the flags of totalize taken out first.
int TakeTotalizeArgs(RunOptions& options, int argc, char** argv, const char** log, bool* watch, bool* board)
{
    std::vector<char*> rest;
    for (int k = 0; k < argc; ++k) {
        if (k > 0 && watch && !std::strcmp(argv[k], "--watch"))
            *watch = true;
        else if (k > 0 && board && !std::strcmp(argv[k], "--board"))
            *board = true;
        else
            rest.push_back(argv[k]);
    }
    return TakeRunArgs(options, static_cast<int>(rest.size()), rest.data(), log, 1);
}

} // namespace

namespace {

// totalize, or with `boardOnly` the board command: the same run, which
// shows the board instead of the status text and the documents.
int TotalizeOrBoard(int argc, char** argv, bool boardOnly)
{
    const char* name = boardOnly ? "board" : "totalize";
    RunOptions options;
    const char* log = nullptr;
    bool watch = false;
    bool board = boardOnly;
    if (TakeTotalizeArgs(options, argc, argv, &log, boardOnly ? nullptr : &watch, boardOnly ? nullptr : &board) != 1)
        return CommandUsageError(name);

    CliTotalizerView view;
    RunSettings settings;
    const RunStart started = StartRun(settings, options, log);
    if (started != RunStart::Ready)
        return started == RunStart::Usage ? CommandUsageError(name) : kExitFailed;
    CTotalizer totalizer(view, settings);
    WorkLogShutDown shutDown{totalizer, settings.Interface};
    const int code = TotalizeOnce(totalizer, settings, options, log, boardOnly ? RunShown::Report : RunShown::Whole);
    if (board && code == kExitOk)
        PrintBoard(totalizer, settings, options);
    // A watch goes on after a failed first run: the next save may mend it.
    if (watch)
        return shutDown.ExitCode(Watch(totalizer, settings, log, options, board, code != kExitOk));
    return code == kExitOk ? shutDown.ExitCode(code) : code;
}

} // namespace

int RunTotalize(int argc, char** argv)
{
    return TotalizeOrBoard(argc, argv, false);
}

int RunBoard(int argc, char** argv)
{
    return TotalizeOrBoard(argc, argv, true);
}
