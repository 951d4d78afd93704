// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/RunSettings.h"
#include "contest/RunTotals.h"
#include "util/Message.h"

class CLogFile;

// Writes the analysis file of a run to its AnalysisPath from the QSOs of
// the working log and the run's multiplier sets, headed by the settings'
// contest year. True when written; a file that cannot be written has added
// its message to `messages`.
bool WriteAnalysis(const RunSettings& settings, const RunTotals& totals, CLogFile& workLog, MessageList& messages);
