// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QuitSignals.h"

#include <QSocketNotifier>

#include <cassert>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
// The signals handled; the constructor and destructor both walk this list.
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe between the handler and the notifier: [0] read, [1] written.
int Pipe[2] = {-1, -1};

extern "C" void OnQuitSignal(int sig)
{
    // write() may change errno, and the interrupted code must still see its own value.
    const int saved = errno;
    // One byte carries the signal's number; ReadPipe reads it back.
    const unsigned char byte = static_cast<unsigned char>(sig);
    // A full pipe already holds a request: this one may be lost.
    [[maybe_unused]] const ssize_t n = write(Pipe[1], &byte, 1);
    errno = saved;
}

// Close-on-exec keeps the pipe out of child processes. Non-blocking means a full pipe never stalls
// the handler, and ReadPipe's loop stops once the pipe is drained.
bool SetFlags(int fd)
{
    return fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}
#endif

} // namespace

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
#ifndef _WIN32
    assert(Pipe[0] < 0 && "only one QuitSignals at a time");
    if (pipe(Pipe) != 0)
        return;
    // With the pipe closed and reset, the destructor returns at once and no handler is set.
    if (!SetFlags(Pipe[0]) || !SetFlags(Pipe[1])) {
        close(Pipe[0]);
        close(Pipe[1]);
        Pipe[0] = Pipe[1] = -1;
        return;
    }
    // The notifier runs on this object's thread, so Requested is emitted there.
    notifier_ = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::ReadPipe);
    for (int sig : kSignals) {
        struct sigaction old{};
        // A signal already ignored, as under nohup, keeps SIG_IGN.
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action{};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls interrupted by the signal resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(sig, &action, nullptr);
    }
#endif
}

QuitSignals::~QuitSignals()
{
#ifndef _WIN32
    // Nothing was set up when the pipe could not be made.
    if (Pipe[0] < 0)
        return;
    for (int sig : kSignals) {
        struct sigaction current{};
        // Only handlers still pointing at OnQuitSignal return to the default.
        if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == OnQuitSignal)
            std::signal(sig, SIG_DFL);
    }
    // The notifier goes before its descriptor is closed.
    delete notifier_;
    close(Pipe[0]);
    close(Pipe[1]);
    Pipe[0] = Pipe[1] = -1;
#endif
}

void QuitSignals::ReadPipe()
{
#ifndef _WIN32
    unsigned char bytes[16];
    ssize_t n;
    int sig = 0;
    // Every pending byte is read, so one wake-up clears a burst of signals; only the first number
    // is kept.
    while ((n = read(Pipe[0], bytes, sizeof bytes)) > 0)
        if (sig == 0)
            sig = bytes[0];
    // A second signal while the first is being answered changes nothing.
    if (sig == 0 || received_ != 0)
        return;
    // Set once: later calls return early.
    received_ = sig;
    emit Requested(sig);
#endif
}

void QuitSignals::EndBy(int sig)
{
    // Flushes every open output stream, since raise and _Exit run no exit handlers.
    std::fflush(nullptr);
#ifndef _WIN32
    // The handler is replaced first, or raise would only write to the pipe again.
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    // A blocked signal would stay pending and raise would return.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    // For SIGTERM, SIGINT and SIGHUP the default action ends the process here.
    raise(sig);
#endif
    // Where the signal's default action does not end the process.
    std::_Exit(128 + sig);
}
