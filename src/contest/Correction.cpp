// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive side of a run that is not drawing: the
// QSO named by a status-text line, the texts of a QSO's grid row, and the
// multiplier correction with its re-totalising.
#include "contest/CTotalizer.h"

#include "contest/ClassifyCall.h"
#include "contest/internal/ScoredRunText.h"
#include "logstore/QSOREC.h"
#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "util/CFileReplace.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kEditTextMax = 8;

bool IsJapanese(CCountry& dxcc, const char* call)
{
    char multi[kMultiFieldSize];
    char cont[kMultiFieldSize];
    return ClassifyCall(dxcc, call, multi, cont) == CallClass::Japanese;
}

// A corrected field's text as the user gave it: the mark follows its NUL.
std::string FieldText(const char* field)
{
    return std::string(field, strnlen(field, kMultiFieldSize));
}

// Replaces the whole multiplier and continent fields of `target` with those
// of `source` (text, NUL and mark).
void CopyMultiFields(QSOREC& target, const QSOREC& source)
{
    std::memcpy(target.opt1, source.opt1, sizeof target.opt1);
    std::memcpy(target.opt2, source.opt2, sizeof target.opt2);
}

struct RunMark {
    const char* mark;
    TextId reason;
};

const RunMark kRunMarks[] = {
    {"*DUP*", TextId::RunMarkDup},
    {"*INV*", TextId::RunMarkInv},
    {"*NOF*", TextId::RunMarkNof},
};

// Writes the corrected fields into every record of `log` whose indexed call
// is `call`, but for a mark of the run (the working log's QSOs keep theirs).
// false when a record could not be written back. `matched`, when given,
// counts the records of the call.
bool CorrectCall(CLogFile& log, const char* call, const QSOREC& edited, int* matched = nullptr)
{
    bool result = true;
    const int count = log.RecordCount();
    QSOREC record;
    for (int i = 0; i < count; ++i) {
        if (std::strncmp(log.IndexCall(i), call, sizeof record.call - 1) != 0)
            continue;
        if (matched != nullptr)
            ++*matched;
        if (!log.ReadRecord(i, record)) {
            result = false;
            continue;
        }
        record.opt1[sizeof record.opt1 - 1] = '\0';
        if (CTotalizer::RunDecidedReason(record.opt1))
            continue;
        CopyMultiFields(record, edited);
        if (!log.WriteRecord(i, record))
            result = false;
    }
    return result;
}

} // namespace

int32_t CTotalizer::StatusLineRecord(int32_t line) const
{
    if (line < 0 || status_.empty())
        return -1;
    // The warning lines come first, one for each warning up to the limit.
    const auto lastLine = static_cast<size_t>(std::count(status_.begin(), status_.end(), '\n'));
    const size_t shown = std::min(static_cast<size_t>(line), lastLine);
    const size_t listed = std::min(scored_.warnings.size(), kListedWarnings);
    if (shown >= listed)
        return -1;
    const int32_t record = scored_.warnings[shown].record;
    return record < workLog_.RecordCount() ? record : -1;
}

bool CTotalizer::QsoRowTexts(int32_t record, QsoRowText& texts) const
{
    QSOREC r;
    if (!workLog_.IsOpen() || record < 0 || record >= workLog_.RecordCount() || !workLog_.ReadRecord(record, r))
        return false;
    TerminateSlots(r);
    char text[16];
    texts[QsoColumn::Number].clear();
    std::snprintf(text, sizeof text, "%02u/%02u/%02u", static_cast<unsigned>(r.year), MonthOf(r.date), DayOf(r.date));
    texts[QsoColumn::Date] = text;
    std::snprintf(text, sizeof text, "%02u%02u", HourOf(r.time_on), MinuteOf(r.time_on));
    texts[QsoColumn::Utc] = text;
    texts[QsoColumn::Band] = BandText(r.band);
    texts[QsoColumn::Call] = r.call;
    texts[QsoColumn::Sent] = r.his;
    texts[QsoColumn::Rcvd] = r.my;
    texts[QsoColumn::Multi] = r.opt1;
    texts[QsoColumn::Point] = r.qsl;
    return true;
}

bool CTotalizer::ReadForEdit(int32_t n, QSOREC& record)
{
    if (logPath_[0] == '\0' || !workLog_.IsOpen())
        return false;
    if (n < 0 || n >= workLog_.RecordCount())
        return false;
    if (!workLog_.ReadRecord(n, record))
        return false;
    TerminateSlots(record);
    return true;
}

void CTotalizer::StoreEditTexts(QSOREC& record, const char* multi, const char* cont)
{
    char text[kEditTextMax + 1];
    CopyN(text, multi, kEditTextMax);
    UpperCase(text);
    SetSlotText(record.opt1, sizeof record.opt1, text);
    CopyN(text, cont, kEditTextMax);
    UpperCase(text);
    SetSlotText(record.opt2, sizeof record.opt2, text);
}

std::optional<TextId> CTotalizer::RunDecidedReason(const char* multiText)
{
    for (const RunMark& mark : kRunMarks)
        if (std::strcmp(multiText, mark.mark) == 0)
            return mark.reason;
    return std::nullopt;
}

