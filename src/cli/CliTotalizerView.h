// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/TotalizerView.h"
#include "util/MessageBox.h"

#include <string>
#include <vector>

// The totaliser's window for velkora-cli: the status text goes to stdout
// (UTF-8, one line per line, without its "Output" line), an opened
// document prints its path, message boxes go to stderr. While Hold() is on, all of it is kept back in order,
// so a run whose result is superseded (the load before a correction) can be
// dropped or printed after all.
class CliTotalizerView : public TotalizerView {
public:
    // Routes the message boxes through this view (and to stderr).
    CliTotalizerView();
    ~CliTotalizerView() override;
    CliTotalizerView(const CliTotalizerView&) = delete;
    CliTotalizerView& operator=(const CliTotalizerView&) = delete;

    void SetStatusText(const char* text) override;
    void SetQsoCount(int32_t) override {}
    void SelectQso(int32_t) override {}
    void RedrawGrid() override {}
    void OpenDocument(const char* path) override;

    // Keep back everything from now on.
    void Hold();
    // Print what was kept back, and print directly again.
    void Release();
    // Forget what was kept back, and print directly again.
    void Drop();
    // Print the messages kept back, forget the status texts and documents,
    // and print directly again (a run that ended in an error of the
    // command's own: what the user was told still counts).
    void ReleaseMessages();

private:
    enum EventKind { StatusEvent, DocumentEvent, MessageEvent };
    struct Event {
        EventKind kind;
        MessageBoxKind box;
        std::string title;
        std::string text;
    };
    void Emit(const Event& event);

    bool holding = false;
    std::vector<Event> held;
    MessageBoxHandler terminal;
    MessageBoxHandler previous;
};
