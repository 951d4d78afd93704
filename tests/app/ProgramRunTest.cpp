// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program itself, started as a user starts it: without a
// display, and ended by a signal while it shows a run.
#include "contest/SettingsFile.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "util/Globals.h"
#include "util/Texts.h"
#include "GuiDriver.h"
#include "support/TempDir.h"

#include <QTest>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace std::chrono_literals;

#ifndef _WIN32
// A started program; its output goes to files in `dir`.
class Program {
public:
    // `env`: the whole environment, NAME=value each.
    Program(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& dir)
        : out_(dir + "stdout.txt"), err_(dir + "stderr.txt")
    {
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Whatever the test runner ignores, the program starts as from a
        // terminal: the signals at their defaults.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int s : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&defaults, s);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        if (posix_spawn(&pid_, exe.c_str(), &files, &attr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
    }
    ~Program()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    void Signal(int sig) const { kill(pid_, sig); }
    // Waits for the end; false when it did not come in time.
    bool Wait(std::chrono::milliseconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                ended_ = true;
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    int Status() const { return status_; }
    std::string Out() const { return ReadFile(out_); }
    std::string Err() const { return ReadFile(err_); }

private:
    std::string out_, err_;
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// What a user's session has beside the display's variables.
std::vector<std::string> BaseEnvironment(const std::string& home)
{
    return {"HOME=" + home, "XDG_DATA_HOME=" + home + "xdg", "PATH=/usr/bin:/bin"};
}

// Waits until every file of `paths` is there (true) or the time is up.
bool AwaitFiles(const std::vector<std::string>& paths, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool all = true;
        for (const std::string& p : paths)
            all = all && std::filesystem::exists(p);
        if (all)
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(50ms);
    }
}

// A TARNO log of SSTV QSOs on 20 m in August of the contest year the
// program takes from today, each with a valid exchange.
void WriteContestLog(const std::string& path, const std::vector<const char*>& calls)
{
    LOCALTIME now{};
    ReadLocalTime(now);
    CLogFile log;
    QVERIFY(log.OpenLog(path.c_str(), true));
    for (size_t i = 0; i < calls.size(); ++i) {
        QSOREC r{};
        r.year = static_cast<uint8_t>(DefaultContestYear(now) % 100);
        r.date = static_cast<uint16_t>(801 + i % 10);
        r.time_on = 12 * 1800;
        std::snprintf(r.call, sizeof r.call, "%s", calls[i]);
        std::snprintf(r.his, sizeof r.his, "595%03u", static_cast<unsigned>(i + 1));
        std::snprintf(r.my, sizeof r.my, "595%03u", static_cast<unsigned>(i + 1));
        r.band = 6;
        r.mode = 8;
        QVERIFY(log.WriteRecord(static_cast<int>(i), r));
    }
    QVERIFY(log.CloseLog());
}
#endif

const std::string kExe = std::string(VELKORA_BIN_DIR) + "/velkora";

} // namespace

class ProgramRunTest : public QObject {
    Q_OBJECT
private slots:
    void withoutDisplay_data();
    void withoutDisplay();
    void signalEndsAsQuit_data();
    void signalEndsAsQuit();
};

void ProgramRunTest::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("said"); // on stderr, or stdout for status 0

    const QString noDisplay = QString::fromUtf8(TextUtf8(TextId::NoDisplay, true));
    const QString noDisplayJa = QString::fromUtf8(TextUtf8(TextId::NoDisplay, false));
    const QString failed = QString::fromUtf8(TextUtf8(TextId::NoWindowSystem, true)).section(QLatin1Char(':'), 0, 0);
    QTest::newRow("nothing set") << QStringList{} << QStringList{} << 1 << noDisplay;
    QTest::newRow("Japanese locale") << QStringList{"LANG=ja_JP.UTF-8"} << QStringList{} << 1 << noDisplayJa;
    QTest::newRow("QT_QPA_PLATFORM=xcb") << QStringList{"QT_QPA_PLATFORM=xcb"} << QStringList{} << 1 << noDisplay;
    QTest::newRow("-platform xcb") << QStringList{} << QStringList{"-platform", "xcb"} << 1 << noDisplay;
    QTest::newRow("a display that is not there")
        << QStringList{"DISPLAY=:97"} << QStringList{} << 1 << failed;
    QTest::newRow("--version") << QStringList{} << QStringList{"--version"} << 0 << QStringLiteral("velkora ");
    QTest::newRow("--help") << QStringList{} << QStringList{"--help"} << 0 << QStringLiteral("usage: velkora");
}

