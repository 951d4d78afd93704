// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CWaitCursor.h"

namespace {

// Both hooks start unset, so until SetCursorHooks installs them the cursor reads as crDefault and
// every change is dropped.
CursorGetter CursorGet = nullptr;
CursorSetter CursorSet = nullptr;

int16_t ScreenCursor()
{
    return CursorGet ? CursorGet() : crDefault;
}

void ShowScreenCursor(int16_t cursor)
{
    if (CursorSet)
        CursorSet(cursor);
}

} // namespace

void SetCursorHooks(CursorGetter get, CursorSetter set)
{
    CursorGet = get;
    CursorSet = set;
}

// Saved is read before the hour-glass goes up, so a nested object remembers the hour-glass and
// leaves it showing.
CWaitCursor::CWaitCursor()
    : Saved(ScreenCursor())
{
    ShowScreenCursor(crHourGlass);
}

CWaitCursor::~CWaitCursor()
{
    ShowScreenCursor(Saved);
}

void CWaitCursor::Restore()
{
    ShowScreenCursor(Saved);
}
