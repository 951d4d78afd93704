// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli dxcc-build CTY.DAT: writes an ARRL.DX built from the Country
// Files list to stdout, and its figures to stderr.
#include "cli/Commands.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ref/ArrlDxBuilder.h"
#include "ref/CtyDat.h"

int RunDxccBuild(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkora-cli dxcc-build CTY.DAT > ARRL.DX\n");
        return kExitUsage;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "velkora-cli: cannot open '%s'\n", argv[1]);
        return kExitFailed;
    }
    std::stringstream text;
    text << in.rdbuf();
    CtyDat cty;
    std::string error;
    if (!cty.Parse(text.str(), error)) {
        std::fprintf(stderr, "velkora-cli: '%s' is not a cty.dat: %s\n", argv[1], error.c_str());
        return kExitFailed;
    }
    std::string list;
    ArrlDxStats stats;
    if (!BuildArrlDx(cty, list, stats, error)) {
        std::fprintf(stderr, "velkora-cli: cannot build ARRL.DX: %s\n", error.c_str());
        return kExitFailed;
    }
    if (std::fwrite(list.data(), 1, list.size(), stdout) != list.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "velkora-cli: cannot write ARRL.DX\n");
        return kExitFailed;
    }
    std::fprintf(stderr,
                 "%d entries (%d exact-call, %d prefix), longest line %d\n"
                 "%d prefixes, exact calls: %d in cty.dat, %d placed elsewhere without them, %d written\n",
                 stats.lines, stats.exactLines, stats.prefixLines, stats.longestLine, stats.prefixes, stats.exactTotal,
                 stats.exactNeeded, stats.exactWritten);
    if (cty.skipped)
        std::fprintf(stderr, "%d items of cty.dat left out (characters ARRL.DX cannot hold)\n", cty.skipped);
    return kExitOk;
}
