// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/MultiplierBoard.h"

#include "contest/CTotalizer.h"
#include "contest/internal/CountedQso.h"
#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/TextUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The QSOs listed under "could still count"; the rest are only counted.
constexpr std::size_t kOpenQsoLines = 99;

} // namespace

// The totals are copied as they are. One pass over the working log then fills the day counts, the
// continent counts and the could-count list, and the open days are worked out last from the dates.
MultiplierBoard BuildMultiplierBoard(const CTotalizer& totalizer, int year, int todayYear, int todayMonth, int todayDay)
{
    MultiplierBoard board;
    const RunTotals& t = totalizer.Totals();
    board.year = year;
    board.todayYear = todayYear;
    board.todayMonth = todayMonth;
    board.todayDay = todayDay;
    // Filled in kJaAreas order by looking up each area's name; an area never worked reads 0.
    for (std::size_t i = 0; i < board.jaQsos.size(); ++i)
        board.jaQsos[i] = static_cast<uint32_t>(t.JaAreas.GetCount(MultiplierBoard::kJaAreas[i]));
    for (int32_t i = 0; i < t.DxEntities.Count(); ++i)
        board.dxEntities.emplace_back(t.DxEntities.Name(i), static_cast<uint32_t>(t.DxEntities.CountAt(i)));
    // Pairs compare by name first and then by count, so the board lists entities alphabetically,
    // whatever order the totals hold them in.
    std::sort(board.dxEntities.begin(), board.dxEntities.end());
    board.jaTotal = t.JaTotal;
    board.dxTotal = t.DxTotal;
    board.multiplier = t.Multiplier;
    board.dayCount = t.DayCount;
    board.daysCounted = t.DaysCounted;

    const int32_t count = totalizer.QsoCount();
    for (int32_t i = 0; i < count; ++i) {
        QSOREC r;
        // A record that cannot be read is skipped entirely and adds to no count on the board.
        if (!totalizer.ReadQso(i, r))
            continue;
        // Counted for every readable QSO, scoring or not; a negative cell adds nothing.
        const int cell = QsoDayCell(r);
        if (cell >= 0)
            ++board.dayQsos[static_cast<std::size_t>(cell)];
        if (!IsCountedQso(r))
            continue;
        // The continent is counted only when the multiplier is known. An opt2 that matches none of
        // the seven codes adds nothing.
        if (IsKnownMulti(r.opt1, t.JaAreas, t.DxEntities)) {
            for (std::size_t c = 0; c < board.continentQsos.size(); ++c) {
                if (std::strcmp(r.opt2, MultiplierBoard::kContinents[c]) == 0)
                    ++board.continentQsos[c];
            }
        } else if (IsUnknownMulti(r.opt1)) {
            // The total counts every such QSO, but the list keeps at most 99. With 150 of them,
            // couldCountTotal is 150 and couldCount holds the first 99.
            ++board.couldCountTotal;
            if (board.couldCount.size() < kOpenQsoLines) {
                MultiplierBoard::OpenQso q;
                q.record = i;
                q.month = MonthOf(r.date);
                q.day = DayOf(r.date);
                q.hour = HourOf(r.time_on);
                q.minute = MinuteOf(r.time_on);
                q.band = BandText(r.band);
                q.call = TrimRight(r.call);
                q.multi = r.opt1;
                board.couldCount.push_back(q);
            }
        }
    }

    // The days still to come: all of August before it, from today on during
    // it, none after it.
    const int today = todayYear * 10000 + todayMonth * 100 + todayDay;
    const int first = board.year * 10000 + 801;
    board.monthOver = today > board.year * 10000 + 831;
    for (int day = 1; day <= 31 && !board.monthOver; ++day) {
        // Example: year 2024, today 2024-08-15. Then today is 20240815 and not below first, so
        // only days from 15 to 31 with no QSOs are open. Before 1 August every empty day is open.
        if (board.dayQsos[static_cast<std::size_t>(day - 1)] == 0 && (today < first || todayDay <= day))
            board.openDays.push_back(day);
    }
    return board;
}
