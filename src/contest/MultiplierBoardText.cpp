// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplier board as text, for the terminal and the board window.
#include "contest/MultiplierBoard.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct Texts {
    const char* title; // year, then today's year, month, day
    const char* jaAreas;
    const char* notYet;
    const char* continents;
    const char* days;
    const char* operated; // days operated, when more than count
    const char* stillOpen;
    const char* dayUnit;    // "%u days"
    const char* monthOver;  // the year
    const char* allCounted; // days counted
    const char* none;
    const char* couldCount; // how many QSOs
    const char* more;       // how many more
};

const Texts kEnglish = {
    "Multiplier board %04u (as of %04u-%02u-%02u UTC)",
    "JA areas",
    "  not yet:",
    "Continents",
    "Days",
    "(%u operated)",
    "  still open:",
    "%u days",
    "August %04u is over",
    "%u/10 days: no further day counts",
    "none",
    "Could still count: %u QSOs with an unknown DXCC entity (correct their multiplier)",
    "and %u more",
};

// The Japanese texts in CP932.
const Texts kJapanese = {
    // "マルチ表 %04u年 (%04u-%02u-%02u UTC現在)"
    "\x83}\x83\x8b\x83`\x95\x5c %04u\x94N (%04u-%02u-%02u UTC\x8c\xbb\x8d\xdd)",
    // "JAエリア"
    "JA\x83G\x83\x8a\x83"
    "A",
    // "  未交信:"
    "  \x96\xa2\x8c\xf0\x90M:",
    // "大陸"
    "\x91\xe5\x97\xa4",
    // "運用日"
    "\x89^\x97p\x93\xfa",
    // "(運用%u日)"
    "(\x89^\x97p%u\x93\xfa)",
    // "  残りの日:"
    "  \x8e"
    "c\x82\xe8\x82\xcc\x93\xfa:",
    // "%u日"
    "%u\x93\xfa",
    // "%04u年8月は終わりました"
    "%04u\x94N8\x8c\x8e\x82\xcd\x8fI\x82\xed\x82\xe8\x82\xdc\x82\xb5\x82\xbd",
    // "%u/10日: これ以上の日はマルチになりません"
    "%u/10\x93\xfa: \x82\xb1\x82\xea\x88\xc8\x8f\xe3\x82\xcc\x93\xfa\x82\xcd\x83}\x83\x8b\x83`\x82\xc9\x82\xc8\x82\xe8"
    "\x82\xdc\x82\xb9\x82\xf1",
    // "なし"
    "\x82\xc8\x82\xb5",
    // "マルチになり得るQSO: DXCC不明 %u件 (マルチを修正してください)"
    "\x83}\x83\x8b\x83`\x82\xc9\x82\xc8\x82\xe8\x93\xbe\x82\xe9QSO: DXCC\x95s\x96\xbe %u\x8c\x8f "
    "(\x83}\x83\x8b\x83`\x82\xf0\x8f"
    "C\x90\xb3\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2)",
    // "ほか%u件"
    "\x82\xd9\x82\xa9%u\x8c\x8f",
};

// Labels take this many columns (CP932 bytes: a full-width character is
// two bytes and two columns), items wrap before kWidth.
constexpr std::size_t kLabel = 13;
constexpr std::size_t kFigure = 6;
constexpr std::size_t kWidth = 78;

std::string Format(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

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
    const std::size_t indent = line.size();
    bool first = true;
    for (const std::string& item : items) {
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

std::string MultiplierBoardText(const MultiplierBoard& b, bool english)
{
    const Texts& x = english ? kEnglish : kJapanese;
    std::string out = Format(x.title, static_cast<unsigned>(b.year), static_cast<unsigned>(b.todayYear),
                             static_cast<unsigned>(b.todayMonth), static_cast<unsigned>(b.todayDay)) +
                      "\n\n";

    std::vector<std::string> worked, missing;
    for (std::size_t i = 0; i < b.jaQsos.size(); ++i) {
        if (b.jaQsos[i] != 0)
            worked.push_back(Format("%s(%u)", MultiplierBoard::kJaAreas[i], b.jaQsos[i]));
        else
            missing.push_back(MultiplierBoard::kJaAreas[i]);
    }
    Line(out, x.jaAreas, Format("%u/10", static_cast<unsigned>(worked.size())), worked);
    if (!missing.empty())
        Line(out, x.notYet, "", missing);

    std::vector<std::string> entities;
    for (const auto& [name, qsos] : b.dxEntities)
        entities.push_back(Format("%s(%u)", name.c_str(), qsos));
    Line(out, "DXCC", Format("%u", b.dxTotal), entities);

    worked.clear();
    missing.clear();
    for (std::size_t i = 0; i < b.continentQsos.size(); ++i) {
        if (b.continentQsos[i] != 0)
            worked.push_back(Format("%s(%u)", MultiplierBoard::kContinents[i], b.continentQsos[i]));
        else
            missing.push_back(MultiplierBoard::kContinents[i]);
    }
    Line(out, x.continents, Format("%u/7", static_cast<unsigned>(worked.size())), worked);
    if (!missing.empty())
        Line(out, x.notYet, "", missing);

    std::vector<int> operated;
    for (int day = 1; day <= 31; ++day) {
        if (b.dayQsos[static_cast<std::size_t>(day - 1)] != 0)
            operated.push_back(day);
    }
    std::vector<std::string> days = DayRanges(operated);
    if (b.dayCount > b.daysCounted)
        days.push_back(Format(x.operated, b.dayCount));
    Line(out, x.days, Format("%u/10", b.daysCounted), days);
    if (b.monthOver) {
        Line(out, x.stillOpen, "", {Format(x.monthOver, static_cast<unsigned>(b.year))});
    } else if (b.openDays.empty()) {
        Line(out, x.stillOpen, "", {x.none});
    } else {
        std::vector<std::string> open = DayRanges(b.openDays);
        open.push_back("(" + Format(x.dayUnit, static_cast<unsigned>(b.openDays.size())) + ")");
        Line(out, x.stillOpen, "", open);
        if (b.daysCounted >= 10)
            Line(out, "", "", {Format(x.allCounted, b.daysCounted)});
    }

    if (b.couldCountTotal != 0) {
        out += "\n" + Format(x.couldCount, b.couldCountTotal) + "\n";
        for (const MultiplierBoard::OpenQso& q : b.couldCount) {
            out += Format("  %-4u %u/%02u %02u%02uZ %5s %-13s [%s]\n", static_cast<unsigned>(q.record + 1), q.month,
                          q.day, q.hour, q.minute, q.band.c_str(), q.call.c_str(), q.multi.c_str());
        }
        if (b.couldCountTotal > b.couldCount.size())
            out += "  " + Format(x.more, static_cast<unsigned>(b.couldCountTotal - b.couldCount.size())) + "\n";
    }

    out += "\n" +
           Format("Multi  JAs(%u) + DX(%u) + DAYs(%u/%u) = %u", b.jaTotal, b.dxTotal, b.daysCounted, b.dayCount,
                  b.multiplier) +
           "\n";
    return out;
}
