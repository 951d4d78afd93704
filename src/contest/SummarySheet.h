#pragma once

#include "contest/RunTotals.h"

// Writes the summary sheet of a run to its SummaryPath: the entrant's
// particulars from the settings, the run's QSO counts, multipliers and
// score, in the interface language. 1 when written; a sheet that cannot be
// written has been reported with UpdateFailedBox.
int WriteSummary(const RunTotals& totals);
