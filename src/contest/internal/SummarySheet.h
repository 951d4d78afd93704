// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/RunSettings.h"
#include "contest/RunTotals.h"
class CDocumentSet;

// Writes the summary sheet of a run to its SummaryPath: the entrant's
// particulars and the start date from the settings, the run's QSO counts,
// multipliers and score, in the settings' interface language. True when written; a sheet that cannot be
// written has added its message to
// `messages`.
// Writes the summary sheet into the run's set of documents.
void WriteSummary(const RunSettings& settings, const RunTotals& totals, CDocumentSet& documents);
