#pragma once

#include <string>

#include "ref/CtyDat.h"

// Figures of one ARRL.DX built from a cty.dat.
struct ArrlDxStats {
    int lines = 0;          // entries written (comment lines not counted)
    int exactLines = 0;
    int prefixLines = 0;
    int prefixes = 0;       // prefixes of cty.dat written
    int designators = 0;    // "*/D" patterns for portable designators
    int exactTotal = 0;     // exact calls in cty.dat
    int exactNeeded = 0;    // of them, those the prefixes would place wrongly
    int exactWritten = 0;   // of those, the ones that fit
    int longestLine = 0;
};

// The text of an ARRL.DX that places calls as cty.dat does, under the
// list's own rules (first matching entry in file order, whole-call pass
// before the prefix pass):
//  - exact calls that the prefixes would place elsewhere come first, as
//    "CALL\" (the whole call only), as many as fit;
//  - then the prefixes, ordered so that a prefix comes before every shorter
//    prefix of another entity that it extends: the first match is then the
//    longest, as in cty.dat;
//  - beside the prefixes, designators in front of a call: "P/*" for every
//    prefix of up to three characters and every primary prefix, "P?/*" and
//    "P??/*" for shorter ones (KH6/JA1ABC, W6/JA1ABC, 3G0/W1AW), which
//    decide such calls in the whole-call pass by the designator's longest
//    prefix;
//  - on each entity's first line the designators at the end of a call,
//    "*/D" (a prefix of two or three characters with a digit, a primary
//    prefix such as VP2E or JW, or a call area such as W6 or VE3), which
//    match in the whole-call pass a call that ends in "/D": JA1ABC/KH6 and
//    VE3ABC/W4 go to the designator's entity, not the operator's.
// Lines hold at most kArrlDxLineLimit characters before their LF, so each
// is read in one piece; at most CCountry::kMaxEntries entries.
constexpr int kArrlDxLineLimit = 510;

bool BuildArrlDx(const CtyDat& cty, std::string& out, ArrlDxStats& stats, std::string& error);

