// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/LoadReport.h"
#include "contest/RunResult.h"
#include "contest/TotalizerView.h"
#include "util/Message.h"

#include <string>
#include <vector>

// The totaliser's window for the page: the grid and the status pane are
// the page's, which asks for them after each call, so this view only
// keeps what the page must be told - the core's messages, worded in the
// page's language, and the documents a run shows - until the worker
// collects them.
class PageView : public TotalizerView {
public:
    void SetStatusText(const char*) override {}
    void SetQsoCount(int32_t) override {}
    void SelectQso(int32_t) override {}
    void RedrawGrid() override {}
    // Hands the load's progress to the worker's Module.onProgress(phase,
    // records, taken, done, total), when it set one: phase "reading" (also
    // while a foreign log is converted) or "totalizing".
    void Progress(const LoadProgress& progress) override;

    // Keeps `messages` for the page, worded in `language`.
    void Tell(const MessageList& messages, Language language);
    // The end of a run as the page shows it: what it met, then its
    // documents, the request to correct unknown entities first, or why
    // nothing counted (`report`: the load's), with the question whether to
    // totalise for the year whose August holds the log's QSOs. Whether it
    // ran.
    bool EndRun(const RunResult& run, const LoadReport& report, Language language);

    // The messages since the last call as a JSON list of {"kind", "title",
    // "text"} (UTF-8), and forgets them.
    std::string TakeMessages();
    // The documents opened since the last call as a JSON list of paths.
    std::string TakeOpened();

private:
    void Keep(MessageKind kind, const std::string& text, Language language, int32_t year = 0);

    std::vector<std::string> messages; // JSON objects
    std::vector<std::string> opened;
};
