// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"
#include "util/Cp932.h"
#include "util/MessageBox.h"

#include <cstdio>

namespace {

int TerminalBox(MessageBoxKind kind, const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", Cp932ToUtf8(title).c_str(), Cp932ToUtf8(text).c_str());
    std::fflush(stderr);
    switch (kind) {
    case MbYesNo: return IdNo;
    case MbYesNoCancel: return IdCancel;
    default: return IdOk;
    }
}

} // namespace

void InstallTerminalMessageHandler()
{
    SetMessageBoxHandler(TerminalBox);
}
