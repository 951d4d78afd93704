// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// The application object: an error escaping an event handler is shown in
// an error box and the program goes on.
class VelkoraApplication : public QApplication {
public:
    VelkoraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
