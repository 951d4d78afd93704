// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli classify: the multiplier and continent the loader gives a call.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "util/Cp932.h"
#include "contest/ClassifyCall.h"
#include "logstore/QSOREC.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void PrintClass(CCountry& dxcc, const char* arg)
{
    // As a log holds it: at most the 16 characters of the call slot.
    char call[sizeof(QSOREC::call)];
    ArgToCp932(call, sizeof call, arg);
    // As a converted log holds it: upper case, whatever the user typed.
    UpperCase(call);
    char multi[kMultiFieldSize];
    char cont[kMultiFieldSize];
    ClassifyCall(dxcc, call, multi, cont);
    Print(stdout, "%s\t%s\t%s\n", Cp932ToUtf8(call).c_str(), Cp932ToUtf8(multi).c_str(), Cp932ToUtf8(cont).c_str());
}

} // namespace

int RunClassify(int argc, char** argv)
{
    const char* folder = nullptr;
    int first = 1;
    for (; first < argc; ++first) {
        if (!std::strcmp(argv[first], "--folder")) {
            if (first + 1 >= argc)
                return CommandUsageError("classify");
            folder = argv[++first];
            continue;
        }
        if (!std::strcmp(argv[first], "--")) {
            ++first;
            break;
        }
        if (argv[first][0] == '-' && argv[first][1] != '\0')
            return CommandUsageError("classify");
        break;
    }
    RunSettings settings;
    if (!StartSession(settings, folder, nullptr))
        return kExitFailed;

    if (first < argc) {
        for (int k = first; k < argc; ++k)
            PrintClass(*settings.Dxcc, argv[k]);
        return kExitOk;
    }
    // One call a line; line ends (LF or CR LF) and surrounding blanks go,
    // empty lines are skipped.
    std::string line;
    int c;
    auto flush = [&line, &settings]() {
        size_t begin = line.find_first_not_of(" \t\r");
        size_t end = line.find_last_not_of(" \t\r");
        if (begin != std::string::npos)
            PrintClass(*settings.Dxcc, line.substr(begin, end - begin + 1).c_str());
        line.clear();
    };
    while ((c = std::getchar()) != EOF) {
        if (c == '\n')
            flush();
        else
            line += static_cast<char>(c);
    }
    flush();
    return kExitOk;
}
