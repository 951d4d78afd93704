// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The file dialogs of the program, behind one replaceable function so the
// tests can answer them.
class FileChooser {
public:
    struct Request {
        QWidget* parent = nullptr;
        bool save = false;     // a save dialog (asks before overwriting)
        QString folder;        // initial folder (open)
        QString fileName;      // initial file name, may hold a folder (save)
        QString defaultSuffix; // added when the chosen name has none (save)
        QStringList filters;   // "Description (*.ext)"
        int filterIndex = 1;   // 1-based
        // A choice offered below the file list (none when empty): its
        // label, its entries and the one shown first (0-based).
        QString choiceLabel;
        QStringList choices;
        int choice = 0;
    };
    struct Answer {
        bool accepted = false;
        QString path;        // absolute path of the chosen file
        int filterIndex = 1; // 1-based, as the user left it
        int choice = 0;      // the entry of the choice the user left, 0-based
    };
    using Handler = std::function<Answer(const Request&)>;

    // Shows the dialog (or asks the installed handler).
    static Answer Choose(const Request& request);
    // Installs a handler (an empty one restores the real dialogs); gives
    // the one it replaces.
    static Handler SetHandler(Handler handler);

    // "Desc|*.a|Desc2|*.b" (the program's filter texts) as dialog filters.
    static QStringList SplitFilter(const QString& filter);
};
