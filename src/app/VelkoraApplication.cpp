// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VelkoraApplication.h"

#include "app/MessageBoxes.h"

#include <exception>

VelkoraApplication::VelkoraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{}

// An exception thrown while delivering an event is shown in an error box, and false is returned as
// if the event went unhandled, so the event loop keeps running.
bool VelkoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ErrorBox("%s", e.what());
    } catch (...) {
        ErrorBox("%s", "Unknown error");
    }
    return false;
}
