// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli correct: what OK in the "Edit multi" dialog does for the first
// contest QSO of a call, followed by re-totalising.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/Terminal.h"
#include "cli/CliTotalizerView.h"
#include "cli/Commands.h"
#include "util/Cp932.h"
#include "contest/CTotalizer.h"
#include "logstore/DateTime.h"
#include "util/TextUtil.h"
#include "util/Texts.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The first working-log QSO of `call` that a correction can change; -1
// when there is none. `left` says which QSOs of the call the run marked:
// the correction leaves them as they are.
int32_t FindCall(CTotalizer& totalizer, const char* call, Language language, std::string& left)
{
    const int count = totalizer.QsoCount();
    int32_t found = -1;
    QSOREC record;
    for (int32_t n = 0; n < count; ++n) {
        if (!totalizer.ReadForEdit(n, record))
            continue;
        TrimRight(record.call);
        if (std::strcmp(record.call, call) != 0)
            continue;
        TrimRight(record.opt1);
        if (const std::optional<TextId> reason = CTotalizer::RunDecidedReason(record.opt1)) {
            char line[80];
            std::snprintf(line, sizeof line, "velkora-cli: QSO %d (%u/%02u %02u%02uZ ", static_cast<int>(n + 1),
                          MonthOf(record.date), DayOf(record.date), HourOf(record.time_on), MinuteOf(record.time_on));
            left += line + Cp932ToUtf8(call) + ") left as it is: " + TextUtf8(*reason, IsEnglish(language)) + "\n";
            continue;
        }
        if (found < 0)
            found = n;
    }
    return found;
}

} // namespace

int RunCorrect(int argc, char** argv)
{
    RunOptions options;
    const char* positional[4] = {};
    const int count = TakeRunArgs(options, argc, argv, positional, 4);
    if (count < 3)
        return CommandUsageError("correct");
    const char* log = positional[0];

    CliTotalizerView view;
    RunSettings settings;
    const RunStart started = StartRun(settings, options, log);
    if (started != RunStart::Ready)
        return started == RunStart::Usage ? CommandUsageError("correct") : kExitFailed;
    CTotalizer totalizer(view, settings);
    const Language language = settings.Interface;
    WorkLogShutDown shutDown{totalizer, language};
    if (!CheckLogPath(log))
        return kExitFailed;

    // The load before the correction is shown only when no new run follows:
    // a correction's run writes the documents again and says so again.
    const RunResult loaded = totalizer.Load(log, RunEncoding(options));
    if (!loaded.Ran()) {
        PrintRunMessages(loaded, settings);
        PrintLoadReport(totalizer, log, settings);
        return kExitFailed;
    }

    char call[sizeof(QSOREC::call)];
    ArgToCp932(call, sizeof call, positional[1]);
    TrimRight(UpperCase(call));
    std::string left;
    const int32_t n = FindCall(totalizer, call, language, left);
    if (n < 0) {
        PrintRunMessages(loaded, settings);
        PrintText(stderr, left);
        Print(stderr, "velkora-cli: no contest QSO of %s in %s that a correction can change\n", positional[1], log);
        return kExitFailed;
    }

    QSOREC before;
    totalizer.ReadForEdit(n, before);
    QSOREC edited = before;
    char multi[64];
    char cont[64];
    ArgToCp932(multi, sizeof multi, positional[2]);
    if (count == 4)
        ArgToCp932(cont, sizeof cont, positional[3]);
    else
        std::snprintf(cont, sizeof cont, "%s", before.opt2);
    CTotalizer::StoreEditTexts(edited, multi, cont);

    const CTotalizer::CorrectionResult written = totalizer.WriteCorrection(before, edited);
    if (written.outcome == CTotalizer::Correction::Failed || written.outcome == CTotalizer::Correction::RunDecided) {
        // Not written (the messages say why): the load's run is no answer
        // to the command.
        PrintRunMessages(loaded, settings);
        PrintText(stderr, left);
        PrintMessages(written.messages, language);
        return kExitFailed;
    }
    if (written.outcome == CTotalizer::Correction::Unchanged) {
        // Nothing changed: the load's run is the result.
        PrintRunMessages(loaded, settings, [&totalizer] { PrintStatusText(totalizer.StatusBody()); });
        PrintText(stderr, left);
        PrintMessages(written.messages, language);
        PrintRunEnd(loaded, settings);
        Print(stderr, "velkora-cli: %s already has %s %s: nothing written\n", Cp932ToUtf8(call).c_str(),
              Cp932ToUtf8(before.opt1).c_str(), Cp932ToUtf8(before.opt2).c_str());
        HintUnknownEntities(settings, totalizer);
        return shutDown.ExitCode(loaded.writeFailures == 0 ? kExitOk : kExitFailed);
    }
    // The load's messages are said again by the run after the correction.
    PrintText(stderr, left);
    PrintMessages(written.messages, language);
    const RunResult run = totalizer.Retotalize();
    if (run.outcome != RunResult::Outcome::Totalized) {
        PrintRunMessages(run, settings); // the new load stopped early
        return kExitFailed;
    }
    PrintRunMessages(run, settings, [&totalizer] { PrintStatusText(totalizer.StatusBody()); });
    PrintRunEnd(run, settings);
    HintUnknownEntities(settings, totalizer);
    return shutDown.ExitCode(run.writeFailures == 0 ? kExitOk : kExitFailed);
}
