// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Screen cursor identifiers, as the form library numbers them.
constexpr int16_t crDefault = 0;
constexpr int16_t crHourGlass = -11;

// How the hour-glass reaches the screen. The GUI installs both at start-up;
// without them (the core, the CLI) the cursor is crDefault and setting it
// does nothing. Passing nullptr restores that behaviour.
using CursorGetter = int16_t (*)();
using CursorSetter = void (*)(int16_t cursor);
void SetCursorHooks(CursorGetter get, CursorSetter set);

// Shows the hour-glass for the length of an operation. Objects nest: each
// one puts back the cursor that was showing when it was made.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the remembered cursor again; the object stays alive and shows
    // it once more when it ends.
    void Restore();

private:
    int16_t Saved;
};
