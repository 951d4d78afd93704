// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/MessageBox.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CliTotalizerView;

// Keeps back the message boxes raised while it lives (a run's, whose load
// figures the terminal prints first), noting where among them the run set
// its status text, and prints them on Release() or at its end, whichever
// comes first. A question gets the answer that changes nothing, as on the
// terminal.
class HeldMessages {
public:
    explicit HeldMessages(CliTotalizerView& view);
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // The run set its status text now (the view tells).
    void MarkStatus();
    // Prints what was kept back in order, calling `atStatus` (the status
    // text's printing, when it is shown) where the run set it; boxes go
    // straight out again.
    void Release(const std::function<void()>& atStatus = {});
    // Forgets what was kept back (a run that the next one supersedes and
    // says again); boxes go straight out again.
    void Drop();

private:
    struct Held {
        MessageBoxKind kind;
        std::string title;
        std::string text;
    };
    CliTotalizerView& view;
    std::vector<Held> held;
    std::size_t statusAt = 0;
    bool statusSet = false;
    MessageBoxHandler previous;
    bool released = false;
};
