// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Log settings that every CLogFile carries. The program never loads or saves
// them, so they keep their construction defaults. The Turbo HAMLOG reader
// compares a foreign mode text with THRTTY and THSSTV.
struct LOGSET {
    char THRTTY[8] = "RTY";
    char THSSTV[8] = "STV";
};
