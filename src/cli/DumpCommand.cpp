// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli dump: every record of a TARNO log as one tab-separated line,
// for looking into logs and comparing them in tests.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "util/Cp932.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "util/Globals.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kColumns[] = "year\tdate\ttime_on\ttime_off\tcall\this\tmy\tband\tfreq\tmode\tpower\tname\tqth\tqsl\t"
                        "qsl_sent\tqsl_rcvd\tmark\tenv\trem\topt1\topt2\tusr1\tusr2\topt1_edited\topt2_edited\n";

// A text slot as UTF-8, with tab, line feed and backslash escaped so that
// one record stays one line. A slot that a foreign file left without a NUL
// ends at the slot's end.
std::string Text(const char* slot, std::size_t width)
{
    const std::string cp932(slot, strnlen(slot, width));
    std::string out;
    for (char c : Cp932ToUtf8(cp932.c_str())) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += c; break;
        }
    }
    return out;
}

template <std::size_t N> std::string Text(const char (&slot)[N])
{
    return Text(slot, N);
}

std::string Char(char c)
{
    const char text[2] = {c, 0};
    return Text(text, 1);
}

} // namespace

int RunDump(int argc, char** argv)
{
    // It takes no option: what looks like one is a mistyped line, not a
    // file to open (a file of such a name is given as ./-name).
    if (argc != 2 || (argv[1][0] == '-' && argv[1][1] != '\0'))
        return CommandUsageError("dump");
    if (!CheckLogFile(argv[1]))
        return kExitFailed;
    CLogFile log;
    const bool opened = log.OpenLog(argv[1], false);
    // A log cut short opens with a warning.
    PrintMessages(log.Messages(), Language::English);
    log.Messages().clear();
    if (!opened)
        return kExitFailed;

    PrintText(stdout, kColumns);
    const int count = log.RecordCount();
    for (int n = 0; n < count; ++n) {
        QSOREC r;
        if (!log.ReadRecord(n, r)) {
            Print(stderr, "velkora-cli: cannot read record %d of '%s'\n", n, argv[1]);
            return kExitFailed;
        }
        const std::string line =
            std::to_string(r.year) + '\t' + std::to_string(r.date) + '\t' + std::to_string(r.time_on) + '\t' +
            std::to_string(r.time_off) + '\t' + Text(r.call) + '\t' + Text(r.his) + '\t' + Text(r.my) + '\t' +
            std::to_string(r.band) + '\t' + std::to_string(r.freq) + '\t' + std::to_string(r.mode) + '\t' +
            Text(r.power) + '\t' + Text(r.name) + '\t' + Text(r.qth) + '\t' + Text(r.qsl) + '\t' + Char(r.qsl_sent) +
            '\t' + Char(r.qsl_rcvd) + '\t' + Char(r.mark) + '\t' + std::to_string(r.env) + '\t' + Text(r.rem) + '\t' +
            Text(r.opt1) + '\t' + Text(r.opt2) + '\t' + Text(UserField(r, 0), kUserFieldWidth) + '\t' +
            Text(UserField(r, 1), kUserFieldWidth) + '\t' + std::to_string(HasEditMark(r.opt1) ? 1 : 0) + '\t' +
            std::to_string(HasEditMark(r.opt2) ? 1 : 0) + '\n';
        PrintText(stdout, line.c_str());
    }
    if (std::fflush(stdout)) {
        Print(stderr, "velkora-cli: cannot write the dump\n");
        return kExitFailed;
    }
    return kExitOk;
}
