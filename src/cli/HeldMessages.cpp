// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeldMessages.h"

HeldMessages::HeldMessages()
{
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

void HeldMessages::Drop()
{
    held.clear();
    Release();
}

void HeldMessages::Release()
{
    if (released)
        return;
    released = true;
    SetMessageBoxHandler(previous);
    for (const Held& message : held)
        if (previous)
            previous(message.kind, message.title.c_str(), message.text.c_str());
    held.clear();
}
