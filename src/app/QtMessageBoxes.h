// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MessageBoxes.h"

#include <memory>

class QMessageBox;
class QWidget;

// The program's message boxes as real QMessageBoxes: the kind gives icon and
// buttons, the title and text come from the message-box helpers (UTF-8).
class QtMessageBoxes {
public:
    // Routes every message box of the program to Show().
    static void Install();
    // Shows one box modally, owned by the active window when there is one,
    // and gives the button pressed (IdOk, IdYes, IdNo, IdCancel).
    static int Show(MessageBoxKind kind, const char* title, const char* text);
    // The box Show() would show, not yet shown.
    static std::unique_ptr<QMessageBox> Make(MessageBoxKind kind, const char* title, const char* text, QWidget* owner);
};
