// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogWatchTimer.h"

#include <QApplication>

namespace {

constexpr int kPollMs = 250;

} // namespace

LogWatchTimer::LogWatchTimer(QObject* parent)
    : QObject(parent)
{
    Timer.setInterval(kPollMs);
    connect(&Timer, &QTimer::timeout, this, &LogWatchTimer::Poll);
}

void LogWatchTimer::Watch(const std::string& path)
{
    Watcher = std::make_unique<CFileWatcher>(path);
    Timer.start();
}

void LogWatchTimer::Stop()
{
    Timer.stop();
    Watcher.reset();
}

const std::string& LogWatchTimer::Path() const
{
    static const std::string none;
    return Watcher ? Watcher->Path() : none;
}

void LogWatchTimer::Poll()
{
    // A run started from Changed may show a message box, whose event loop
    // calls Poll again: one run at a time.
    if (!Watcher || Busy)
        return;
    // Nor in the middle of another command: any modal box (a viewer's
    // question, a load's message, a dialog) runs its own event loop, and a
    // run there would change the log and the viewers under it. The change
    // is kept and reported once the box is closed.
    if (QApplication::activeModalWidget() != nullptr)
        return;
    if (!Watcher->Poll(CFileWatcher::Clock::now()) || !Watcher->Exists())
        return;
    Busy = true;
    emit Changed();
    Busy = false;
}