CTotalizer::CorrectionResult CTotalizer::WriteCorrection(const QSOREC& before, QSOREC& edited)
{
    CorrectionResult result;
    char mark[sizeof before.opt1];
    CopyN(mark, before.opt1, sizeof mark - 1);
    TrimRight(mark);
    if (const std::optional<TextId> reason = RunDecidedReason(mark)) {
        // The next run would put the mark back without a word.
        result.outcome = Correction::RunDecided;
        result.messages.push_back(Message::Error(*reason));
        return result;
    }
    edited.opt1[sizeof edited.opt1 - 1] = '\0';
    edited.opt2[sizeof edited.opt2 - 1] = '\0';
    TrimRight(edited.opt1);
    TrimRight(edited.opt2);
    if (std::strncmp(edited.opt1, before.opt1, sizeof edited.opt1) == 0 &&
        std::strncmp(edited.opt2, before.opt2, sizeof edited.opt2) == 0) {
        view_.RedrawGrid();
        result.outcome = Correction::Unchanged;
        Append(result.messages, std::move(messages_));
        return result;
    }
    // An 8-character text fills its field: it is stored without the mark.
    PutEditMark(edited.opt1);
    PutEditMark(edited.opt2);

    char call[sizeof edited.call];
    std::memcpy(call, edited.call, sizeof call);
    call[sizeof call - 1] = '\0';
    TrimRight(call);
    if (IsJapanese(*settings_.Dxcc, call))
        messages_.push_back(Message::Warning(TextId::CorrectionJapanese, Cp932Arg(call)));
    // A foreign log's correction is kept before it is written: the next
    // conversion of that log starts from the logger's records again.
    const bool keep = KeepsCorrectionOf(call);
    const HandCorrection correction{foreignLog_, call, FieldText(edited.opt1), FieldText(edited.opt2),
                                    HandCorrections::Now()};
    std::optional<HandCorrection> replaced;
    if (keep && !KeepHandCorrection(correction, replaced)) {
        view_.RedrawGrid();
        result.outcome = Correction::Failed;
        Append(result.messages, std::move(messages_));
        return result;
    }
    // The user's log first: the working log shows only what was kept.
    const bool written = CorrectLoadedLog(call, edited);
    if (!written && keep)
        TakeBackHandCorrection(correction, replaced);
    if (written && keep)
        messages_.push_back(
            Message::Info(TextId::CorrectionKept, Cp932Arg(call), settings_.ProgramFile(kCorrectionsFile), foreignLog_));
    if (written) {
        modified_ = true;
        CorrectCall(workLog_, call, edited);
    }
    view_.RedrawGrid();
    result.outcome = written ? Correction::Written : Correction::Failed;
    Append(result.messages, std::move(messages_));
    return result;
}

bool CTotalizer::CorrectLoadedLog(const char* call, const QSOREC& edited)
{
    // The correction goes into a copy beside the log, which then takes the
    // log's place: a log is never left with some of a call's QSOs corrected.
    CLogFile loaded(&messages_);
    // A missing log is not made anew, a read-only one not touched: the
    // open says why.
    if (!FileExists(logPath_) || IsReadOnlyFile(logPath_)) {
        loaded.OpenLog(logPath_, FileExists(logPath_));
        return false;
    }
    CFileReplace replace(logPath_);
    if (!replace.Begin(true)) {
        messages_.push_back(Message::UpdateFailed(replace.Error()));
        return false;
    }
    if (!loaded.OpenLog(replace.NewPath(), true, logPath_))
        return false;
    const bool written = CorrectCall(loaded, call, edited);
    if (!loaded.CloseLog() || !written)
        return false;
    if (!replace.Commit()) {
        messages_.push_back(Message::UpdateFailed(replace.Error()));
        return false;
    }
    return true;
}

bool CTotalizer::KeepsCorrectionOf(const char* call) const
{
    return !foreignLog_.empty() && !IsJapanese(*settings_.Dxcc, call);
}

bool CTotalizer::KeepHandCorrection(const HandCorrection& correction, std::optional<HandCorrection>& before)
{
    HandCorrections file(settings_.ProgramFile(kCorrectionsFile));
    if (!file.Read(messages_))
        return false;
    if (const HandCorrection* found = file.Find(correction.log, correction.call))
        before = *found;
    file.Set(correction);
    return file.Write(messages_);
}

void CTotalizer::TakeBackHandCorrection(const HandCorrection& correction, const std::optional<HandCorrection>& before)
{
    HandCorrections file(settings_.ProgramFile(kCorrectionsFile));
    MessageList said; // the lines not read were named a moment ago
    if (!file.Read(said))
        return;
    if (before)
        file.Set(*before);
    else
        file.Remove(correction.log, correction.call);
    file.Write(messages_);
}

bool CTotalizer::ApplyHandCorrections(const char* convertedPath)
{
    HandCorrections file(settings_.ProgramFile(kCorrectionsFile));
    if (!file.Read(messages_))
        return false;
    const std::vector<HandCorrection> corrections = file.Of(foreignLog_);
    if (corrections.empty())
        return true;
    CLogFile log(&messages_);
    if (!log.OpenLog(convertedPath, true))
        return false;
    bool written = true;
    for (const HandCorrection& c : corrections) {
        QSOREC edited{};
        StoreEditTexts(edited, c.multi.c_str(), c.cont.c_str());
        PutEditMark(edited.opt1);
        PutEditMark(edited.opt2);
        int matched = 0;
        if (!CorrectCall(log, c.call.c_str(), edited, &matched))
            written = false;
        if (matched == 0)
            report_.correctionsMissing.push_back(c.call);
        else if (!IsJapanese(*settings_.Dxcc, c.call.c_str()))
            ++report_.correctionsApplied;
    }
    return log.CloseLog() && written;
}

RunResult CTotalizer::Retotalize()
{
    if (!modified_)
        return Finish({});
    return Finish(LoadLog(logPath_, false, TextEncoding::Auto));
}
