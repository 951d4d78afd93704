// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "ref/CtyDat.h"

// Figures of one ARRL.DX built from a cty.dat.
struct ArrlDxStats {
    int lines = 0; // entries written (comment lines not counted)
    int exactLines = 0;
    int prefixLines = 0;
    int prefixes = 0;     // prefixes of cty.dat written
    int exactTotal = 0;   // exact calls in cty.dat
    int exactNeeded = 0;  // of them, those the list would place wrongly without them
    int exactWritten = 0; // of those, the ones that fit
    int longestLine = 0;
};

// The text of an ARRL.DX that places calls as cty.dat does, under the
// list's own rules (first matching entry in file order, whole-call pass
// before the prefix pass) and through the station lookup (FindStation),
// which takes compound calls apart:
//  - exact calls that the list and the lookup would place elsewhere come
//    first, as "CALL\" (the whole call only), as many as fit;
//  - then the prefixes, ordered so that a prefix comes before every shorter
//    prefix of another entity that it extends: the first match is then the
//    longest, as in cty.dat.
// Lines hold at most kArrlDxLineLimit characters before their LF, so each
// is read in one piece; at most CCountry::kMaxEntries entries.
constexpr int kArrlDxLineLimit = 510;

bool BuildArrlDx(const CtyDat& cty, std::string& out, ArrlDxStats& stats, std::string& error);
