// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MessageBoxes.h"

#include <memory>

class QMessageBox;
class QWidget;

// The program's message boxes as real QMessageBoxes: the kind gives icon and
// buttons, the title, text and button captions come from the message-box
// helpers (UTF-8).
class QtMessageBoxes {
public:
    // Routes every message box of the program to Show().
    static void Install();
    // Shows one box modally, owned by the active window when there is one,
    // and gives the button pressed (IdOk, IdYes, IdNo, IdSave, IdDiscard,
    // IdCancel).
    static int Show(const MessageBoxRequest& request);
    // The box Show() would show, not yet shown.
    static std::unique_ptr<QMessageBox> Make(const MessageBoxRequest& request, QWidget* owner);
    // The same for a box of `kind` with the buttons of the language the
    // boxes speak.
    static std::unique_ptr<QMessageBox> Make(MessageBoxKind kind, const char* title, const char* text, QWidget* owner);
};
