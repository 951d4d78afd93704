// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP ask the desktop program to end (Requested, on
// the window's thread). The handler does nothing but write the signal's
// number into a pipe, which is all a signal handler may safely do; the
// pipe's notifier turns it into the signal of this object. A signal that
// was ignored when the program started (nohup) stays ignored. Windows has
// none of these signals: there the object never asks.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    // One at a time per process: it owns the handlers while it lives.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The first signal received (0: none yet).
    int Received() const { return received_; }

    // Ends the process by `signal` with its default action, once the
    // program has done its cleaning up, so that whoever started it (a
    // shell, a service manager) sees what ended it: a shell reports 128
    // plus the signal's number. Does not return.
    [[noreturn]] static void EndBy(int signal);

signals:
    void Requested(int signal);

private:
    void ReadPipe();

    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};
