// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A totaliser in a scratch program folder with a small DXCC list, logs
// built from a few fields (in Japan time, as logging programs keep them),
// a view that records what the totaliser asks of the window, the messages
// its operations return worded as velkora-cli words them (in English), and
// golden file comparison.

#include "contest/CTotalizer.h"
#include "contest/TotalizerView.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "ref/CCountry.h"
#include "support/ShownMessages.h"
#include "support/TempDir.h"
#include "contest/RunSettings.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class RecordingView : public TotalizerView {
public:
    void SetStatusText(const char* text) override
    {
        Status = text;
        ++StatusSets;
    }
    void SetQsoCount(int32_t count) override { QsoCount = count; }
    void SelectQso(int32_t record) override { Selected.push_back(record); }
    void RedrawGrid() override { ++Redraws; }
    void Progress(const LoadProgress& progress) override { Progressed.push_back(progress); }

    std::string Status;
    int StatusSets = 0;
    int32_t QsoCount = -1;
    std::vector<int32_t> Selected; // records, in the order selected
    int Redraws = 0;
    std::vector<LoadProgress> Progressed; // in the order told
};

// A QSO in Japan time: year 2009 unless changed, SSTV, 14 MHz, reports
// 595001 / 595001.
struct Qso {
    QSOREC r{};

    Qso(unsigned month, unsigned day, unsigned hour, unsigned minute, const char* call)
    {
        r.year = 9;
        r.date = static_cast<uint16_t>(month * 100 + day);
        r.time_on = static_cast<uint16_t>(hour * 1800 + minute * 30);
        if (r.time_on == 0)
            r.time_on = 1;
        std::snprintf(r.call, sizeof r.call, "%s", call);
        r.band = 6;
        r.mode = 8;
        std::snprintf(r.his, sizeof r.his, "595001");
        std::snprintf(r.my, sizeof r.my, "595001");
    }
    Qso& Band(int band)
    {
        r.band = static_cast<uint8_t>(band);
        return *this;
    }
    Qso& Mode(int mode)
    {
        r.mode = static_cast<uint8_t>(mode);
        return *this;
    }
    Qso& Year(int year)
    {
        r.year = static_cast<uint8_t>(year);
        return *this;
    }
    Qso& His(const char* text)
    {
        std::snprintf(r.his, sizeof r.his, "%s", text);
        return *this;
    }
    Qso& My(const char* text)
    {
        std::snprintf(r.my, sizeof r.my, "%s", text);
        return *this;
    }
    Qso& Rem(const char* text)
    {
        std::snprintf(r.rem, sizeof r.rem, "%s", text);
        return *this;
    }
    Qso& Multi(const char* text)
    {
        std::snprintf(r.opt1, sizeof r.opt1, "%s", text);
        return *this;
    }
    Qso& Cont(const char* text)
    {
        std::snprintf(r.opt2, sizeof r.opt2, "%s", text);
        return *this;
    }
    operator const QSOREC&() const { return r; }
};

// A small entity list: enough for JA-free calls of each continent, one
// entity whose code holds "?" and one call nothing matches (ZZ...).
inline const char* const kTestArrlDx = "! test list\n"
                                       "W;K,W,N,AA-AK;United States;NA;05\n"
                                       "VE;VE,VA,VO,VY;Canada;NA;05\n"
                                       "DL;DA-DR;Germany;EU;14\n"
                                       "VK;VK;Australia;OC;30\n"
                                       "KH6;KH6,KH7;Hawaii;OC;31\n"
                                       "BY;BY,BT;China;AS;24\n"
                                       "VP2?;VP2;Leeward Islands;NA;08\n"
                                       "ZS;ZS,ZR;South Africa;AF;38\n";

