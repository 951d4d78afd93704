// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageView.h"

#include "JsonText.h"
#include "util/Texts.h"
#include "util/Cp932.h"
#include "util/MessageBox.h"

namespace {

const char* KindName(MessageBoxKind kind)
{
    switch (kind) {
    case MbInfo: return "info";
    case MbError: return "error";
    case MbWarning: return "warning";
    case MbYesNo: return "yesno";
    case MbYesNoCancel: return "yesnocancel";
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

void PageView::Install()
{
    SetMessageBoxHandler([this](MessageBoxKind kind, const char* title, const char* text) {
        JsonText json;
        json.Open();
        json.Field("kind", KindName(kind));
        json.Field("title", Cp932ToUtf8(title));
        json.Field("text", Cp932ToUtf8(text));
        json.Close();
        messages.push_back(json.Text());
        // The core asks no question on the way of a run; were it to, the
        // safe answer is the one that changes nothing.
        if (kind == MbYesNo)
            return IdNo;
        if (kind == MbYesNoCancel)
            return IdCancel;
        return IdOk;
    });
}

bool PageView::EndRun(const RunResult& run, bool english)
{
    if (run.AsksForCorrection())
        WarningBox("%s", TextCp932(TextId::UnknownEntities, english));
    else if (run.ShowsDocuments())
        for (const std::string& path : run.documents) {
            JsonText json;
            json.Open();
            json.Field("path", Cp932ToUtf8(path.c_str()));
            json.Close();
            opened.push_back(json.Text());
        }
    return run.Ran();
}

std::string PageView::TakeMessages()
{
    return List(messages);
}

std::string PageView::TakeOpened()
{
    return List(opened);
}
