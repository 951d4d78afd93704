// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/LoadProgress.h"

#include <cstdint>

// What the totaliser needs of the windows. The main window, velkora-cli and
// the tests each implement it; the totaliser never sees more of the user
// interface than this. Texts are CP932 bytes. Rows are named by their
// working-log record: the grid's heading row and its least number of rows
// are the window's own.
class TotalizerView {
public:
    virtual ~TotalizerView() = default;

    // Replace the whole text of the status pane.
    virtual void SetStatusText(const char* text) = 0;
    // The working log now holds `count` QSOs: size the grid to them and
    // redraw it.
    virtual void SetQsoCount(int32_t count) = 0;
    // Select the row of working-log record `record`; when that row is above
    // the top visible row or 8 or more rows below it, scroll it to the top.
    virtual void SelectQso(int32_t record) = 0;
    // Redraw the grid from the working log.
    virtual void RedrawGrid() = 0;
    // How far the load under way has come. A view that shows nothing of it
    // (a load over in a moment) leaves it as it is.
    virtual void Progress(const LoadProgress&) {}
};
