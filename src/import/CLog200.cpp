// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/internal/CLog200.h"
#include "util/FileSystem.h"

#include "util/Texts.h"
#include "logstore/BandMode.h"
#include "logstore/CLogFile.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/Message.h"
#include "util/TextUtil.h"

#include <cstring>

namespace {

constexpr char kFieldSeparator = 0x1E;
constexpr int kFieldCount = 17;
constexpr int kKeywordMax = 255;
constexpr int kQslLimit = 54;

// The number of the two characters at pair `i`; a missing character ends it.
int Pair(const char* text, int i)
{
    std::size_t len = std::strlen(text);
    std::size_t at = static_cast<std::size_t>(2 * i);
    return ParseDecimal(text + (at < len ? at : len), 2);
}

// Whether `record` (kRecordSize bytes) reads as a LOG200 record: a text up
// to its first NUL without a control character but the field separator and
// TAB (a record is no line of text), which begins with its date (six
// digits) or holds a separator. A picture, random bytes or a text file
// under a LOG200 name fail at once; an odd record of a real log does not.
bool IsLog200Record(const char* record)
{
    bool separated = false;
    int digits = 0;
    for (int i = 0; i < CLog200::kRecordSize && record[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(record[i]);
        if (c == kFieldSeparator)
            separated = true;
        else if (c < 0x20 && c != '\t')
            return false;
        if (digits == i && IsDigitChar(c))
            ++digits;
    }
    return separated || digits >= 6;
}

// HHMM as one number, in units of 2 seconds; 0 is stored as 1.
uint16_t HhmmTime(const char* text)
{
    const auto v = static_cast<unsigned>(ParseDecimal(text, 4));
    return RecordTime(TimeUnits(v / 100, v % 100));
}

} // namespace

CLog200::CLog200(CLogFile& modeLog)
    : ModeLog(modeLog)
{}

CLog200::~CLog200()
{
    if (File)
        std::fclose(File);
}

bool CLog200::Open(const char* path)
{
    Close();
    File = OpenFile(path, "rb");
    if (!File) {
        Tell(Message::Error(TextId::CannotOpen, path).InJapanese());
        return false;
    }
    CopyN(FileName, path, sizeof FileName - 1);
    // Judged by its first record; a file without a whole one (an empty file
    // among them) is no LOG200 log either. A read error is left to the
    // reading, which says so.
    const std::size_t got = std::fread(Buffer, 1, kRecordSize, File);
    const bool failed = std::ferror(File) != 0;
    std::rewind(File);
    if (!failed && (got != kRecordSize || !IsLog200Record(Buffer))) {
        std::fclose(File);
        File = nullptr;
        Tell(Message::Error(TextId::NotLog200, path));
        return false;
    }
    return true;
}

bool CLog200::Close()
{
    if (!File)
        return true;
    int failed = std::fclose(File);
    File = nullptr;
    if (failed) {
        Tell(Message::Error(TextId::CloseFailed, FileName).InJapanese());
        return false;
    }
    return true;
}

CLogConv::ReadStep CLog200::Read(QSOREC& record)
{
    if (!File)
        return ReadStep::End;
    if (std::fread(Buffer, 1, kRecordSize, File) != kRecordSize)
        return ReadStep::End; // an incomplete last record is ignored
    Convert(record);
    return ReadStep::Record;
}

void CLog200::Convert(QSOREC& record)
{
    std::memset(&record, 0, sizeof record);

    // The record's text ends at its first NUL or after its 200 bytes.
    char text[kRecordSize + 1];
    std::memcpy(text, Buffer, kRecordSize);
    text[kRecordSize] = '\0';
    char* field[kFieldCount];
    char* rest = text;
    for (char*& f : field)
        rest = SplitField(f, rest, kFieldSeparator);

    record.year = static_cast<uint8_t>(Pair(field[0], 0) % 100);
    record.date = static_cast<uint16_t>(Pair(field[0], 1) * 100 + Pair(field[0], 2));
    record.time_on = HhmmTime(field[1]);
    record.time_off = HhmmTime(field[2]);
    CopyN(record.call, TrimRight(field[3]), 16);
    if (LastChar(field[4]) == '.')
        *LastCharPos(field[4]) = '\0';
    ParseFreq(record, field[4]);
    ParseMode(ModeLog.UserModeTable(), record, field[5]);
    CopyN(record.his, TrimRight(field[6]), 20);
    CopyN(record.my, TrimRight(field[7]), 20);
    CopyN(record.qth, TrimRight(field[8]), 28);
    CopyN(record.name, TrimRight(field[9]), 16);
    const char* rig = TrimRight(field[10]);
    const char* contest = TrimRight(field[11]);

    // Remarks: values in keyword form come out first.
    char* remarks = TrimRight(field[12]);
    char value[kKeywordMax + 1];
    if (std::strlen(record.call) == 15 && ExtractKeyword(value, remarks, "CALL", kKeywordMax))
        CopyN(record.call, value, 16);
    if (ExtractKeyword(value, remarks, "POW", kKeywordMax))
        CopyN(record.power, value, 4);
    if (ExtractKeyword(value, remarks, "ENV", kKeywordMax))
        record.env = static_cast<uint16_t>(ParseDecimal(value));
    if (ExtractKeyword(value, remarks, "M", kKeywordMax))
        record.mark = value[0];
    // The option fields are the totaliser's own; their values are dropped.
    ExtractKeyword(value, remarks, "OPT1", kKeywordMax);
    ExtractKeyword(value, remarks, "OPT2", kKeywordMax);
    if (ExtractKeyword(value, remarks, "USR1", kKeywordMax))
        SetOptField(record, kUserField1, value);
    if (ExtractKeyword(value, remarks, "USR2", kKeywordMax))
        SetOptField(record, kUserField2, value);
    if (ExtractKeyword(value, remarks, "MQSL", kKeywordMax))
        CopyN(record.qsl, value, kQslLimit);
    TrimRight(remarks);
    CopyN(record.rem, SkipBlanks(remarks), 56);

    AppendKeyword(record.qsl, "MyQTH", field[13], '[', ']', kQslLimit);
    AppendKeyword(record.qsl, "MyRIG", field[14], '[', ']', kQslLimit);
    record.qsl_sent = field[15][0];
    record.qsl_rcvd = field[16][0];
    AppendKeyword(record.qsl, "RIG", rig, '[', ']', kQslLimit);
    AppendKeyword(record.qsl, "TEST", contest, '[', ']', kQslLimit);
}
