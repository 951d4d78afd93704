// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/TotalizerView.h"

// The totaliser's window for velkora-cli: there is no grid or status pane
// to draw. The commands print what a run returns themselves.
class CliTotalizerView : public TotalizerView {
public:
    void SetStatusText(const char*) override {}
    void SetQsoCount(int32_t) override {}
    void SelectQso(int32_t) override {}
    void RedrawGrid() override {}
};
