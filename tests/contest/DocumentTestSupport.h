// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A working log in a temporary program folder, and the settings and run
// totals the documents print. Tests fill them directly, without the loader.

#include "contest/CDocumentSet.h"
#include "contest/internal/AnalysisFile.h"
#include "contest/RunTotals.h"
#include "contest/internal/SummarySheet.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "contest/RunSettings.h"
#include "support/Files.h"
#include "support/ShownMessages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.Ok());
        settings_.ProgramFolder = dir_.Path();
        totals_.SummaryPath = dir_ / "JA1ABC.sum";
        totals_.AnalysisPath = dir_ / "JA1ABC.ana";
        // An empty log made beforehand: opening a missing one waits a second.
        std::string workLog = dir_ / "KIRPA.$$$";
        {
            char header[kLogRecordStart] = {};
            std::memcpy(header, LogMagic, sizeof LogMagic);
            std::ofstream(workLog, std::ios::binary).write(header, sizeof header);
        }
        ASSERT_EQ(workLog_.OpenLog(workLog.c_str(), true), 1);

        settings_.Entrant.Year = 2009;
        settings_.Entrant.ContestName = "KIRPA SSTV activity contest";
    }

    void TearDown() override { workLog_.CloseLog(); }

    // Appends one QSO to the working log; date is month * 100 + day, the
    // time hours and minutes (UTC).
    void AddQso(unsigned date, unsigned hour, unsigned minute, const char* call, int band, const char* points,
                const char* multi, const char* continent)
    {
        QSOREC record{};
        record.year = 9;
        record.date = static_cast<uint16_t>(date);
        record.time_on = static_cast<uint16_t>(hour * 1800 + minute * 30);
        if (record.time_on == 0)
            record.time_on = 1; // 00:00:02, a time that is set
        std::snprintf(record.call, sizeof record.call, "%s", call);
        record.band = static_cast<uint8_t>(band);
        record.mode = 8;
        std::snprintf(record.qsl, sizeof record.qsl, "%s", points);
        std::snprintf(record.opt1, sizeof record.opt1, "%s", multi);
        std::snprintf(record.opt2, sizeof record.opt2, "%s", continent);
        ASSERT_EQ(workLog_.WriteRecord(workLog_.RecordCount(), record), 1);
    }

    // The summary sheet or the analysis written as a set of its own: true
    // when it replaced the file.
    bool Summary()
    {
        CDocumentSet set(told_);
        WriteSummary(settings_, totals_, set);
        return !set.Commit().empty();
    }
    bool Analysis()
    {
        CDocumentSet set(told_);
        WriteAnalysis(settings_, totals_, workLog_, set);
        return !set.Commit().empty();
    }

    static std::string Golden(const char* relative)
    {
        std::string text = ReadFile(std::string(VELKORA_TEST_DATA) + "/" + relative);
        EXPECT_FALSE(text.empty()) << "missing golden file " << relative;
        return text;
    }

    TempDir dir_;
    RunSettings settings_;
    RunTotals totals_;
    // What the writers and the working log had to say, in the order met.
    MessageList told_;
    CLogFile workLog_{&told_};
};
