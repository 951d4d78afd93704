// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a log into the working log and classifying its contest QSOs.
#include "contest/CTotalizer.h"
#include "util/FileSystem.h"

#include "contest/ClassifyCall.h"
#include "contest/internal/CountedQso.h"
#include "logstore/QSOREC.h"
#include "import/ImportDriver.h"
#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "util/CWaitCursor.h"
#include "util/CallSign.h"
#include "util/PathUtil.h"
#include "util/ProgramFolder.h"
#include "util/TextUtil.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kContestMonth = 8;

} // namespace

CTotalizer::CTotalizer(TotalizerView& view, const RunSettings& settings)
    : view_(view)
    , settings_(settings)
    , workLog_(&messages_)
{}

RunResult CTotalizer::Finish(RunResult result)
{
    result.messagesBeforeStatus = result.outcome == RunResult::Outcome::Totalized ? messagesBeforeStatus_ : messages_.size();
    result.messages = std::move(messages_);
    messages_.clear();
    messagesBeforeStatus_ = 0;
    return result;
}

CTotalizer::~CTotalizer()
{
    workLog_.CloseLog();
}

bool CTotalizer::CloseWorkLog(MessageList& messages)
{
    Append(messages, std::move(messages_));
    // A log never opened still names a default file: only an open one is ours.
    if (!workLog_.IsOpen())
        return true;
    const std::string path = workLog_.FullPath();
    const bool closed = workLog_.CloseLog();
    RemoveFile(path.c_str()); // already gone when it held no QSO
    Append(messages, std::move(messages_));
    return closed;
}

RunResult CTotalizer::Load(const std::string& path, TextEncoding encoding)
{
    assert(path.size() <= kLogPathMax && "the front end refuses a longer path");
    if (path.size() > kLogPathMax) {
        messages_.push_back(Message::Error(TextId::LogCannotOpen, path));
        return Finish({});
    }
    // A load that fails leaves the grid on the log it showed; corrections
    // must still go to that log, so the loaded log stays with it.
    const std::string previous = logPath_;
    std::string previousForeign = std::move(foreignLog_);
    foreignLog_ = ForeignFormatOf(path.c_str()) != ForeignNone ? FullPathOf(path.c_str()) : std::string();
    std::memcpy(logPath_, path.c_str(), path.size() + 1);
    RunResult result = LoadLog(logPath_, true, encoding);
    if (!result.Ran()) {
        std::memcpy(logPath_, previous.c_str(), previous.size() + 1);
        foreignLog_ = std::move(previousForeign);
    }
    return Finish(std::move(result));
}

void CTotalizer::SettingsChanged()
{
    if (HasLoadedLog())
        modified_ = true;
}

bool CTotalizer::HasLoadedLog() const
{
    return workLog_.IsOpen() && logPath_[0] != '\0';
}

int32_t CTotalizer::QsoCount() const
{
    return workLog_.RecordCount();
}

bool CTotalizer::ReadQso(int32_t n, QSOREC& record) const
{
    return workLog_.ReadRecord(n, record);
}

ChartData CTotalizer::Charts() const
{
    return ChartData::Collect(workLog_, totals_);
}

