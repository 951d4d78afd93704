// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "contest/ScoreTotals.h"

// The totals of one totalising run: the scoring pass's figures with the
// documents they went into. Each load starts a fresh value; the main window
// reads the three paths to open the documents.
struct RunTotals : ScoreTotals {
    std::string LogSheetPath;
    std::string SummaryPath;
    std::string AnalysisPath;

    // Documents of the run that could not be written (each one has been
    // reported with Message::UpdateFailed).
    int32_t WriteFailures = 0;
};
