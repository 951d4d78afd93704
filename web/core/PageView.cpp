// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageView.h"

#include "JsonText.h"
#include "util/Texts.h"

#include <emscripten/emscripten.h>

// Called from within the core's run: the worker posts it on to the page,
// which is free to draw while the worker is busy.
EM_JS(void, TellProgress, (int phase, int records, int taken, int done, int total), {
    if (Module.onProgress)
        Module.onProgress([ "converting", "reading", "totalizing" ][phase], records, taken, done, total);
});

namespace {

const char* KindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Info: return "info";
    case MessageKind::Error: return "error";
    case MessageKind::Warning: return "warning";
    }
    return "info";
}

std::string List(std::vector<std::string>& items)
{
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ",") + items[i];
    items.clear();
    return text + "]";
}

} // namespace

void PageView::Keep(MessageKind kind, const std::string& text, Language language, int32_t year)
{
    JsonText json;
    json.Open();
    // A question offers the contest year `year`, as the window does.
    json.Field("kind", year != 0 ? "question" : KindName(kind));
    json.Field("title", MessageTitleUtf8(kind, language));
    json.Field("text", text);
    if (year != 0)
        json.Field("year", static_cast<int>(year));
    json.Close();
    messages.push_back(json.Text());
}

void PageView::Tell(const MessageList& list, Language language)
{
    // The page's folder lives in the browser: a folder that takes no new
    // file is the desktop's case of a folder the user cannot write.
    const std::string advice = TextUtf8(TextId::DesktopFolderAdvice, IsEnglish(language));
    for (const Message& message : list)
        Keep(message.kind, MessageUtf8(message, language, advice), language);
}

bool PageView::EndRun(const RunResult& run, const LoadReport& report, Language language)
{
    Tell(run.messages, language);
    if (run.outcome == RunResult::Outcome::NothingCounted) {
        std::string text = report.NothingCountedText(run.contestYear, language);
        if (run.otherYear != 0)
            text += FillNumbered(TextUtf8(TextId::SwitchYear, IsEnglish(language)), {std::to_string(run.otherYear)});
        Keep(MessageKind::Info, text, language, run.otherYear);
    } else if (run.AsksForCorrection()) {
        Tell({Message::Warning(TextId::UnknownEntities)}, language);
    } else if (run.ShowsDocuments()) {
        for (const std::string& path : run.documents) {
            JsonText json;
            json.Open();
            json.Field("path", path);
            json.Close();
            opened.push_back(json.Text());
        }
    }
    return run.Ran();
}

void PageView::Progress(const LoadProgress& progress)
{
    // The order of the names in TellProgress.
    const int phase = progress.phase == LoadProgress::Phase::Converting ? 0
                      : progress.phase == LoadProgress::Phase::Reading  ? 1
                                                                        : 2;
    TellProgress(phase, static_cast<int>(progress.records),
                 static_cast<int>(progress.taken), static_cast<int>(progress.done), static_cast<int>(progress.total));
}

std::string PageView::TakeMessages()
{
    return List(messages);
}

std::string PageView::TakeOpened()
{
    return List(opened);
}
