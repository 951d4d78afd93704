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
#include <string_view>
#include <vector>

namespace {

// How far into a file its first field tag is looked for: a header
// text runs to a few lines, this is far beyond any.
constexpr std::size_t kHeadMax = std::size_t(1) << 20;
// The longest field tag looked at, application fields' names included.
constexpr std::size_t kTagMax = 256;

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlankChar(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlankChar(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((text[i] | 0x20) != (word[i] | 0x20))
            return false;
    }
    return true;
}

// Whether `text` (`size` bytes from a "<") begins with a field tag as
// a writer of ADIF makes it: "<" name ":" length [":" type] ">" on one line,
// or "<EOH>" or "<EOR>", in any case, blanks allowed around the parts.
bool TagAt(const unsigned char* text, std::size_t size)
{
    std::size_t end = 1;
    for (; end < size && end < kTagMax && text[end] != '>'; ++end) {
        const unsigned char c = text[end];
        if (c == '<' || c == '\n' || c == '\r' || IsBinaryByte(c))
            return false;
    }
    if (end >= size || text[end] != '>')
        return false;
    const std::string_view inside = TrimBlanks({reinterpret_cast<const char*>(text) + 1, end - 1});
    if (SameLetters(inside, "EOH") || SameLetters(inside, "EOR"))
        return true;
    const std::size_t colon = inside.find(':');
    if (colon == std::string_view::npos || TrimBlanks(inside.substr(0, colon)).empty())
        return false;
    const std::string_view length = TrimBlanks(inside.substr(colon + 1, inside.find(':', colon + 1) - colon - 1));
    if (length.empty())
        return false;
    for (char c : length) {
        if (!IsDigitChar(c))
            return false;
    }
    return true;
}

// False when the start of `file` shows that it is no ADIF file: a
// field tag comes neither before the first binary byte nor within
// kHeadMax bytes (an empty file holds none). A header text and a missing
// <EOH> are fine, as ADIF allows. A file that cannot be read is not judged
// here: its reading says so. The file is left at its start.
bool StartsAsAdif(std::FILE* file)
{
    std::vector<unsigned char> head(kHeadMax);
    std::rewind(file);
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::rewind(file);
    if (failed)
        return true;
    for (std::size_t i = 0; i < got; ++i) {
        if (IsBinaryByte(head[i]))
            return false;
        if (head[i] == '<' && TagAt(&head[i], got - i))
            return true;
    }
    return false;
}

// The length of a field tag, read like ParseDecimal (each character
// counts with its low four bits) but saturating, so that a huge length can
// never wrap round to a small one. (A 32-bit build saturates lower.)
std::size_t TagLength(const char* text)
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
    // A file of another kind under an ADIF name (a picture, a log of
    // another format) would only hold "no SSTV QSO".
    if (!StartsAsAdif(File)) {
        std::fclose(File);
        File = nullptr;
        Tell(Message::Error(TextId::NotAdif, path));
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
        // into the field tag only, never into its data.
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
            dataLength = TagLength(lengthText);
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
// that is simply wrong then never swallows the field tags that follow it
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
