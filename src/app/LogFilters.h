// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The filters of the log-file dialog, 1-based as the settings file keeps
// the chosen one: every log the program reads first (the default, so a
// folder of ADIF exports never looks empty), one filter per format, and
// every file last.
class LogFilters {
public:
    enum Index : int {
        kAllLogs = 1,
        kTarno = 2,
        kAdif = 3,
        kLog200 = 4,
        kHamlog = 5,
        kAllFiles = 6,
    };

    // The dialog's filters in the window's language.
    static QStringList Dialog(bool english);
    // The filter of the format that a file named `path` is read as (any
    // letter case); 0 when no log format has that extension.
    static int OfFile(const QString& path);
    // True when filter `index` shows a file of format filter `format`.
    static bool Shows(int index, int format);
};
