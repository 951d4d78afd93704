// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// Hands a file to the desktop's own program for it (xdg-open and the like,
// started with an argument list, never through a shell). Replaceable so the
// tests see what would be opened.
class DesktopOpener {
public:
    using Handler = std::function<bool(const QString& path)>;
    // True when the desktop took the file.
    static bool Open(const QString& path);
    // Installs a handler (an empty one restores the desktop); gives the one
    // it replaces.
    static Handler SetHandler(Handler handler);
};
