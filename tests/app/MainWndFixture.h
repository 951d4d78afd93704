// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program folder in a temporary folder (ARRL.DX, a settings file, logs)
// and the main window started on it, with every message box recorded and
// every file dialog answered by the test.

#include "GuiDriver.h"
#include "app/FileChooser.h"
#include "app/TMainWnd.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "support/RecordedMessages.h"
#include "support/MessageLanguage.h"
#include "support/TempDir.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct FixtureQso {
    const char* call;
    uint16_t date; // month * 100 + day, Japan time
    uint8_t band;  // 4 = 7 MHz, 6 = 14 MHz, 12 = 144 MHz
};

// A TARNO log of SSTV QSOs in August 2026 at 12:00 Japan time (03:00 UTC);
// the QSO number goes into the serials.
inline void WriteLog(const std::string& path, const std::vector<FixtureQso>& qsos)
{
    CLogFile log;
    QVERIFY(log.OpenLog(path.c_str(), true));
    for (size_t i = 0; i < qsos.size(); ++i) {
        QSOREC r{};
        r.year = 26;
        r.date = qsos[i].date;
        r.time_on = 12 * 1800;
        std::snprintf(r.call, sizeof r.call, "%s", qsos[i].call);
        std::snprintf(r.his, sizeof r.his, "595%03u", static_cast<unsigned>(i + 1));
        std::snprintf(r.my, sizeof r.my, "595%03u", static_cast<unsigned>(i + 20));
        r.band = qsos[i].band;
        r.mode = 8;
        QVERIFY(log.WriteRecord(static_cast<int>(i), r));
    }
    QVERIFY(log.CloseLog());
}

// Twenty QSOs; number 12 (record 11) is Q1ABC, whose entity is unknown;
// K1ABC is worked on two days.
// One ADIF record of an SSTV QSO on 20 m in August 2026, 12:00 UTC, with
// the exchanges "595 001".
inline std::string Adif(const std::string& call, int day)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "<CALL:%zu>%s <QSO_DATE:8>202608%02d <TIME_ON:4>1200 <MODE:4>SSTV <BAND:3>20m <RST_SENT:3>595 "
                  "<STX:3>001 <RST_RCVD:3>595 <SRX:3>001 <EOR>\n",
                  call.size(), call.c_str(), day);
    return text;
}

inline std::vector<FixtureQso> UnknownEntityLog()
{
    return {{"JA1AAA", 801, 6}, {"JA2BBB", 801, 6}, {"K1ABC", 802, 6},  {"JA3CCC", 802, 6}, {"JA4DDD", 803, 6},
            {"JA5EEE", 803, 6}, {"JA6FFF", 804, 6}, {"JA7GGG", 804, 6}, {"JA8HHH", 805, 6}, {"K1ABC", 805, 6},
            {"JA9III", 806, 6}, {"Q1ABC", 807, 6},  {"JA0JJJ", 808, 6}, {"JA1KKK", 809, 6}, {"JA1LLL", 810, 6},
            {"JA1MMM", 811, 6}, {"JA1NNN", 812, 6}, {"JA1OOO", 813, 6}, {"JA1PPP", 814, 6}, {"JA1QQQ", 815, 6}};
}

// A menu or command of the main window by its menu code (its objectName).
inline QMenu* MenuOf(const TMainWnd& w, const char* code)
{
    QMenu* menu = w.findChild<QMenu*>(QLatin1String(code));
    if (!menu)
        qFatal("no menu %s", code);
    return menu;
}

inline QAction* Command(const TMainWnd& w, const char* code)
{
    QAction* action = w.findChild<QAction*>(QLatin1String(code));
    if (!action)
        qFatal("no command %s", code);
    return action;
}

// What opening the menu does before it shows: its items enabled or not.
inline void OpenMenu(const TMainWnd& w, const char* code)
{
    Q_EMIT MenuOf(w, code)->aboutToShow();
}

class MainWndFixture {
public:
    // `settings`: the body of VELKORA.ini ("" for none).
    explicit MainWndFixture(const std::string& settings = "[Language]\r\nEnglish=1\r\n[Define]\r\nCall=JA1ZZZ\r\n")
    {
        std::filesystem::copy_file(std::string(VELKORA_BIN_DIR) + "/ARRL.DX", dir / "ARRL.DX");
        if (!settings.empty())
            WriteFile(dir / "VELKORA.ini", settings);
        previousChooser = FileChooser::SetHandler([this](const FileChooser::Request& request) {
            asked.push_back(request);
            return FileChooser::Answer{!answerPath.empty(), QString::fromStdString(answerPath), answerFilter,
                                       answerChoice};
        });
        Start();
    }
    ~MainWndFixture()
    {
        // A dialog awaited in vain reports here, not in the next test.
        QTest::qWait(20);
        window.reset();
        FileChooser::SetHandler(previousChooser);
    }

    // A new main window on the same folder (the old one is destroyed
    // without closing).
    void Start()
    {
        window.reset();
        window = std::make_unique<TMainWnd>((dir / "velkora").c_str());
        // The sample and fixture logs are of the 2026 contest, whatever
        // today's date.
        window->Settings.Entrant.Year = 2026;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The load-log command with the dialog answered with `path`.
    void Load(const std::string& path, int filter = 1)
    {
        answerPath = path;
        answerFilter = filter;
        Command(*window, "KFL")->trigger();
    }

    MessageLanguage language{false};
    RecordedMessages boxes;
    TempDir dir;
    std::unique_ptr<TMainWnd> window;
    std::vector<FileChooser::Request> asked;
    std::string answerPath;
    int answerChoice = 0; // the load dialog's text encoding: 0 decide, 1 CP932, 2 UTF-8
    int answerFilter = 1;

private:
    FileChooser::Handler previousChooser;
};
