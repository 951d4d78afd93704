// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/MessageBox.h"

#include <string>
#include <vector>

// Keeps back the message boxes raised while it lives (a load's, whose
// figures the terminal prints first), and prints them on Release() or at
// its end, whichever comes first. A question gets the answer that changes
// nothing, as on the terminal.
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Prints what was kept back, in order; boxes go straight out again.
    void Release();
    // Forgets what was kept back (a run that the next one supersedes and
    // says again); boxes go straight out again.
    void Drop();

private:
    struct Held {
        MessageBoxKind kind;
        std::string title;
        std::string text;
    };
    std::vector<Held> held;
    MessageBoxHandler previous;
    bool released = false;
};
