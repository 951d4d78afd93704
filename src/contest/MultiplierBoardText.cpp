// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplier board as text, for the terminal and the board window.
#include "contest/MultiplierBoard.h"
#include "util/Texts.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Labels take this many columns (CP932 bytes: a full-width character is
// two bytes and two columns), items wrap before kWidth.
constexpr std::size_t kLabel = 13;
// Pad adds a blank after the label and after the figure, so items start at column 13 + 1 + 6 + 1 =
// 21.
constexpr std::size_t kFigure = 6;
constexpr std::size_t kWidth = 78;

// vsnprintf cuts any result longer than 255 bytes and always ends the buffer with a NUL.
std::string Format(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A text longer than `width` is not cut, so it pushes the following columns to the right.
std::string Pad(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text + ' ';
}

// One line: the label, a figure and the items, wrapped under themselves.
void Line(std::string& out, const std::string& label, const std::string& figure, const std::vector<std::string>& items)
{
    std::string line = Pad(label, kLabel) + Pad(figure, kFigure);
    // Wrapped lines start with this many blanks, so their items line up under the first line's
    // items.
    const std::size_t indent = line.size();
    bool first = true;
    for (const std::string& item : items) {
        // The first item on a line is always placed, even when it is wider than kWidth. Example: a
        // 75-column line plus " JA3(12)" would reach 83, so the line is written out and JA3(12)
        // starts a line indented by 21 blanks.
        if (!first && line.size() + 1 + item.size() > kWidth) {
            out += line + "\n";
            line.assign(indent, ' ');
            first = true;
        }
        line += (first ? "" : " ") + item;
        first = false;
    }
    // No trailing blanks on a line without items.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    out += line + "\n";
}

// Days as ranges: 1-3 5 8.
std::vector<std::string> DayRanges(const std::vector<int>& days)
{
    std::vector<std::string> ranges;
    // The days must be in ascending order. For {1,2,3,5,8}, j runs from index 0 to 2, giving
    // "1-3", and then "5" and "8" stand alone.
    for (std::size_t i = 0; i < days.size();) {
        std::size_t j = i;
        while (j + 1 < days.size() && days[j + 1] == days[j] + 1)
            ++j;
        ranges.push_back(j == i ? Format("%d", days[i]) : Format("%d-%d", days[i], days[j]));
        i = j + 1;
    }
    return ranges;
}

} // namespace

// Writes the sections in a fixed order: title, JA areas, DXCC, continents, days and still-open
// days, the could-count QSOs, and the multiplier line.
std::string MultiplierBoardText(const MultiplierBoard& b, bool english)
{
    // Several of these CP932 texts are printf formats and take the numbers passed after them.
    auto x = [english](TextId id) { return TextCp932(id, english); };
    std::string out =
        Format(x(TextId::BoardTextTitle), static_cast<unsigned>(b.year), static_cast<unsigned>(b.todayYear),
               static_cast<unsigned>(b.todayMonth), static_cast<unsigned>(b.todayDay)) +
        "\n\n";

    std::vector<std::string> worked, missing;
    // A worked area shows as "JA1(5)", with its QSO count; an unworked one is only named. The "not
    // yet" line is left out once all ten are worked.
    for (std::size_t i = 0; i < b.jaQsos.size(); ++i) {
        if (b.jaQsos[i] != 0)
            worked.push_back(Format("%s(%u)", MultiplierBoard::kJaAreas[i], b.jaQsos[i]));
        else
            missing.push_back(MultiplierBoard::kJaAreas[i]);
    }
    Line(out, x(TextId::BoardJaAreas), Format("%u/10", static_cast<unsigned>(worked.size())), worked);
    if (!missing.empty())
        Line(out, x(TextId::BoardTextNotYet), "", missing);

    std::vector<std::string> entities;
    for (const auto& [name, qsos] : b.dxEntities)
        entities.push_back(Format("%s(%u)", name.c_str(), qsos));
    // The figure is dxTotal from the totals, not the length of the entity list.
    Line(out, "DXCC", Format("%u", b.dxTotal), entities);

    worked.clear();
    missing.clear();
    for (std::size_t i = 0; i < b.continentQsos.size(); ++i) {
        if (b.continentQsos[i] != 0)
            worked.push_back(Format("%s(%u)", MultiplierBoard::kContinents[i], b.continentQsos[i]));
        else
            missing.push_back(MultiplierBoard::kContinents[i]);
    }
    Line(out, x(TextId::BoardTextContinents), Format("%u/7", static_cast<unsigned>(worked.size())), worked);
    if (!missing.empty())
        Line(out, x(TextId::BoardTextNotYet), "", missing);

    // Operated days come from dayQsos, which counts every readable QSO, not only those that score.
    std::vector<int> operated;
    for (int day = 1; day <= 31; ++day) {
        if (b.dayQsos[static_cast<std::size_t>(day - 1)] != 0)
            operated.push_back(day);
    }
    std::vector<std::string> days = DayRanges(operated);
    // Only shown when more days were operated than count toward the multiplier.
    if (b.dayCount > b.daysCounted)
        days.push_back(Format(x(TextId::BoardTextOperated), b.dayCount));
    Line(out, x(TextId::BoardTextDays), Format("%u/10", b.daysCounted), days);
    // Exactly one of three still-open forms is shown: August over, no open day left, or the open
    // ranges followed by their number of days.
    if (b.monthOver) {
        Line(out, x(TextId::BoardTextStillOpen), "",
             {Format(x(TextId::BoardTextMonthOver), static_cast<unsigned>(b.year))});
    } else if (b.openDays.empty()) {
        Line(out, x(TextId::BoardTextStillOpen), "", {x(TextId::BoardTextNone)});
    } else {
        std::vector<std::string> open = DayRanges(b.openDays);
        open.push_back("(" + Format(x(TextId::BoardTextDayUnit), static_cast<unsigned>(b.openDays.size())) + ")");
        Line(out, x(TextId::BoardTextStillOpen), "", open);
        // Added when ten days already count, so further days would not raise the multiplier.
        if (b.daysCounted >= 10)
            Line(out, "", "", {Format(x(TextId::BoardTextAllCounted), b.daysCounted)});
    }

    if (b.couldCountTotal != 0) {
        out += "\n" + Format(x(TextId::BoardTextCouldCount), b.couldCountTotal) + "\n";
        for (const MultiplierBoard::OpenQso& q : b.couldCount) {
            // Numbers records from 1, like the status text. The band is right-aligned in 5 columns
            // and the call left-aligned in 13.
            out += Format("  %-4u %u/%02u %02u%02uZ %5s %-13s [%s]\n", static_cast<unsigned>(q.record + 1), q.month,
                          q.day, q.hour, q.minute, q.band.c_str(), q.call.c_str(), q.multi.c_str());
        }
        // Shows how many could-count QSOs are beyond the listed ones.
        if (b.couldCountTotal > b.couldCount.size())
            out += "  " +
                   Format(x(TextId::BoardTextMore), static_cast<unsigned>(b.couldCountTotal - b.couldCount.size())) +
                   "\n";
    }

    // This line is the same in both languages.
    out += "\n" +
           Format("Multi  JAs(%u) + DX(%u) + DAYs(%u/%u) = %u", b.jaTotal, b.dxTotal, b.daysCounted, b.dayCount,
                  b.multiplier) +
           "\n";
    return out;
}
