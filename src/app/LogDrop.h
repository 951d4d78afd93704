// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMimeData;

// A log file dropped onto the main window: exactly one local file whose
// extension names a log format the program reads (lgd, adi, l2 or dbs, in
// any case). The window accepts such a drag and loads the file as if it
// had been chosen in the log-file dialog.
struct LogDrop {
    QString path;        // the file, as the system names it
    int filterIndex = 0; // the log-file dialog's filter of its format, 1 to 4

    // The log that mime carries; false (and an empty path) for anything else.
    static bool FromMime(const QMimeData* mime, LogDrop& drop);
};
