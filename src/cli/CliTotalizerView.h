// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/TotalizerView.h"
#include "util/MessageBox.h"

class HeldMessages;

// The totaliser's window for velkora-cli: there is no grid or status pane
// to draw, and the commands print what a run returns themselves. What it
// does is route the message boxes to stderr while it lives, and tell the
// messages held back during a run where the run set its status text.
class CliTotalizerView : public TotalizerView {
public:
    CliTotalizerView();
    ~CliTotalizerView() override;
    CliTotalizerView(const CliTotalizerView&) = delete;
    CliTotalizerView& operator=(const CliTotalizerView&) = delete;

    void SetStatusText(const char*) override;
    void SetQsoCount(int32_t) override {}
    void SelectQso(int32_t) override {}
    void RedrawGrid() override {}

    // The messages held back from now on (nullptr: none).
    void HoldMessages(HeldMessages* held) { held_ = held; }

private:
    MessageBoxHandler previous;
    HeldMessages* held_ = nullptr;
};
