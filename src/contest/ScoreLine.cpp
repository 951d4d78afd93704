// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ScoreLine.h"

#include "contest/CTotalizer.h"
#include "util/Message.h"
#include "util/TextEncoding.h"
#include "util/Texts.h"

// Before any load, returns the no-run text. Otherwise it fills the ScoreLine template's numbered
// places in this order: QSO count, points, multiplier, score, warnings.
std::string ScoreLineUtf8(const CTotalizer& run, Language language)
{
    const bool english = IsEnglish(language);
    if (!run.HasLoadedLog())
        return TextUtf8(TextId::NoRun, english);
    const RunTotals& t = run.Totals();
    std::string line =
        FillNumbered(TextUtf8(TextId::ScoreLine, english),
                     {std::to_string(run.QsoCount()), std::to_string(t.TotalPoints), std::to_string(t.Multiplier),
                      std::to_string(t.Score), std::to_string(t.WarningLines)});
    // The unknown-entity and read-as suffixes are added only when they say something: a nonzero
    // count, and an encoding other than Auto.
    if (t.UnknownCount != 0)
        line += FillNumbered(TextUtf8(TextId::UnknownCount, english), {std::to_string(t.UnknownCount)});
    const TextEncoding readAs = run.Report().TextsReadAs();
    if (readAs != TextEncoding::Auto)
        line += FillNumbered(TextUtf8(TextId::TextsReadAs, english), {EncodingName(readAs)});
    return line;
}
