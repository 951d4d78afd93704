// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Language.h"

#include <string>

class CTotalizer;

// The one line of the run's figures that the front ends show with the grid
// (the window's status bar, the page), in `language` (UTF-8):
// "26 QSOs   Points 30 x Multipliers 28 = Score 840   Warnings 3", then the
// unknown DXCC entities and the encoding a foreign log's texts were read
// in, when there are any; all zero after a load of which nothing counts.
// "No log loaded" before a load has run.
std::string ScoreLineUtf8(const CTotalizer& run, Language language);