void ProgramRunTest::withoutDisplay()
{
#ifdef _WIN32
    QSKIP("Windows always has its window system");
#else
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QString, said);
    TempDir dir;
    QVERIFY(dir.Ok());
    std::vector<std::string> env = BaseEnvironment(dir.Path());
    for (const QString& e : environment)
        env.push_back(e.toStdString());
    std::vector<std::string> args;
    for (const QString& a : arguments)
        args.push_back(a.toStdString());

    Program program(kExe, args, env, dir.Path());
    QVERIFY(program.Started());
    QVERIFY2(program.Wait(20s), "the program did not end");
    const std::string out = exitStatus == 0 ? program.Out() : program.Err();
    QVERIFY2(WIFEXITED(program.Status()), qPrintable(QString::fromStdString(program.Err())));
    QCOMPARE(WEXITSTATUS(program.Status()), exitStatus);
    QVERIFY2(QString::fromStdString(out).contains(said), out.c_str());
    // Nothing was made: the program never got as far as its folder.
    QVERIFY(!std::filesystem::exists(dir / "xdg"));
#endif
}

void ProgramRunTest::signalEndsAsQuit_data()
{
    QTest::addColumn<int>("sig");
    QTest::addColumn<bool>("boxOpen");
    for (const auto& [name, sig] : {std::pair{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}}) {
        // The run's documents in their viewers; or the box that asks to
        // correct an unknown entity first, waiting for an answer.
        QTest::newRow(qPrintable(QStringLiteral("%1, viewers").arg(QLatin1String(name)))) << sig << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, box open").arg(QLatin1String(name)))) << sig << true;
    }
}

// The program folder is a copy of the build's (the program beside its
// ARRL.DX); a log given on the command line is totalised at start-up, and
// once its documents are written the signal comes.
void ProgramRunTest::signalEndsAsQuit()
{
#ifdef _WIN32
    QSKIP("Windows has no SIGTERM, SIGINT and SIGHUP to send");
#else
    QFETCH(int, sig);
    QFETCH(bool, boxOpen);
    TempDir dir;
    QVERIFY(dir.Ok());
    const std::string exe = dir / "velkora";
    std::filesystem::copy_file(kExe, exe);
    std::filesystem::copy_file(std::string(VELKORA_BIN_DIR) + "/ARRL.DX", dir / "ARRL.DX");
    WriteFile(dir / "VELKORA.ini", "[Language]\r\nEnglish=1\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    std::vector<const char*> calls = {"JA1AAA", "JA2BBB", "K1ABC", "JA3CCC", "DL1ABC", "JA4DDD"};
    if (boxOpen)
        calls.push_back("Q1ABC"); // no entity of ARRL.DX
    WriteContestLog(dir / "test.lgd", calls);

    std::vector<std::string> env = BaseEnvironment(dir.Path());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    Program program(exe, {dir / "test.lgd"}, env, dir.Path());
    QVERIFY(program.Started());
    const std::string workLog = dir / "KIRPA.$$$";
    QVERIFY2(AwaitFiles({workLog, dir / "JA1ZZZ.txt", dir / "JA1ZZZ.sum", dir / "JA1ZZZ.ana"}, 30s),
             program.Err().c_str());
    // Time for the run to end in its viewers or its box.
    std::this_thread::sleep_for(700ms);
    QVERIFY2(!program.Wait(0ms), "the program ended by itself");

    program.Signal(sig);
    QVERIFY2(program.Wait(20s), "the program did not end on the signal");
    const std::string err = program.Err();
    // Ended by the very signal, after its cleaning up: a shell sees 128 + it.
    QVERIFY2(WIFSIGNALED(program.Status()), err.c_str());
    QCOMPARE(WTERMSIG(program.Status()), sig);
    QVERIFY2(!std::filesystem::exists(workLog), "the working log was left behind");
    // The settings as Quit writes them: every key, not only those given.
    const std::string settings = ReadFile(dir / "VELKORA.ini");
    QVERIFY2(settings.find("TSize=") != std::string::npos, settings.c_str());
    QVERIFY2(settings.find("Call=JA1ZZZ") != std::string::npos, settings.c_str());
    // The documents stay.
    QVERIFY(std::filesystem::exists(dir / "JA1ZZZ.sum"));
#endif
}

QTEST_MAIN(ProgramRunTest)
#include "ProgramRunTest.moc"
