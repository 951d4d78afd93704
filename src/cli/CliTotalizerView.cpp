// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliTotalizerView.h"

#include "cli/Terminal.h"
#include "util/Cp932.h"

#include <cstdio>

CliTotalizerView::CliTotalizerView()
{
    // Keep the terminal's own handler for printing, and put ours in front.
    MessageBoxHandler before = SetMessageBoxHandler(nullptr);
    InstallTerminalMessageHandler();
    terminal = SetMessageBoxHandler([this](MessageBoxKind kind, const char* title, const char* text) {
        Emit({MessageEvent, kind, title, text});
        if (kind == MbYesNo)
            return IdNo;
        if (kind == MbYesNoCancel)
            return IdCancel;
        return IdOk;
    });
    previous = before;
}

CliTotalizerView::~CliTotalizerView()
{
    SetMessageBoxHandler(previous);
}

void CliTotalizerView::SetStatusText(const char* text)
{
    Emit({StatusEvent, MbInfo, std::string(), text});
}

void CliTotalizerView::OpenDocument(const char* path)
{
    Emit({DocumentEvent, MbInfo, std::string(), path});
}

void CliTotalizerView::Hold()
{
    holding = true;
}

void CliTotalizerView::Release()
{
    holding = false;
    std::vector<Event> events;
    events.swap(held);
    for (const Event& event : events)
        Emit(event);
}

void CliTotalizerView::Drop()
{
    holding = false;
    held.clear();
}

void CliTotalizerView::ReleaseMessages()
{
    holding = false;
    std::vector<Event> events;
    events.swap(held);
    for (const Event& event : events)
        if (event.kind == MessageEvent)
            Emit(event);
}

void CliTotalizerView::Emit(const Event& event)
{
    if (holding) {
        held.push_back(event);
        return;
    }
    switch (event.kind) {
    case StatusEvent: {
        // The pane's CR LF line ends become the terminal's LF.
        std::string text = Cp932ToUtf8(event.text.c_str());
        std::string lines;
        lines.reserve(text.size() + 1);
        for (char c : text)
            if (c != '\r')
                lines += c;
        // The pane's last line names two of the documents side by side; the
        // terminal gets all three, one a line, when they are opened.
        const std::size_t output = lines.rfind("\nOutput\t");
        if (output != std::string::npos)
            lines.erase(output + 1);
        else if (lines.compare(0, 7, "Output\t") == 0)
            lines.clear();
        if (!lines.empty() && lines.back() != '\n')
            lines += '\n';
        std::fputs(lines.c_str(), stdout);
        break;
    }
    case DocumentEvent:
        // Paths are the system's own bytes.
        std::printf("%s\n", event.text.c_str());
        break;
    case MessageEvent:
        std::fflush(stdout);
        if (terminal)
            terminal(event.box, event.title.c_str(), event.text.c_str());
        break;
    }
    std::fflush(stdout);
}
