// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ScoredRun.h"

#include "contest/internal/CountedQso.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/TextUtil.h"

#include <cstring>

namespace {

// Band codes from this value up are treated as 144 MHz and up for the DX warning.
constexpr int kFirst2mBand = 12; // 144 MHz and up

// The verdict of a QSO already marked before the pass.
QsoVerdict MarkVerdict(const char* multi)
{
    // Only the exact texts count. Any other text starting with '*', such as "*DUP*" left by an
    // earlier run, gives Marked.
    if (std::strcmp(multi, "*INV*") == 0)
        return QsoVerdict::Invalid;
    if (std::strcmp(multi, "*NOF*") == 0)
        return QsoVerdict::NoFace;
    return QsoVerdict::Marked;
}

// Counts a scoring QSO's points by its value.
void AddPoints(ScoreTotals& t, uint32_t points)
{
    // A points value other than 1, 2 or 3 still adds to TotalPoints but to no band count.
    t.TotalPoints += points;
    if (points == 1)
        ++t.HfCount;
    else if (points == 2)
        ++t.VuCount;
    else if (points == 3)
        ++t.ShfCount;
}

// The verdict of a QSO not marked before, its multiplier counted in `t`.
ScoredQso ScoreQso(const QSOREC& record, CMULT& dayCalls, ScoreTotals& t)
{
    ScoredQso qso;
    // TrimRight changes its argument, so the call is copied out of the const record first.
    char call[sizeof record.call];
    std::memcpy(call, record.call, sizeof call);
    // A duplicate returns before points are taken, so it scores nothing and brings no multiplier.
    if (!dayCalls.Add(TrimRight(call))) {
        qso.verdict = QsoVerdict::Duplicate;
        ++t.DupCount;
        return qso;
    }
    qso.points = BandPoints(record.band);
    AddPoints(t, qso.points);
    // An unknown multiplier still scores its points but is added to neither multiplier list.
    if (IsUnknownMulti(record.opt1)) {
        qso.verdict = QsoVerdict::UnknownEntity;
        ++t.UnknownCount;
        return qso;
    }
    // Any text starting with "JA" counts as a JA area, on any band. Everything else goes to the
    // DXCC entities and still counts on 2 m, only warned.
    if (std::strncmp(record.opt1, "JA", 2) == 0) {
        qso.newMultiplier = t.JaAreas.Add(record.opt1);
        return qso;
    }
    if (record.band >= kFirst2mBand) {
        qso.verdict = QsoVerdict::DxOn2m;
        ++t.Dx2mCount;
    }
    qso.newMultiplier = t.DxEntities.Add(record.opt1);
    return qso;
}

} // namespace

bool IsScoredVerdict(QsoVerdict verdict)
{
    return verdict != QsoVerdict::Invalid && verdict != QsoVerdict::NoFace && verdict != QsoVerdict::Marked;
}

ScoredRun ScoreRun(const std::vector<QSOREC>& records, uint32_t invalidMarks, uint32_t noFaceMarks)
{
    ScoredRun run;
    ScoreTotals& t = run.totals;
    t.InvalidCount = invalidMarks;
    t.NoFaceCount = noFaceMarks;
    run.qsos.reserve(records.size());

    // Days are counted by changes of day-of-month between consecutive records, so this relies on
    // the records being in time order.
    int previousDay = -1;
    CMULT dayCalls;
    for (const QSOREC& record : records) {
        const int day = static_cast<int>(DayOf(record.date));
        if (day != previousDay) {
            previousDay = day;
            ++t.DayCount;
            dayCalls.Reset();
        }
        ScoredQso qso;
        // A marked QSO skips scoring entirely: no points, and its call is not added to the day's
        // calls.
        if (record.opt1[0] == '*')
            qso.verdict = MarkVerdict(record.opt1);
        else
            qso = ScoreQso(record, dayCalls, t);
        // Every verdict other than Counted is a warning, DxOn2m included. Its index is the
        // record's position, because qsos grows in step with records.
        if (qso.verdict != QsoVerdict::Counted)
            run.warnings.push_back({static_cast<int32_t>(run.qsos.size()), qso.verdict});
        run.qsos.push_back(qso);
    }

    t.WarningLines = static_cast<uint32_t>(run.warnings.size());
    t.JaTotal = static_cast<uint32_t>(t.JaAreas.Count());
    t.DxTotal = static_cast<uint32_t>(t.DxEntities.Count());
    // Example: JaTotal 8, DxTotal 5, DayCount 12. DaysCounted is 10, Multiplier is 23, and with 30
    // points Score is 690.
    t.DaysCounted = t.DayCount > kMaxCountedDays ? kMaxCountedDays : t.DayCount;
    t.Multiplier = t.JaTotal + t.DxTotal + t.DaysCounted;
    t.Score = t.Multiplier * t.TotalPoints;
    return run;
}

// A marked QSO is left as it is. Scored calls lose their trailing blanks, and a duplicate gets qsl
// "0" and "*DUP*"; SetSlotText clears any old edit mark. A later run reads "*DUP*" as Marked.
void ApplyVerdict(QSOREC& record, QsoVerdict verdict)
{
    if (!IsScoredVerdict(verdict))
        return;
    TrimRight(record.call);
    if (verdict != QsoVerdict::Duplicate)
        return;
    SetSlotText(record.qsl, sizeof record.qsl, "0");
    SetSlotText(record.opt1, sizeof record.opt1, "*DUP*");
}
