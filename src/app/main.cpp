// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Cp932Edge.h"
#include "app/QtMessageBoxes.h"
#include "app/QtWaitCursor.h"
#include "app/TMainWnd.h"
#include "app/VelkoraApplication.h"
#include "app/MessageBoxes.h"
#include "util/ProgramFolder.h"

#include "VelkoraVersion.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

// velkora [LOG]: the desktop program; a log named on the command line is
// loaded at start-up as if chosen in the log-file dialog.
int main(int argc, char** argv)
{
    // Answered before the window system is opened, so they work without a display.
    if (argc == 2 && !std::strcmp(argv[1], "--version")) {
        std::printf("velkora %s\n", VELKORA_VERSION);
        return 0;
    }
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::printf("usage: velkora [LOG]\n       velkora --version\n");
        return 0;
    }
    VelkoraApplication app(argc, argv);
    QtMessageBoxes::Install();
    QtWaitCursor::Install();

    std::unique_ptr<TMainWnd> window;
    try {
        char exe[1024];
        window = std::make_unique<TMainWnd>(ExecutablePath(exe, sizeof exe));
    } catch (const std::exception& e) {
        ErrorBox("%s", e.what());
        return 1;
    }
    window->show();
    QTimer::singleShot(0, window.get(), [&window] { window->TellFolderUnwritable(); });
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        // Once the window is up, so the setup dialog and the run's windows
        // open over it.
        const std::string log = Cp932Edge::PathFromQt(QFileInfo(args[1]).absoluteFilePath());
        QTimer::singleShot(0, window.get(), [&window, log] { window->LoadChosenLog(log); });
    }
    return app.exec();
}
