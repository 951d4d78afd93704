// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportDriver.h"

#include "import/internal/CHamLog.h"
#include "import/internal/CLog200.h"
#include "import/internal/CLogADIF.h"
#ifdef VELKORA_HAVE_EXPAT
#include "import/internal/CLogADX.h"
#endif
#include "util/Texts.h"
#include "logstore/BandMode.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "util/CFileReplace.h"
#include "util/CWaitCursor.h"
#include "util/Message.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

bool SameExtension(const char* ext, const char* name)
{
    for (; *ext && *name; ++ext, ++name) {
        int c = static_cast<unsigned char>(*ext);
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        if (c != *name)
            return false;
    }
    return *ext == *name;
}

std::unique_ptr<CLogConv> MakeReader(ForeignFormat format, CLogFile& modeLog)
{
    switch (format) {
    case ForeignAdif: return std::make_unique<CLogADIF>(modeLog);
#ifdef VELKORA_HAVE_EXPAT
    case ForeignAdx: return std::make_unique<CLogADX>(modeLog);
#else
    case ForeignAdx: break; // a build without the XML parser
#endif
    case ForeignLog200: return std::make_unique<CLog200>(modeLog);
    case ForeignHamlog: return std::make_unique<CHamLog>(modeLog);
    case ForeignNone: break;
    }
    return nullptr;
}

// Turbo HAMLOG keeps the serial numbers, if at all, at the start of its two
// remark texts (rem and qsl): a report of 3 characters or fewer gets the
// number that the text begins with, written with at least three digits.
// The digits are counted in place: a remark may be digits from end to end.
void CompleteExchange(char* report, const char* remark)
{
    std::size_t len = std::strlen(report);
    if (len > 3)
        return;
    const char* digits = SkipBlanks(remark);
    int count = 0;
    while (IsDigitChar(digits[count]))
        ++count;
    if (count == 0)
        return;
    std::snprintf(report + len, sizeof QSOREC::his - len, "%03u", static_cast<unsigned>(ParseDecimal(digits, count)));
}

// Most bands are named here; the rest are only counted.
constexpr int kBandNamesMax = 8;

void NoteBandName(std::string& names, const char* name)
{
    // Whole entries only: "6m" is not "16m".
    if (name[0] == '\0' || (", " + names + ", ").find(", " + std::string(name) + ", ") != std::string::npos)
        return;
    if (!names.empty() && std::count(names.begin(), names.end(), ',') + 1 >= kBandNamesMax)
        return;
    names += (names.empty() ? "" : ", ") + std::string(name);
}

void NoteBandless(ImportStats& counts, const CLogConv& reader)
{
    if (reader.BandUnknown()) {
        ++counts.unknownBand;
        NoteBandName(counts.unknownBandNames, reader.UnplacedBand());
    } else {
        ++counts.unstoredBand;
        NoteBandName(counts.unstoredBandNames, reader.UnplacedBand());
    }
}

const char* Import(ForeignFormat format, const char* path, bool convert, const std::string& converted, char* logPath,
                   std::size_t logPathSize, CLogFile& workLog, MessageList& messages, ImportStats* stats,
                   TextEncoding encoding, const ImportProgress& progress)
{
    // path may be logPath itself, which is about to change.
    std::string source(path);
    if (converted.size() >= logPathSize) {
        // A cut path would name another file; better not to write at all,
        // and LogPath names no log then, so that no later load or
        // correction reaches the file that the cut path names.
        logPath[0] = '\0';
        messages.push_back(Message::Error(TextId::LogCannotOpen, converted));
        return nullptr;
    }
    std::memcpy(logPath, converted.c_str(), converted.size() + 1);
    if (!convert)
        return logPath;
    ImportStats counts;
    const int ok = ConvertForeignFile(format, source.c_str(), logPath, workLog, messages, &counts, encoding, progress);
    if (stats)
        *stats = counts;
    if (!ok)
        return nullptr;
    if (counts.taken == 0) {
        // Loading the converted log would only say that a file the user
        // never named cannot be opened, or load an earlier conversion.
        messages.push_back(NoRecordConverted(source.c_str(), counts));
        return nullptr;
    }
    return logPath;
}

} // namespace

ForeignFormat ForeignFormatOf(const char* path)
{
    const char* ext = ExtensionOf(path);
    if (SameExtension(ext, "ADI") || SameExtension(ext, "ADIF"))
        return ForeignAdif;
    if (SameExtension(ext, "ADX"))
        return ForeignAdx;
    if (SameExtension(ext, "L2"))
        return ForeignLog200;
    if (SameExtension(ext, "DBS"))
        return ForeignHamlog;
    return ForeignNone;
}

