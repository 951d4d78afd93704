// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliTotalizerView.h"

#include "cli/HeldMessages.h"
#include "cli/Terminal.h"

CliTotalizerView::CliTotalizerView()
{
    // The earlier handler is kept so the destructor can restore it; the terminal's handler serves
    // meanwhile.
    previous = SetMessageBoxHandler(nullptr);
    InstallTerminalMessageHandler();
}

CliTotalizerView::~CliTotalizerView()
{
    SetMessageBoxHandler(previous);
}

void CliTotalizerView::SetStatusText(const char*)
{
    if (held_ != nullptr)
        held_->MarkStatus();
}
