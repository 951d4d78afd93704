// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeldMessages.h"

#include "cli/CliTotalizerView.h"

// Registers with the view and puts its own handler in place, keeping the previous one to restore
// and to replay the held boxes through.
HeldMessages::HeldMessages(CliTotalizerView& runView)
    : view(runView)
{
    view.HoldMessages(this);
    // A held box is answered at once: No for yes/no, Cancel for yes/no/cancel, OK for all others.
    previous = SetMessageBoxHandler([this](MessageBoxKind kind, const char* title, const char* text) {
        held.push_back({kind, title, text});
        if (kind == MbYesNo)
            return IdNo;
        if (kind == MbYesNoCancel)
            return IdCancel;
        return IdOk;
    });
}

HeldMessages::~HeldMessages()
{
    Release();
}

void HeldMessages::MarkStatus()
{
    statusAt = held.size();
    statusSet = true;
}

void HeldMessages::Drop()
{
    held.clear();
    statusSet = false;
    Release();
}

void HeldMessages::Release(const std::function<void()>& atStatus)
{
    // Release works only once, so the destructor's call after Drop or an explicit Release does
    // nothing.
    if (released)
        return;
    released = true;
    view.HoldMessages(nullptr);
    SetMessageBoxHandler(previous);
    // A run that never set its status text: the text, if shown, follows.
    const std::size_t at = statusSet ? statusAt : held.size();
    // The loop goes one past the last box so `atStatus` can come after all of them. With 3 held
    // and the status marked at 1, the order is box 0, status, box 1, box 2.
    for (std::size_t i = 0; i <= held.size(); ++i) {
        if (i == at && atStatus)
            atStatus();
        if (i < held.size() && previous)
            previous(held[i].kind, held[i].title.c_str(), held[i].text.c_str());
    }
    held.clear();
}
