// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/ScoredRun.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CDocWriter;
struct QSOREC;
struct SYSSET;

// The two texts of a scoring pass, made from its ScoredRun and the QSOs as
// the run left them (ApplyVerdict): the log sheet and the status text.

// Warning lines the status text lists; the next one says "Too many
// Warnings" and the rest are only counted.
constexpr std::size_t kListedWarnings = 99;

// The log sheet: the entrant's heading, a line per QSO, the totals and the
// notes on the marks used. `written`, when set, is told the QSO lines
// written so far every kProgressStep lines.
void WriteLogSheet(CDocWriter& sheet, const SYSSET& entrant, const std::vector<QSOREC>& records, const ScoredRun& run,
                   const std::function<void(std::size_t)>& written = {});

// The status text up to the line naming the documents: the warning lines,
// the warnings summed up, the multiplier, points and total lines. CP932,
// CR LF between lines and none after the last.
std::string StatusBodyText(const std::vector<QSOREC>& records, const ScoredRun& run);
