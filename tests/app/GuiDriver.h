// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the windows as a user would: answers a modal dialog from inside
// its own event loop, and types any text (QTest's key clicks take Latin-1
// only).
//
// The action runs on the dialog once it is the active modal widget:
//
//   WhenModal([](QWidget* w) { ... ; static_cast<QDialog*>(w)->accept(); });
//   dialog.Execute();

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

inline void WhenModal(std::function<void(QWidget*)> action, int tries = 200)
{
    QTimer::singleShot(0, [action = std::move(action), tries]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && tries > 0) {
            WhenModal(std::move(action), tries - 1);
            return;
        }
        action(modal);
        // A failed check returns from the action early: close what it left
        // open so the test ends instead of waiting for a user.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible())
            dialog->reject();
    });
}

// Closes whatever modal dialog is showing with Esc's result.
inline void RejectModal()
{
    WhenModal([](QWidget* w) {
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
    });
}

// Types `text` into `widget` one character at a time, as a keyboard or an
// input method would deliver it.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one = text.mid(i, 1);
        if (text[i].isHighSurrogate() && i + 1 < text.size())
            one = text.mid(i++, 2);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(widget, &release);
    }
}

// Whole-file read and write for the fixtures (the shared ones report
// through GoogleTest, which these suites do not use).
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}
