// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/RunResult.h"
#include "contest/TotalizerView.h"

#include <string>
#include <vector>

// The totaliser's window for the page: the grid and the status pane are
// the page's, which asks for them after each call, so this view only
// keeps what the page must be told - the message boxes and the documents
// a run shows - until the worker collects them.
class PageView : public TotalizerView {
public:
    // Routes every message box here.
    void Install();

    void SetStatusText(const char*) override {}
    void SetQsoCount(int32_t) override {}
    void SelectQso(int32_t) override {}
    void RedrawGrid() override {}

    // The end of a run as the page shows it: its documents, or the request
    // to correct unknown entities first. Whether it ran.
    bool EndRun(const RunResult& run, bool english);

    // The message boxes since the last call as a JSON list of
    // {"kind", "title", "text"} (UTF-8), and forgets them.
    std::string TakeMessages();
    // The documents opened since the last call as a JSON list of paths.
    std::string TakeOpened();

private:
    std::vector<std::string> messages; // JSON objects
    std::vector<std::string> opened;
};
