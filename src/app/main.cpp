// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Cp932Edge.h"
#include "app/QtMessageBoxes.h"
#include "app/QtWaitCursor.h"
#include "app/TMainWnd.h"
#include "app/VelkoraApplication.h"
#include "app/MessageBoxes.h"
#include "app/QuitSignals.h"
#include "util/Globals.h"
#include "util/Message.h"
#include "util/ProgramFolder.h"
#include "util/Texts.h"

#include "VelkoraVersion.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

// Why the window cannot open, on stderr in the language of the locale
// (there are no settings yet), then exit status 1.
[[noreturn]] void CannotOpenWindow(TextId text, const std::string& reason = {})
{
    const bool english = ThreadLocaleLanguage() != kLangJapanese;
    const std::string line = FillPlaceholders(TextUtf8(text, english), {reason});
    std::fprintf(stderr, "velkora: %s\n", line.c_str());
    std::fflush(stderr);
    // From inside Qt's start-up, where nothing may run after this.
    std::_Exit(1);
}

bool HasDisplay()
{
#if defined(__linux__) || defined(__FreeBSD__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
#else
    return true;
#endif
}

// A platform chosen by the user (QT_QPA_PLATFORM, -platform) may need no
// display: only Qt can tell.
bool PlatformChosen(int argc, char** argv)
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (chosen && *chosen)
        return true;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "--platform"))
            return true;
    return false;
}

// While the application object is made: Qt ends the process (abort, exit
// status 134) when its platform plugin cannot start; the program says why
// and ends with status 1 instead.
QtMessageHandler QtHandler = nullptr;

void OnStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        QtHandler(type, context, message);
        return;
    }
    if (!HasDisplay())
        CannotOpenWindow(TextId::NoDisplay);
    CannotOpenWindow(TextId::NoWindowSystem, message.section(QLatin1Char('\n'), 0, 0).toStdString());
}

} // namespace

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
        std::printf("usage: velkora [LOG]\n       velkora --version\n       velkora -h|--help\n");
        return 0;
    }
    if (!HasDisplay() && !PlatformChosen(argc, argv))
        CannotOpenWindow(TextId::NoDisplay);
    QtHandler = qInstallMessageHandler(OnStartUpMessage);
    VelkoraApplication app(argc, argv);
    qInstallMessageHandler(QtHandler);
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
    // SIGTERM, SIGINT, SIGHUP: the end File > Quit makes, asking nothing,
    // and no box waits for an answer that will not come.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::Requested, window.get(), [&window] {
        SetMessageBoxHandler({});
        window->QuitWithoutQuestions();
    });
    window->show();
    QTimer::singleShot(0, window.get(), [&window] { window->TellFolderUnwritable(); });
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        // Once the window is up, so the setup dialog and the run's windows
        // open over it.
        const std::string log = Cp932Edge::PathFromQt(QFileInfo(args[1]).absoluteFilePath());
        QTimer::singleShot(0, window.get(), [&window, log] { window->LoadChosenLog(log); });
    }
    const int status = app.exec();
    if (const int sig = quitSignals.Received()) {
        window.reset();
        QuitSignals::EndBy(sig);
    }
    return status;
}
