// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli: the contest totaliser for scripts and batch use.
#include "cli/Commands.h"
#include "cli/Terminal.h"

#include "VelkoraVersion.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* usage;
};

const Command kCommands[] = {
    {"totalize", RunTotalize,
     "totalize [--watch] [--board] [--folder DIR] [--year YYYY] [--call CALL] [--lang en|ja] [--date YYYY-MM-DD]\n"
     "                    LOG"},
    {"board", RunBoard, "board [--folder DIR] [--year YYYY] [--call CALL] [--lang en|ja] [--date YYYY-MM-DD] LOG"},
    {"correct", RunCorrect,
     "correct [--folder DIR] [--year YYYY] [--call CALL] [--lang en|ja] [--date YYYY-MM-DD] LOG CALL MULTI [CONT]"},
    {"corrections", RunCorrections, "corrections [--folder DIR] [LOG [--remove CALL]]"},
    {"convert", RunConvert, "convert [--force] FOREIGN OUT.lgd"},
    {"classify", RunClassify, "classify [--folder DIR] [CALL...]"},
    {"dxcc-build", RunDxccBuild, "dxcc-build CTY.DAT"},
    {"dump", RunDump, "dump LOG"},
    {"setup", RunSetup,
     "setup [--folder DIR] [--call CALL] [--name NAME] [--zip ZIP] [--address ADDRESS] [--mail MAIL]\n"
     "                    [--license LICENSE] [--power POWER] [--section J|S] [--first yes|no] [--sex om|yl]\n"
     "                    [--tshirt S|M|L|LL] [--lang en|ja]"},
};

void PrintUsage(std::FILE* out)
{
    Print(out, "usage: velkora-cli COMMAND [ARGS]\n       velkora-cli --version\n\ncommands:\n");
    for (const Command& c : kCommands)
        Print(out, "  velkora-cli %s\n", c.usage);
}

// cmd.exe hands `--folder "C:\x\" --call A` over as one argument,
// `C:\x" --call A`: a backslash before the closing quote quotes it. No path,
// call or name of Windows holds a double quote, so one in an argument is
// that mistake, and running on would write to a folder nobody asked for.
bool RefusedQuote(const std::vector<std::string>& args)
{
#ifdef _WIN32
    for (size_t k = 1; k < args.size(); ++k) {
        if (args[k].find('"') == std::string::npos)
            continue;
        Print(stderr,
              "velkora-cli: the argument '%s' holds a double quote: a folder written as \"C:\\x\\\" takes the\n"
              "rest of the line into it. Write the folder without its last backslash (\"C:\\x\") or with two\n"
              "(\"C:\\x\\\\\").\n",
              args[k].c_str());
        return true;
    }
#else
    (void)args;
#endif
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args = StartTerminal(argc, argv);
    std::vector<char*> utf8;
    for (std::string& arg : args)
        utf8.push_back(arg.data());
    utf8.push_back(nullptr);
    if (RefusedQuote(args))
        return kExitUsage;
    argc = static_cast<int>(args.size());
    argv = utf8.data();
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        PrintUsage(stdout);
        return 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        Print(stdout, "velkora-cli %s\n", VELKORA_VERSION);
        return 0;
    }
    for (const Command& c : kCommands) {
        if (!std::strcmp(argv[1], c.name))
            return c.run(argc - 1, argv + 1);
    }
    Print(stderr, "velkora-cli: unknown command '%s'\n", argv[1]);
    PrintUsage(stderr);
    return kExitUsage;
}
