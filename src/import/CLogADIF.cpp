// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/internal/CLogADIF.h"
#include "util/FileSystem.h"

#include "util/Texts.h"
#include "logstore/QSOREC.h"
#include "util/CEncodingScan.h"
#include "util/Globals.h"
#include "util/Message.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>

namespace {

// The length of a data-specifier, read like ParseDecimal (each character
// counts with its low four bits) but saturating, so that a huge length can
// never wrap round to a small one. (A 32-bit build saturates lower.)
std::size_t SpecifierLength(const char* text)
{
    constexpr std::size_t kHuge = std::size_t(1) << (sizeof(std::size_t) > 4 ? 40 : 30);
    std::size_t value = 0;
    for (; *text; ++text) {
        value = value * 10 + (static_cast<unsigned char>(*text) & 0x0F);
        if (value >= kHuge)
            return kHuge;
    }
    return value;
}

} // namespace

CLogADIF::CLogADIF(CLogFile& modeLog)
    : Fields(modeLog)
{}

CLogADIF::~CLogADIF()
{
    if (File)
        std::fclose(File);
}

bool CLogADIF::Open(const char* path)
{
    Close();
    HaveLine = false;
    Ended = false;
    File = OpenFile(path, "rb");
    if (!File) {
        Tell(Message::Error(TextId::CannotOpen, path));
        return false;
    }
    // One encoding for the whole file, decided before any field is read.
    ScanFailed = false;
    Used = Asked != TextEncoding::Auto ? Asked : CEncodingScan::OfFile(File, &ScanFailed);
    Fields.SetEncoding(Used);
    Lines.Attach(File);
    CopyN(FileName, path, sizeof FileName - 1);
    return true;
}

bool CLogADIF::Close()
{
    if (!File)
        return true;
    int failed = std::fclose(File);
    File = nullptr;
    Lines.Reset();
    HaveLine = false;
    if (failed) {
        Tell(Message::Error(TextId::CloseFailed, FileName));
        return false;
    }
    return true;
}

CLogConv::ReadStep CLogADIF::Read(QSOREC& record)
{
    if (!File || Ended)
        return ReadStep::End;
    Fields.StartRecord(); // each Read starts a record
    for (;;) {
        if (!HaveLine || Pos >= Lines.Length()) {
            if (!Lines.NextLine()) {
                // A last record without EOR still counts when it has a call
                // and a time.
                Ended = true;
                HaveLine = false;
                if (record.time_on == 0 || record.call[0] == 0)
                    return ReadStep::End;
                Fields.Complete(record);
                return ReadStep::Record;
            }
            HaveLine = true;
            Pos = 0;
        }
        char* line = Lines.Text();
        std::size_t length = Lines.Length();
        while (Pos < length && IsBlankChar(line[Pos]))
            ++Pos;
        if (Pos >= length)
            continue;
        if (line[Pos] != '<') {
            ++Pos;
            continue;
        }

        // "<" name [":" length [":" type]] ">": up to the next ">" outside
        // double quotes, or to the end of the line. The split writes NULs
        // into the specifier only, never into its data.
        char last = line[length - 1];
        char* tag = nullptr;
        char* after = SplitField(tag, line + Pos + 1, '>');
        std::size_t dataAt = static_cast<std::size_t>(after - line);
        bool closed = dataAt < length || (last == '>' && line[length - 1] == '\0');
        std::size_t rest = length - dataAt;

        std::size_t dataLength = 0;
        if (char* colon = std::strchr(tag, ':')) {
            *colon = '\0';
            char* lengthText = colon + 1;
            if (char* type = std::strchr(lengthText, ':'))
                *type = '\0';
            dataLength = SpecifierLength(lengthText);
        }

        const CAdifFields::Field field = CAdifFields::FieldOf(tag);
        if (field == CAdifFields::Eor) {
            Pos = dataAt;
            Fields.Complete(record);
            return ReadStep::Record;
        }
        if (field == CAdifFields::Eoh) {
            Pos = dataAt;
            continue;
        }

        if (dataLength <= rest) {
            std::size_t n = dataLength < kDataMax ? dataLength : kDataMax;
            std::memcpy(Data, line + dataAt, n);
            Data[n] = '\0';
            Pos = dataAt + dataLength;
        } else if (closed && Lines.EndsAtBreak() && TakeSpanningData(dataAt, dataLength)) {
            HaveLine = false; // the scan goes on where the data end
        } else {
            // Data that cannot be had are empty; the rest of the line goes.
            Data[0] = '\0';
            Pos = length;
        }
        Fields.Apply(record, field, Data);
    }
}

// Data that run across line ends, as ADIF allows. They are taken only when
// the file holds them whole and they contain no "<" and no NUL: a length
// that is simply wrong then never swallows the specifiers that follow it
// (nor the record's EOR), and such data stay empty as within one line.
// Each line break in the data becomes one space.
bool CLogADIF::TakeSpanningData(std::size_t at, std::size_t length)
{
    if (length > kSpanMax)
        return false;
    const char* raw = Lines.Span(at, length);
    if (!raw)
        return false;
    if (std::memchr(raw, '<', length) || std::memchr(raw, '\0', length))
        return false;
    CAdifFields::TakeData(Data, raw, length);
    Lines.ResumeAt(at + length);
    return true;
}
