// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The entrant's settings. Texts are CP932 bytes owned by the record; an
// empty text is the empty string. Year and ContestName are never stored in
// the settings file.
struct SYSSET {
    int32_t Year = 0;        // contest year: only QSOs of August of it count
    std::string ContestName; // printed on the log and summary sheets
    std::string Call;        // entrant's call sign, upper case
    int32_t First = 0;       // first-time entry: 0 no, 1 yes
    int32_t Category = 0;    // entry section: 0 J (Japan), 1 S (overseas)
    std::string Name;
    std::string Zip;
    std::string Adr;
    std::string Mail;
    std::string License;
    std::string Power;  // output power, free text
    int32_t Sexual = 0; // 0 OM, 1 YL/XYL, -1 nothing chosen
    int32_t TSize = 0;  // 0 S, 1 M, 2 L, 3 LL, -1 nothing chosen
};
