// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CTotalizer;

// Where a run stands and what it still lacks: the ten JA call areas worked
// and not yet worked, the DXCC entities and continents worked, the days
// counted and the days of August still open, and the QSOs that a corrected
// multiplier could still make count. Built from the totaliser's last run
// (its totals and working log); the texts are CP932.
struct MultiplierBoard {
    // A QSO whose multiplier names no known area or entity.
    struct OpenQso {
        int32_t record = 0; // working-log record; the status text shows record + 1
        unsigned month = 0, day = 0, hour = 0, minute = 0;
        std::string band;
        std::string call;
        std::string multi; // the multiplier text as it stands
    };

    // The ten areas in the order JA1 ... JA9, JA0; the QSOs that counted for
    // each (0: not yet worked).
    static constexpr const char* kJaAreas[10] = {"JA1", "JA2", "JA3", "JA4", "JA5", "JA6", "JA7", "JA8", "JA9", "JA0"};
    std::array<uint32_t, 10> jaQsos{};

    // The DXCC entities worked, by name, with their QSOs.
    std::vector<std::pair<std::string, uint32_t>> dxEntities;

    // The seven continents in the order of the correction dialog; the
    // scoring QSOs with a known multiplier on each.
    static constexpr const char* kContinents[7] = {"AS", "OC", "NA", "SA", "EU", "AF", "AN"};
    std::array<uint32_t, 7> continentQsos{};

    int year = 0;                                    // the contest year
    int todayYear = 0, todayMonth = 0, todayDay = 0; // the UTC date the board stands on
    std::array<uint32_t, 31> dayQsos{};              // QSOs of the working log on 1 ... 31 August (UTC)
    uint32_t dayCount = 0;                           // days operated
    uint32_t daysCounted = 0;                        // at most 10 of them count
    // Days of August without a QSO that are still to come (today included);
    // none once August of the contest year is over.
    std::vector<int> openDays;
    bool monthOver = false;

    std::vector<OpenQso> couldCount;
    uint32_t couldCountTotal = 0; // all of them, when more than couldCount holds

    uint32_t jaTotal = 0, dxTotal = 0, multiplier = 0;
};

// The board of the totaliser's last run in the contest year `year`, on the
// UTC date today (year, month 1-12, day).
MultiplierBoard BuildMultiplierBoard(const CTotalizer& totalizer, int year, int todayYear, int todayMonth,
                                     int todayDay);

// The board as text, "\n" line ends, in English or Japanese (CP932).
std::string MultiplierBoardText(const MultiplierBoard& board, bool english);
