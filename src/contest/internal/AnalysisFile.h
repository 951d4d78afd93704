// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/RunSettings.h"
#include "contest/RunTotals.h"
class CDocumentSet;

class CLogFile;

// Writes the analysis file of a run to its AnalysisPath from the QSOs of
// the working log and the run's multiplier sets, headed by the settings'
// contest year. True when written; a file that cannot be written has added
// its message to `messages`.
// Writes the analysis into the run's set of documents.
void WriteAnalysis(const RunSettings& settings, const RunTotals& totals, CLogFile& workLog, CDocumentSet& documents);
