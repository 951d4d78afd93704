// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Column of the analysis file's band tables for a band code: 0 "3.5"
// (3.5 and 3.8 MHz) to 10 "1200"; 11 "2400+" takes 2400 MHz and up, and
// also 10 MHz and the codes that never reach the working log.
int BandColumn(int band);

constexpr int kBandColumns = 12;

// The columns' headings, as the analysis file prints them.
inline constexpr const char* kBandColumnNames[kBandColumns] = {"3.5", "7",  "14",  "18",  "21",   "24",
                                                               "28",  "50", "144", "430", "1200", "2400+"};
