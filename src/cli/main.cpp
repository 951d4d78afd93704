// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli: the contest totaliser for scripts and batch use.
#include "cli/CliCommand.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"

#include "VelkoraVersion.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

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
        PrintTopUsage(stderr);
        return kExitUsage;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        PrintTopUsage(stdout);
        return 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        Print(stdout, "velkora-cli %s\n", VELKORA_VERSION);
        return 0;
    }
    const CliCommand* command = FindCliCommand(argv[1]);
    if (command == nullptr) {
        Print(stderr, "velkora-cli: unknown command '%s'\n", argv[1]);
        PrintTopUsage(stderr);
        return kExitUsage;
    }
    // Asked for, the usage is the answer: on stdout, and no failure.
    if (AsksForHelp(argc - 1, argv + 1)) {
        PrintCommandUsage(stdout, *command);
        return 0;
    }
    return command->run(argc - 1, argv + 1);
}