// Compares `actual` with tests/data/<folder>/<name>, byte for byte. With
// VELKORA_UPDATE_GOLDEN set the golden file is written instead (to be
// checked by hand before it is committed).
inline void ExpectGolden(const std::string& folder, const std::string& name, const std::string& actual)
{
    const std::string path = std::string(VELKORA_TEST_DATA) + "/" + folder + "/" + name;
    if (std::getenv("VELKORA_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(std::string(VELKORA_TEST_DATA) + "/" + folder);
        WriteFile(path, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(ReadFile(path), actual) << "differs from " << path;
}

// A valid log file with one record, made once per process. Opening a log
// that does not exist waits a second (the log store's rule), so the tests
// start their logs from a copy of this one.
inline const std::string& TemplateLog()
{
    static TempDir folder;
    static std::string path;
    if (path.empty()) {
        path = folder / "template.lgd";
        CLogFile log;
        QSOREC record{};
        record.date = 101;
        record.time_on = 1;
        std::snprintf(record.call, sizeof record.call, "TEMPLATE");
        if (!log.OpenLog(path.c_str(), true) || !log.WriteRecord(0, record) || !log.CloseLog())
            ADD_FAILURE() << "cannot make the template log";
    }
    return path;
}

// Writes the records into the log file at path, replacing what it held.
inline void WriteLog(const std::string& path, const std::vector<QSOREC>& records)
{
    // Not copy_file: libstdc++ on Windows takes any two files for one (it
    // compares inode numbers, which are all 0 there) and refuses to overwrite.
    WriteFile(path, ReadFile(TemplateLog()));
    CLogFile log;
    ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
    log.ClearLog();
    for (size_t k = 0; k < records.size(); ++k)
        ASSERT_EQ(log.WriteRecord(static_cast<int>(k), records[k]), 1);
    ASSERT_EQ(log.CloseLog(), 1);
}

class TotalizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.Ok());
        settings_.ProgramFolder = dir_.Path();
        settings_.Entrant.Year = 2009;
        settings_.Entrant.ContestName = "KIRPA SSTV activity contest";
        settings_.Entrant.Call = "JA1ZZZ";
        settings_.Entrant.TSize = 2;
        settings_.Interface = Language::English;
        settings_.StartTime = LOCALTIME{2009, 9, 2, 1, 10, 0, 0, 0};
        WriteFile(dir_ / "ARRL.DX", kTestArrlDx);
        EXPECT_TRUE(settings_.Dxcc->Load((dir_ / "ARRL.DX").c_str()).empty());
        // A working log left by an earlier run, as after any first load.
        std::filesystem::copy_file(TemplateLog(), dir_ / "KIRPA.$$$");
    }

    void TearDown() override { CloseWorkLog(); }

    // Writes the records into a log file in the scratch folder (no records:
    // the log store deletes the file).
    std::string MakeLog(const std::string& name, const std::vector<QSOREC>& records)
    {
        const std::string path = dir_ / name;
        WriteLog(path, records);
        return path;
    }

    // What the load-log command does with a chosen file: whether it ran.
    bool Load(const std::string& path)
    {
        last_ = run_.Load(path);
        shown_.Add(last_.messages);
        return last_.Ran();
    }

    // The run of the working log again, into documents named `baseName`.
    RunResult Totalize(const char* baseName)
    {
        RunResult result = run_.Totalize(baseName);
        shown_.Add(result.messages);
        return result;
    }

    // Re-totalise, as the front ends ask for it.
    RunResult Retotalize()
    {
        RunResult result = run_.Retotalize();
        shown_.Add(result.messages);
        return result;
    }

    // A hand correction of the QSO `before` into `edited`.
    CTotalizer::Correction WriteCorrection(const QSOREC& before, QSOREC& edited)
    {
        CTotalizer::CorrectionResult result = run_.WriteCorrection(before, edited);
        shown_.Add(result.messages);
        return result.outcome;
    }

    bool CloseWorkLog()
    {
        MessageList messages;
        const bool closed = run_.CloseWorkLog(messages);
        shown_.Add(messages);
        return closed;
    }

    QSOREC Work(int n)
    {
        QSOREC record{};
        EXPECT_TRUE(run_.ReadQso(n, record));
        return record;
    }

    std::vector<QSOREC> ReadAll(const std::string& path)
    {
        CLogFile log;
        std::vector<QSOREC> records;
        if (!log.OpenLog(path.c_str(), false))
            return records;
        QSOREC record;
        for (int n = 0; n < log.RecordCount(); ++n) {
            log.ReadRecord(n, record);
            records.push_back(record);
        }
        return records;
    }

    TempDir dir_;
    // The messages the operations above returned, in English.
    ShownMessages shown_{true};
    RecordingView view_;
    RunSettings settings_;
    CTotalizer run_{view_, settings_};
    RunResult last_; // of the last Load
};
