// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/CFileWatcher.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

// File > Watch log: looks at the loaded log four times a second and says
// Changed once the logger has saved it and left it alone for a second.
// Looking never opens the file (CFileWatcher).
class LogWatchTimer : public QObject {
    Q_OBJECT
public:
    explicit LogWatchTimer(QObject* parent);

    // Watches `path` (the system's own bytes) from its present state on.
    void Watch(const std::string& path);
    void Stop();
    const std::string& Path() const;

signals:
    void Changed();

private:
    void Poll();

    QTimer Timer;
    std::unique_ptr<CFileWatcher> Watcher;
    bool Busy = false;
};
