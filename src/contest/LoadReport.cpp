// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/LoadReport.h"

#include "util/Cp932.h"
#include "util/Message.h"
#include "util/Texts.h"

#include <string>

namespace {

// sstvMonths keys are year * 100 + month, so August of a year is year * 100 + kContestMonth.
constexpr int kContestMonth = 8;
// Beyond this many months the list only says how many more there are.
constexpr std::size_t kMonthsListed = 6;

// English names only: MonthsText uses them in any language, NothingCountedText only for English.
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

std::string MonthText(int key)
{
    // Key 123408 gives "August 1234"; a month outside 1 to 12 shows as "month ?".
    const int month = key % 100;
    const char* name = month >= 1 && month <= 12 ? kMonthNames[month - 1] : "month ?";
    return std::string(name) + " " + std::to_string(key / 100);
}

// One reason of the report, when any record met it, and its separator.
void AddReason(std::string& text, long count, TextId reason, bool english, const std::string& more = std::string())
{
    if (count == 0)
        return;
    text += FillNumbered(TextUtf8(reason, english), {std::to_string(count), more});
    // Every listed reason, the last one too, is followed by the separator, so the taken count
    // appended after them reads as the list's last item.
    text += TextUtf8(TextId::ListSeparator, english);
}

// " (60m, 5m)" for the names a report lists with its count; empty for none.
std::string InParentheses(const std::string& names)
{
    return names.empty() ? std::string() : " (" + names + ")";
}

} // namespace

std::string LoadReport::Text(int year, Language language) const
{
    const bool english = IsEnglish(language);
    // A foreign log counts the records of its file when it was read now;
    // loaded again without a conversion, those of the converted log.
    const bool converted = foreign && imported.encoding != TextEncoding::Auto;
    const long total = converted ? imported.read : records;
    // The count opens the line, with the singular text for exactly one record.
    std::string text =
        FillNumbered(TextUtf8(total == 1 ? TextId::ReportRecord : TextId::ReportRecords, english), {std::to_string(total)});
    // Each reason adds the conversion's count to this load's, so a record passed over at either
    // stage is told under the same reason.
    AddReason(text, imported.notSstv + notSstv, TextId::ReportNotSstv, english);
    AddReason(text, imported.belowContestBands + belowContestBands, TextId::ReportBelowBands, english);
    // The band names are the foreign file's own text, in its encoding.
    auto names = [this](const std::string& bands) {
        // Band names come from the foreign file: they are converted from CP932 unless the
        // conversion read the file as UTF-8.
        return InParentheses(imported.encoding == TextEncoding::Utf8 ? bands : Cp932ToUtf8(bands.c_str()));
    };
    AddReason(text, imported.unstoredBand + noBand, TextId::ReportUnstoredBand, english, names(imported.unstoredBandNames));
    AddReason(text, imported.unknownBand, TextId::ReportUnknownBand, english, names(imported.unknownBandNames));
    AddReason(text, imported.undated, TextId::ReportUndated, english);
    AddReason(text, imported.untimed, TextId::ReportUntimed, english);
    // The contest year fills this reason's second placeholder.
    AddReason(text, otherMonth, TextId::ReportOtherMonth, english, std::to_string(year));
    AddReason(text, noSentExchange, TextId::ReportNoSentExchange, english);
    // The taken count is always given, even when it is zero.
    text += FillNumbered(TextUtf8(TextId::ReportTaken, english), {std::to_string(taken)});
    if (correctionsApplied > 0) {
        const TextId applied = correctionsApplied == 1 ? TextId::ReportCorrectionApplied : TextId::ReportCorrectionsApplied;
        text += FillNumbered(TextUtf8(applied, english), {std::to_string(correctionsApplied)});
    }
    if (!correctionsMissing.empty()) {
        std::string calls;
        for (const std::string& call : correctionsMissing)
            calls += (calls.empty() ? "" : " ") + Cp932ToUtf8(call.c_str());
        text += FillNumbered(TextUtf8(TextId::ReportCorrectionsMissing, english), {calls});
    }
    if (TextsReadAs() != TextEncoding::Auto)
        text += FillNumbered(TextUtf8(TextId::ReportTextsReadAs, english), {EncodingName(TextsReadAs())});
    // Given only when this load ran the conversion and imported.encodingAsked is set.
    if (converted && imported.encodingAsked)
        text += TextUtf8(TextId::ReportAsAsked, english);
    return text;
}

std::string LoadReport::MonthsText() const
{
    std::string months;
    std::size_t listed = 0;
    // std::map runs its keys in ascending order, which is oldest month first; with eight months,
    // six are named, then " and 2 more months".
    for (const auto& entry : sstvMonths) {
        if (listed < kMonthsListed)
            months += (listed ? ", " : "") + MonthText(entry.first);
        ++listed;
    }
    if (listed > kMonthsListed)
        months += " and " + std::to_string(listed - kMonthsListed) + " more months";
    return months;
}

int LoadReport::OtherContestYear(int year) const
{
    int other = 0;
    // With ascending keys, the last match, which is the latest such year, stays in other; the
    // contest year itself is skipped.
    for (const auto& entry : sstvMonths)
        if (entry.first % 100 == kContestMonth && entry.first / 100 != year)
            other = entry.first / 100;
    return other;
}

bool LoadReport::OfOtherMonths(int year) const
{
    // An empty map gives false, so a log without SSTV QSOs is not said to be of another contest.
    return !sstvMonths.empty() && sstvMonths.count(year * 100 + kContestMonth) == 0;
}

std::string LoadReport::NothingCountedText(int year, Language language) const
{
    const bool english = IsEnglish(language);
    const std::string shownYear = std::to_string(year);
    std::string text = FillNumbered(TextUtf8(TextId::NothingCounted, english), {shownYear});
    if (OfOtherMonths(year)) {
        std::string months;
        for (const auto& entry : sstvMonths) {
            const int month = entry.first % 100;
            // Outside English the month number is shown; in English its name, or "?" for a month
            // out of range.
            const std::string name = !english                    ? std::to_string(month)
                                     : month >= 1 && month <= 12 ? kMonthNames[month - 1]
                                                                 : "?";
            if (!months.empty())
                months += TextUtf8(TextId::ListSeparator, english);
            months += FillNumbered(TextUtf8(TextId::MonthOfYear, english), {std::to_string(entry.first / 100), name});
        }
        text += FillNumbered(TextUtf8(TextId::SstvMonths, english), {months});
    }
    // The note that the last run's documents stay is appended in every case.
    return text + TextUtf8(TextId::DocumentsKept, english);
}