RunResult CTotalizer::LoadLog(const char* path, bool convert, TextEncoding encoding)
{
    modified_ = false;
    CWaitCursor wait;

    // The converted log loaded again holds the texts its conversion read:
    // the encoding they were read in still applies.
    const TextEncoding converted = !convert && std::strcmp(path, logPath_) == 0 ? report_.TextsReadAs()
                                                                                : TextEncoding::Auto;
    report_ = LoadReport();
    report_.foreign = ForeignFormatOf(path) != ForeignNone;
    report_.convertedFrom = converted;
    const ImportProgress converting = [this](const ImportStats& so) {
        view_.Progress({.phase = LoadProgress::Phase::Converting,
                       .records = so.read,
                       .taken = so.taken,
                       .done = so.read,
                       .total = 0});
    };
    const char* loadPath =
        ConvertForeignLog(path, convert, settings_.ProgramFile(kConvertedLogFile), logPath_, sizeof logPath_, workLog_,
                          messages_, &report_.imported, encoding, converting);
    if (loadPath == nullptr)
        return {};
    if (convert && report_.foreign && !ApplyHandCorrections(loadPath))
        return {};

    CLogFile log(&messages_);
    if (!log.OpenLog(loadPath, false))
        return {};

    const std::string work = settings_.ProgramFile(kWorkLogFile);
    const char* workPath = work.c_str();
    // The working log is our scratch file: one left empty or damaged by a
    // run that died is made anew instead of stopping every later load. (One
    // we hold open is ours and live: its header reaches the disk at the
    // close.)
    if (!workLog_.IsOpen() && FileExists(workPath) && !CLogFile::IsLogFile(workPath))
        RemoveFile(workPath);
    // A program folder that takes no new file is what the user can act on,
    // not the working log that cannot be made in it.
    if (!workLog_.IsOpen() && !FileExists(workPath) && !FolderTakesNewFile(settings_.ProgramFolder.c_str())) {
        messages_.push_back(Message::FolderRefused(settings_.ProgramFolder, errno));
        log.CloseLog();
        return {};
    }
    if (!workLog_.OpenLog(workPath, true)) {
        log.CloseLog();
        return {};
    }

    workLog_.ClearLog();
    totals_ = RunTotals{};

    const int count = log.RecordCount();
    int taken = 0;
    QSOREC record;
    // Logging programs append in time order, so the working log usually
    // comes out sorted; the sort on the file is then skipped. (On sorted
    // records it would move nothing, equal times included.)
    QSOREC previous{};
    bool inOrder = true;
    for (int j = 0; j < count; ++j) {
        if (j != 0 && j % kProgressStep == 0)
            TellReading(taken, count);
        // A record that cannot be read comes back all zero and is not taken.
        log.ReadRecord(j, record);
        TerminateSlots(record);
        ToUtc(record);
        ++report_.records;
        switch (ContestBandModeOf(record)) {
        case NotSstv: ++report_.notSstv; continue;
        case NoBand: ++report_.noBand; continue;
        case BelowContestBands: ++report_.belowContestBands; continue;
        case ContestBandMode: break;
        }
        ++report_.sstvMonths[FullYear(record.year) * 100 + MonthOf(record.date)];
        if (record.year + 2000 != settings_.Entrant.Year || MonthOf(record.date) != kContestMonth) {
            ++report_.otherMonth;
            continue;
        }
        if (!CheckExchange(record.his)) {
            ++report_.noSentExchange;
            continue;
        }
        ClassifyQSO(record);
        if (taken > 0 && CompareDateTime(previous, record) > 0)
            inOrder = false;
        previous = record;
        if (!workLog_.WriteRecord(taken, record)) {
            // The log store's message says why; a working log that cannot
            // be written would only give wrong totals.
            log.CloseLog();
            return {};
        }
        ++taken;
    }
    log.CloseLog();
    report_.taken = taken;
    TellReading(taken, count);

    if (!inOrder) {
        // The first step of the totalising, and on a large log a long one.
        TellTotalizing(0, taken);
        workLog_.SortByDateTime(0, taken - 1);
    }
    view_.SetQsoCount(taken);
    if (taken == 0) {
        // Nothing counts (most often the wrong contest year): the documents
        // of the run before stay as they are.
        scored_ = ScoredRun{};
        status_.clear();
        statusBody_.clear();
        view_.SetStatusText("");
        RunResult nothing;
        nothing.outcome = RunResult::Outcome::NothingCounted;
        nothing.contestYear = settings_.Entrant.Year;
        nothing.otherYear = report_.OfOtherMonths(nothing.contestYear) ? report_.OtherContestYear(nothing.contestYear) : 0;
        return nothing;
    }

    char baseName[32];
    CopyN(baseName, HomeCall(settings_.Entrant.Call.c_str()), sizeof baseName - 1);
    return TotalizeWorkLog(baseName);
}

void CTotalizer::TellReading(long taken, long count)
{
    view_.Progress({.phase = LoadProgress::Phase::Reading,
                   .records = report_.records,
                   .taken = taken,
                   .done = report_.records,
                   .total = count});
}

void CTotalizer::TellTotalizing(long done, long total)
{
    view_.Progress({.phase = LoadProgress::Phase::Totalizing,
                   .records = report_.records,
                   .taken = report_.taken,
                   .done = done,
                   .total = total});
}

bool CTotalizer::CheckExchange(char* text)
{
    const size_t length = std::strlen(text);
    if (length <= 3)
        return false;
    if (!IsAllDigits(text))
        return false;
    // The serial number after the report; counting stops at 1000, so a
    // serial of any length compares truthfully.
    unsigned serial = 0;
    for (const char* p = text + 3; *p != '\0' && serial < 1000; ++p)
        serial = serial * 10 + static_cast<unsigned>(*p - '0');
    if (serial < 1000 && length != 6)
        std::snprintf(text + 3, 4, "%03u", serial); // the slot holds 20 characters
    return true;
}

void CTotalizer::ClassifyQSO(QSOREC& record)
{
    SetSlotText(record.qsl, sizeof record.qsl, std::to_string(BandPoints(record.band)).c_str());

    char multi[kMultiFieldSize];
    char cont[kMultiFieldSize];
    const CallClass kind = ClassifyCall(*settings_.Dxcc, record.call, multi, cont);
    if (kind == CallClass::Japanese) {
        // The area of a Japanese call is always recomputed, mark or not.
        SetSlotText(record.opt1, sizeof record.opt1, multi);
        SetSlotText(record.opt2, sizeof record.opt2, cont);
    } else if (kind == CallClass::Foreign) {
        // A hand correction (marked text) wins over the entity list.
        if (multi[0] != '\0' && !HasEditMark(record.opt1))
            SetSlotText(record.opt1, sizeof record.opt1, multi);
        if (cont[0] != '\0' && !HasEditMark(record.opt2))
            SetSlotText(record.opt2, sizeof record.opt2, cont);
    }
    TrimRight(record.opt1);
    TrimRight(record.opt2);

    if (!CheckExchange(record.my)) {
        SetSlotText(record.qsl, sizeof record.qsl, "0");
        SetSlotText(record.opt1, sizeof record.opt1, "*INV*");
        ++totals_.InvalidCount;
    } else if (std::strstr(record.rem, "NOF") != nullptr || std::strstr(record.rem, "nof") != nullptr) {
        SetSlotText(record.qsl, sizeof record.qsl, "0");
        SetSlotText(record.opt1, sizeof record.opt1, "*NOF*");
        ++totals_.NoFaceCount;
    }
}
