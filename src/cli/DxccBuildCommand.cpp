// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli dxcc-build CTY.DAT: writes an ARRL.DX built from the Country
// Files list to stdout, and its figures to stderr.
#include "cli/CliCommand.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "util/FileSystem.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ref/ArrlDxBuilder.h"
#include "ref/CtyDat.h"

int RunDxccBuild(int argc, char** argv)
{
    // It takes no option: what looks like one is a mistyped line, not a
    // file to open (a file of such a name is given as ./-name).
    if (argc != 2 || (argv[1][0] == '-' && argv[1][1] != '\0'))
        return CommandUsageError("dxcc-build");
    std::ifstream in(FsPath(argv[1]), std::ios::binary);
    if (!in) {
        Print(stderr, "velkora-cli: cannot open '%s'\n", argv[1]);
        return kExitFailed;
    }
    std::stringstream text;
    text << in.rdbuf();
    CtyDat cty;
    std::string error;
    if (!cty.Parse(text.str(), error)) {
        Print(stderr, "velkora-cli: '%s' is not a cty.dat: %s\n", argv[1], error.c_str());
        return kExitFailed;
    }
    std::string list;
    ArrlDxStats stats;
    if (!BuildArrlDx(cty, list, stats, error)) {
        Print(stderr, "velkora-cli: cannot build ARRL.DX: %s\n", error.c_str());
        return kExitFailed;
    }
    if (std::fwrite(list.data(), 1, list.size(), stdout) != list.size() || std::fflush(stdout) != 0) {
        Print(stderr, "velkora-cli: cannot write ARRL.DX\n");
        return kExitFailed;
    }
    Print(stderr,
          "%d entries (%d exact-call, %d prefix), longest line %d\n"
          "%d prefixes, exact calls: %d in cty.dat, %d placed elsewhere without them, %d written\n",
          stats.lines, stats.exactLines, stats.prefixLines, stats.longestLine, stats.prefixes, stats.exactTotal,
          stats.exactNeeded, stats.exactWritten);
    if (cty.skipped)
        Print(stderr, "%d items of cty.dat left out (characters ARRL.DX cannot hold)\n", cty.skipped);
    return kExitOk;
}
