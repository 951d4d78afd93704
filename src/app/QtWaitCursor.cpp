// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtWaitCursor.h"

#include "util/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

int16_t ScreenCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor ? crHourGlass : crDefault;
}

// The program shows only two cursors: the hour-glass as the one override,
// or no override at all.
void ShowScreenCursor(int16_t cursor)
{
    if (cursor == crHourGlass) {
        if (QGuiApplication::overrideCursor() == nullptr)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

void QtWaitCursor::Install()
{
    SetCursorHooks(&ScreenCursor, &ShowScreenCursor);
}
