// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli corrections: the hand corrections kept for foreign logs, and
// taking one back.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "contest/HandCorrections.h"
#include "import/ImportDriver.h"
#include "logstore/QSOREC.h"
#include "util/Cp932.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One correction as a single tab-separated line: call, multi and cont are turned from CP932 into
// UTF-8, while `made` is appended as it is stored.
std::string Shown(const HandCorrection& c)
{
    return Cp932ToUtf8(c.call.c_str()) + '\t' + Cp932ToUtf8(c.multi.c_str()) + '\t' + Cp932ToUtf8(c.cont.c_str()) +
           '\t' + c.made;
}

} // namespace

int RunCorrections(int argc, char** argv)
{
    const char* folder = nullptr;
    const char* log = nullptr;
    const char* remove = nullptr;
    // `--folder` and `--remove` each take the next argument, and the first argument not starting
    // with '-' is the log. A second bare argument, an unknown option, or an option given last with
    // no value all end in a usage error.
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        if (std::strcmp(argv[k], "--folder") == 0 && hasValue)
            folder = argv[++k];
        else if (std::strcmp(argv[k], "--remove") == 0 && hasValue)
            remove = argv[++k];
        else if (argv[k][0] != '-' && log == nullptr)
            log = argv[k];
        else
            return CommandUsageError("corrections");
    }
    // `--remove` names a call within one log's corrections, so it is meaningless without the log.
    if (remove != nullptr && log == nullptr)
        return CommandUsageError("corrections");

    RunSettings settings;
    if (!StartFolder(settings, folder, nullptr))
        return kExitFailed;
    HandCorrections corrections(settings.ProgramFile(kCorrectionsFile));
    MessageList messages;
    // Whatever the read reported is printed even when it succeeded, before the failure decides the
    // exit code.
    const bool read = corrections.Read(messages);
    PrintMessages(messages, settings.Interface);
    if (!read)
        return kExitFailed;

    // With no log given, every kept correction of every log is listed, each line led by its log
    // key.
    if (log == nullptr) {
        for (const HandCorrection& c : corrections.All())
            Print(stdout, "%s\t%s\n", c.log.c_str(), Shown(c).c_str());
        return kExitOk;
    }
    if (ForeignFormatOf(log) == ForeignNone) {
        // A TARNO log keeps its corrections in its own records.
        Print(stderr, "velkora-cli: '%s' is no foreign log: its corrections are in the log itself\n", log);
        // Only listing a non-foreign log ends with success; asking to remove from one fails.
        return remove != nullptr ? kExitFailed : kExitOk;
    }
    // Corrections are looked up by the log's full path, so a relative and an absolute name of the
    // same log find the same entries.
    const std::string key = FullPathOf(log);
    if (remove == nullptr) {
        const auto kept = corrections.Of(key);
        // An empty list is only noted on stderr; the command still succeeds.
        if (kept.empty())
            Print(stderr, "velkora-cli: no hand correction is kept for '%s'\n", key.c_str());
        for (const HandCorrection& c : kept)
            Print(stdout, "%s\n", Shown(c).c_str());
        return kExitOk;
    }

    // The call is brought into the form corrections are matched by: CP932 in a buffer the size of
    // a record's call slot, then upper-cased and right-trimmed.
    char call[sizeof(QSOREC::call)];
    ArgToCp932(call, sizeof call, remove);
    TrimRight(UpperCase(call));
    const HandCorrection* found = corrections.Find(key, call);
    if (found == nullptr) {
        Print(stderr, "velkora-cli: no hand correction of %s is kept for '%s'\n", remove, key.c_str());
        return kExitFailed;
    }
    // The old multi and cont are taken from `found` before Remove, so the closing message can
    // still show what was dropped.
    const std::string was = Cp932ToUtf8(found->multi.c_str()) + " " + Cp932ToUtf8(found->cont.c_str());
    corrections.Remove(key, call);
    if (!corrections.Write(messages)) {
        PrintMessages(messages, settings.Interface);
        return kExitFailed;
    }
    Print(stderr,
          "velkora-cli: the correction of %s (%s) is removed from '%s'; the next totalising of '%s' converts it "
          "without it\n",
          Cp932ToUtf8(call).c_str(), was.c_str(), corrections.Path().c_str(), log);
    return kExitOk;
}