Message NoRecordConverted(const char* path, const ImportStats& stats)
{
    return Message::Info(stats.undated + stats.untimed > 0 ? TextId::NoDatedSstv : TextId::NoSstv, path);
}

bool ConvertForeignFile(ForeignFormat format, const char* path, const char* outPath, CLogFile& modeLog,
                        MessageList& messages, ImportStats* stats, TextEncoding encoding,
                        const ImportProgress& progress)
{
    ImportStats counts;
    if (stats)
        *stats = counts;
    assert(format != ForeignNone && "only a foreign format is converted");
    std::unique_ptr<CLogConv> reader = MakeReader(format, modeLog);
    if (!reader) {
        messages.push_back(Message::Error(TextId::NoAdx, path));
        return false;
    }
    reader->ReportTo(messages);
    reader->AskEncoding(format == ForeignAdif ? encoding : TextEncoding::Auto);
    if (!reader->Open(path))
        return false;
    counts.encoding = reader->Encoding();
    counts.encodingAsked = format == ForeignAdif && encoding != TextEncoding::Auto;

    // The conversion goes into a copy beside the log (or a new file), which
    // takes the log's place only when complete: a failed conversion leaves
    // the previous log as it was, never an empty or partial one.
    CFileReplace replace(outPath);
    if (!replace.Begin(FileExists(outPath))) {
        messages.push_back(Message::UpdateFailed(replace.Error()));
        reader->Close();
        return false;
    }
    CLogFile out(&messages);
    if (!out.OpenLog(replace.NewPath(), true, outPath)) {
        reader->Close();
        return false;
    }
    out.ClearLog(); // the records of the previous import go

    bool result = true;
    {
        CWaitCursor wait;
        QSOREC record;
        std::memset(&record, 0, sizeof record);
        QSOREC last{}; // the last record written
        CLogConv::ReadStep got = CLogConv::ReadStep::End;
        while ((got = reader->Read(record)) == CLogConv::ReadStep::Record) {
            ++counts.read;
            const BandModeVerdict verdict = ContestBandModeOf(record);
            if (verdict == NotSstv) {
                ++counts.notSstv;
            } else if (verdict == NoBand) {
                NoteBandless(counts, *reader);
            } else if (verdict == BelowContestBands) {
                ++counts.belowContestBands;
            } else {
                // The totaliser makes its own multiplier and continent texts.
                record.opt1[0] = '\0';
                record.opt2[0] = '\0';
                // Logging programs keep calls as typed ("g5o"); duplicates
                // and the DXCC list go by the upper-case call.
                record.call[sizeof record.call - 1] = '\0';
                UpperCase(record.call);
                if (format == ForeignHamlog) {
                    CompleteExchange(record.his, record.rem);
                    CompleteExchange(record.my, record.qsl);
                }
                if (!out.WriteRecord(out.RecordCount(), record)) {
                    // The log's message says why; a partial log must not
                    // pass for a converted one.
                    result = false;
                    break;
                }
                ++counts.taken;
                last = record;
            }
            // The ADIF reader adds fields to what the record holds.
            if (format == ForeignAdif)
                std::memset(&record, 0, sizeof record);
            if (progress && counts.read % kProgressStep == 0)
                progress(counts);
        }
        if (got == CLogConv::ReadStep::Broken) {
            result = false; // the reader's message says why; the previous log stays
        } else if (result && reader->ReadFailed()) {
            // Part of the file was never seen: a log of the rest would pass
            // for the whole.
            messages.push_back(Message::Error(TextId::CannotRead, path));
            result = false;
        }
        reader->Close();
        // The close drops an unfinished last record; it was never written.
        if (counts.taken > 0 && CLogFile::IsUnfinished(last)) {
            --counts.taken;
            ++(last.date == 0 ? counts.undated : counts.untimed);
        }
        if (!out.CloseLog())
            result = false; // header or index not written: the log is unusable
        if (progress)
            progress(counts);
    }
    // A conversion without a record leaves the log as it was: its old
    // records are not the user's to lose for a file that held nothing.
    if (result && counts.taken > 0 && !replace.Commit()) {
        messages.push_back(Message::UpdateFailed(replace.Error()));
        result = false;
    }
    if (stats)
        *stats = counts;
    return result;
}

const char* ConvertForeignLog(const char* path, bool convert, const std::string& convertedPath, char* logPath,
                              std::size_t logPathSize, CLogFile& workLog, MessageList& messages, ImportStats* stats,
                              TextEncoding encoding, const ImportProgress& progress)
{
    ForeignFormat format = ForeignFormatOf(path);
    if (format == ForeignNone)
        return path;
    return Import(format, path, convert, convertedPath, logPath, logPathSize, workLog, messages, stats, encoding,
                  progress);
}
