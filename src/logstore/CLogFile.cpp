// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/CLogFile.h"
#include "util/FileSystem.h"

#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "util/CWaitCursor.h"
#include "util/IoFault.h"
#include "util/Message.h"
#include "util/PathUtil.h"
#include "util/Texts.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

const char LogMagic[20] = "TARNO DATA Ver1.00\x1A";

namespace {

long long RecordOffset(long long n)
{
    return kLogRecordStart + n * kLogRecordSize;
}

unsigned GetU16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

void PutU16(unsigned char* p, unsigned v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

} // namespace

CLogFile::CLogFile(MessageList* messages)
    : messages_(messages ? messages : &own_)
{
    std::strcpy(fullPath_, "TEMP.LGD");
}

CLogFile::~CLogFile()
{
    CloseLog();
}

int CLogFile::GetCount() const
{
    const unsigned char* p = header_ + kHeaderCount;
    return static_cast<int>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void CLogFile::SetCount(int count)
{
    auto v = static_cast<std::uint32_t>(count);
    unsigned char* p = header_ + kHeaderCount;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

unsigned CLogFile::TrailingSize() const
{
    return GetU16(header_ + kHeaderTrailingSize);
}

int CLogFile::RecordCount() const
{
    return open_ ? GetCount() : 0;
}

bool CLogFile::ReadAt(long long offset, void* data, std::size_t size)
{
    return file_.Read(offset, data, size);
}

bool CLogFile::WriteAt(long long offset, const void* data, std::size_t size)
{
    return file_.Write(offset, data, size);
}

void CLogFile::SetFileName(const char* path)
{
    std::snprintf(fullPath_, sizeof fullPath_, "%s", path);
}

bool CLogFile::FileHoldsCount(int count) const
{
    return count >= 0 && file_.Size() >= RecordOffset(count);
}

bool CLogFile::IsLogFile(const char* path)
{
    CLogFile probe;
    if (!probe.file_.Open(path, "rb", 1))
        return false;
    const bool whole = probe.file_.ReadSome(0, probe.header_, kLogHeaderSize) == kLogHeaderSize;
    return whole && !std::memcmp(probe.header_ + kHeaderMagic, LogMagic, sizeof LogMagic) &&
           probe.FileHoldsCount(probe.GetCount());
}

bool CLogFile::OpenLog(const char* path, bool writable, const char* shownPath)
{
    CloseLog();
    readOnly_ = !writable;
    // path may be our own fullPath_, which SetFileName overwrites.
    const std::string name = path ? path : fullPath_;
    const char* p = name.c_str();
    shownPath_ = shownPath ? shownPath : "";
    const char* shown = shownPath ? shownPath : p;

    const bool exists = FileExists(p);
    if (!exists)
        WaitForMissingFile();

    if (InfoOf(p).folder || name.size() >= sizeof fullPath_) {
        Tell(Message::Error(TextId::LogCannotOpen, shown));
        return false;
    }
    // Without a write bit the file is read-only for everyone here, root
    // included, although root could open it for writing.
    if (writable && exists && (IsReadOnlyFile(p) || (shownPath && IsReadOnlyFile(shownPath)))) {
        Tell(Message::Error(TextId::LogReadOnly, shown));
        return false;
    }

    bool opened = false;
    bool created = false;
    if (!writable) {
        opened = file_.Open(p, "rb", CLogStream::kReadingBlocks);
    } else {
        opened = file_.Open(p, "r+b");
        if (!opened && !exists) {
            // "x": never truncate a file that appeared meanwhile.
            opened = created = file_.Open(p, "w+bx");
        }
    }
    if (!opened) {
        Tell(Message::Error(exists && IsReadOnlyFile(p) ? TextId::LogReadOnly : TextId::LogCannotOpen, shown));
        return false;
    }

    std::memset(header_, 0, sizeof header_);
    const std::size_t got = file_.ReadSome(0, header_, kLogHeaderSize);
    if (got == kLogHeaderSize) {
        const int announced = GetCount();
        if (std::memcmp(header_ + kHeaderMagic, LogMagic, sizeof LogMagic) || announced < 0) {
            file_.Close();
            std::memset(header_, 0, sizeof header_);
            Tell(Message::Error(TextId::LogBadFormat, shown));
            return false;
        }
        if (!FileHoldsCount(announced)) {
            // Our header over fewer records than it counts: a copy or a
            // download that stopped inside the records. The whole records
            // can be read; nothing is ever written into such a file.
            const int whole = static_cast<int>((file_.Size() - kLogRecordStart) / kLogRecordSize);
            const int held = whole < 0 ? 0 : whole;
            if (!readOnly_) {
                file_.Close();
                std::memset(header_, 0, sizeof header_);
                Tell(Message::Error(TextId::LogCutShortRefused, shown, held, announced));
                return false;
            }
            Tell(Message::Warning(TextId::LogCutShort, shown, held, announced));
            SetCount(held);
            header_[kHeaderIndexState] = 0; // whatever follows is no index
        }
        // A log opened read-only is mostly read through once and never
        // written back: its index waits for the first IndexCall.
        indexPending_ = readOnly_;
        if (!indexPending_ && !LoadIndex())
            RebuildIndex();
        open_ = true;
        SetFileName(p);
        return true;
    }

    if (!created) {
        // An existing file too short for a header; or, read-only, one that
        // vanished after the existence test.
        file_.Close();
        std::memset(header_, 0, sizeof header_);
        Tell(Message::Error(exists ? TextId::LogBadFormat : TextId::LogCannotOpen, shown));
        return false;
    }
    std::memset(header_, 0, sizeof header_);
    std::memcpy(header_ + kHeaderMagic, LogMagic, sizeof LogMagic);
    if (!WriteAt(0, header_, kLogHeaderSize) || !file_.Flush()) {
        file_.Close();
        // Leave no headerless file behind: it would read as a foreign one.
        RemoveFile(p);
        Tell(Message::Error(TextId::LogCannotOpen, shown));
        return false;
    }
    open_ = true;
    SetFileName(p);
    index_.Clear();
    trailingHeld_ = 0;
    return true;
}

bool CLogFile::LoadIndex()
{
    CWaitCursor wait;
    const int count = GetCount();
    const long long indexStart = RecordOffset(count);
    trailingHeld_ = 0;
    index_.Clear();

    bool loaded = false;
    long long trailingStart = indexStart;
    const int state = header_[kHeaderIndexState];
    if (state == kIndexStateCalls) {
        loaded = true;
        const int perPiece = kIndexChunk / kIndexKeySize;
        std::vector<char> piece(kIndexChunk);
        for (int done = 0; done < count;) {
            const int n = count - done < perPiece ? count - done : perPiece;
            const std::size_t bytes = static_cast<std::size_t>(n) * kIndexKeySize;
            if (!ReadAt(indexStart + static_cast<long long>(done) * kIndexKeySize, piece.data(), bytes)) {
                loaded = false;
                break;
            }
            index_.Append(piece.data(), n);
            done += n;
        }
        trailingStart += static_cast<long long>(count) * kIndexKeySize;
    } else if (state != 0) {
        trailingStart += 2LL * count; // an older index of 2 bytes a record
    }

    // The block is taken from where it belongs even when the index read
    // short, and kept whole even when it is longer than the usual buffer.
    // A log opened read-only never writes it back and does without.
    const std::size_t size = TrailingSize();
    if (!readOnly_) {
        index_.AllocTrailing(size);
        trailingHeld_ = file_.ReadSome(trailingStart, index_.Trailing(), size);
    }
    return loaded;
}

void CLogFile::RebuildIndex()
{
    CWaitCursor wait;
    const int count = GetCount();
    index_.Clear();

    // A log opened read-only cannot re-map its records, so its table stays
    // as it is: records read later must still name the right slots.
    const bool compact = !readOnly_;
    char* oldTable = UserModeTable();
    char newTable[kUserModeTableSize] = {};
    bool failed = false;
    std::vector<int> nameless; // records whose user mode slot holds no name

    for (int i = 0; i < count; ++i) {
        QSOREC record;
        if (!ReadAt(RecordOffset(i), &record, sizeof record))
            break;
        index_.Store(i, record.call);
        if (!compact || record.mode < kModeBuiltIn || record.mode >= kModeCount)
            continue;
        const int k = record.mode - kModeBuiltIn;
        const char* name = oldTable + k * kUserModeWidth;
        if (!name[0]) {
            nameless.push_back(i);
            continue;
        }
        int j = 0;
        for (; j < kUserModeSlots && newTable[j * kUserModeWidth]; ++j) {
            if (!std::strncmp(newTable + j * kUserModeWidth, name, kUserModeWidth))
                break;
        }
        if (j == kUserModeSlots)
            continue;
        if (!newTable[j * kUserModeWidth])
            std::strncpy(newTable + j * kUserModeWidth, name, kUserModeWidth);
        if (j == k)
            continue;
        record.mode = static_cast<std::uint8_t>(kModeBuiltIn + j);
        if (!WriteAt(RecordOffset(i), &record, sizeof record))
            failed = true;
        changed_ = true;
    }

    if (compact) {
        int used = 0;
        while (used < kUserModeSlots && newTable[used * kUserModeWidth])
            ++used;
        // A record naming an empty slot must not pick up a name that another
        // record brought into that slot: it moves to the first slot left
        // empty, which names nothing as before.
        for (int i : nameless) {
            QSOREC record;
            if (used == kUserModeSlots || !ReadAt(RecordOffset(i), &record, sizeof record))
                continue;
            if (record.mode == kModeBuiltIn + used)
                continue;
            record.mode = static_cast<std::uint8_t>(kModeBuiltIn + used);
            if (!WriteAt(RecordOffset(i), &record, sizeof record))
                failed = true;
            changed_ = true;
        }
        std::memcpy(oldTable, newTable, kUserModeTableSize);
    }
    if (failed)
        Tell(Message::UpdateFailed(FileError{ShownPath(), file_.Error()}));
    header_[kHeaderIndexState] = kIndexStateCalls;
}

long long CLogFile::SaveIndex()
{
    CWaitCursor wait;
    const int count = GetCount();
    long long at = RecordOffset(count);
    header_[kHeaderIndexState] = kIndexStateCalls;
    const int perPiece = kIndexChunk / kIndexKeySize;
    for (int done = 0; done < count;) {
        const int n = count - done < perPiece ? count - done : perPiece;
        const char* keys = index_.Entry(done);
        assert(keys && index_.Count() >= done + n && "every record has an index entry");
        if (!keys || index_.Count() < done + n)
            return -1;
        const std::size_t bytes = static_cast<std::size_t>(n) * kIndexKeySize;
        if (!WriteAt(at, keys, bytes))
            return -1;
        at += static_cast<long long>(bytes);
        done += n;
    }
    // Only the bytes actually read are written back, and the header says so,
    // so that the next reader finds the block it is promised.
    if (index_.HasTrailing()) {
        PutU16(header_ + kHeaderTrailingSize, static_cast<unsigned>(trailingHeld_));
        if (!WriteAt(at, index_.Trailing(), trailingHeld_))
            return -1;
        at += static_cast<long long>(trailingHeld_);
    }
    return at;
}

bool CLogFile::CloseLog()
{
    bool result = true;
    int error = 0;
    if (open_) {
        int count = GetCount();
        if (changed_ && !readOnly_) {
            // An unfinished last record (no date or no time) is dropped; a
            // record that cannot be read is kept, not taken for an empty one.
            QSOREC last;
            if (count > 0 && ReadRecord(count - 1, last) && IsUnfinished(last))
                SetCount(--count);
            // Index and trailing block go right after the records and reach
            // the disk before the file is cut behind them and before the
            // header that announces them: a process that dies on the way
            // leaves a file that is longer than needed, never one that
            // lacks what its header promises.
            const long long end = SaveIndex();
            const bool saved = end >= 0 && file_.Flush();
            // An index that did not reach the file in full must not be
            // trusted by the next reader: it rebuilds one from the records.
            if (!saved)
                header_[kHeaderIndexState] = 0;
            const long long size = saved ? end : RecordOffset(count);
            bool cut = file_.Flush();
            if (cut) {
                cut = !IoStepFails(IoStep::Resize) && ResizeFile(fullPath_, static_cast<std::uint64_t>(size));
                if (cut)
                    file_.Resized(size);
                else
                    error = errno;
            }
            const bool headerWritten = WriteAt(0, header_, kLogHeaderSize);
            if (!cut || !saved || !headerWritten) {
                Tell(Message::UpdateFailed(FileError{ShownPath(), error ? error : file_.Error()}));
                result = false;
            }
        }
        const bool closed = file_.Close();
        if (!closed && result) {
            Tell(Message::UpdateFailed(FileError{ShownPath(), file_.Error()}));
            result = false;
        }
        if (count == 0 && !readOnly_)
            RemoveFile(fullPath_);
        open_ = false;
    }
    changed_ = false;
    indexPending_ = false;
    index_.Clear();
    return result;
}

bool CLogFile::ReadRecord(int n, QSOREC& record)
{
    if (open_ && n >= 0 && n < GetCount() && ReadAt(RecordOffset(n), &record, sizeof record))
        return true;
    std::memset(&record, 0, sizeof record);
    return false;
}

bool CLogFile::WriteRecord(int n, const QSOREC& record)
{
    if (readOnly_)
        return false;
    if (!open_) {
        if (!fullPath_[0]) {
            Tell(Message::Error(TextId::LogNoName));
            return false;
        }
        if (!OpenLog(fullPath_, true))
            return false;
    }
    // n + 1 becomes the count, which must stay a positive 32-bit number.
    if (n < 0 || n == INT_MAX || !WriteAt(RecordOffset(n), &record, sizeof record)) {
        Tell(Message::UpdateFailed(FileError{ShownPath(), file_.Error()}));
        return false;
    }
    changed_ = true;
    if (n >= GetCount())
        SetCount(n + 1);
    index_.Store(n, record.call);
    return true;
}

void CLogFile::ClearLog()
{
    SetCount(0);
    changed_ = true;
}

bool CLogFile::SortByDateTime(int first, int last)
{
    const int count = RecordCount();
    if (last >= count)
        last = count - 1;
    CWaitCursor wait;
    changed_ = true;
    if (last <= first || first < 0)
        return true;
    // The records are read once, ordered in memory and written back once:
    // swapping them on the file cost a read and a write per step. The
    // Shell sort with halved gaps is kept, step for step, so that QSOs of
    // the same minute end up in the order they always did.
    const int n = last - first + 1;
    std::vector<QSOREC> records(static_cast<size_t>(n));
    std::vector<std::pair<int64_t, int>> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Never write back a record that could not be read: it would come
        // back as zeros.
        if (!ReadRecord(first + i, records[static_cast<size_t>(i)]))
            return false;
        const QSOREC& r = records[static_cast<size_t>(i)];
        keys[static_cast<size_t>(i)] = {(int64_t{FullYear(r.year)} << 32) | (int64_t{r.date} << 16) | r.time_on, i};
    }
    for (int gap = n / 2; gap > 0; gap /= 2) {
        for (int i = gap; i < n; ++i) {
            for (int j = i - gap; j >= 0 && keys[static_cast<size_t>(j)].first > keys[static_cast<size_t>(j + gap)].first;
                 j -= gap)
                std::swap(keys[static_cast<size_t>(j)], keys[static_cast<size_t>(j + gap)]);
        }
    }
    for (int i = 0; i < n; ++i) {
        if (keys[static_cast<size_t>(i)].second != i &&
            !WriteRecord(first + i, records[static_cast<size_t>(keys[static_cast<size_t>(i)].second)]))
            return false;
    }
    return true;
}

void CLogFile::LoadIndexOnce()
{
    if (!indexPending_)
        return;
    indexPending_ = false;
    if (!LoadIndex())
        RebuildIndex();
}

const char* CLogFile::IndexCall(int n)
{
    callBuf_[0] = 0;
    if (n < 0 || n >= RecordCount())
        return callBuf_;
    LoadIndexOnce();
    if (const char* key = index_.Entry(n)) {
        std::memcpy(callBuf_, key, kIndexKeySize);
        callBuf_[kIndexKeySize] = 0;
    }
    return callBuf_;
}
