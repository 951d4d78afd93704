// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/internal/CHamLog.h"
#include "util/FileSystem.h"

#include "util/Texts.h"
#include "logstore/BandMode.h"
#include "logstore/CLogFile.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/Message.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cstring>
#include <sys/types.h>

namespace {

// Longest keyword value TakeRemarkKeywords takes from a remark; its buffer holds this many bytes
// plus the terminating NUL.
constexpr int kKeywordMax = 511;

// Offsets within a table record.
constexpr int kCallPart = 1;   // 7 bytes
// The call is split in the table: a part at kCallPart and this designator after it. Convert joins
// them only when the remarks named no call.
constexpr int kDesignator = 8; // 3 bytes
// Decoded by DecodeFrequency: either four characters as they stand or, with bit 7 of the last byte
// set, a packed number.
constexpr int kFrequency = 23; // 4 bytes, packed
constexpr int kMode = 27;      // 3 bytes
constexpr int kName = 30;      // 12 bytes
constexpr int kQslChars = 42;  // route, sent mark, received mark
constexpr int kYear = 45;
constexpr int kMonth = 46;
constexpr int kDay = 47;
constexpr int kHour = 48;
constexpr int kMinute = 49;     // bit 7: date and time are UTC
constexpr int kReportSent = 50; // 2 bytes
constexpr int kReportRcvd = 52; // 2 bytes
constexpr int kTextOffset = 54; // 4 bytes

// Absolute 64-bit seek returning 0 on success; on Windows a long holds only 32 bits, so the
// platform's own 64-bit call is used there.
int Seek(std::FILE* file, int64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, offset, SEEK_SET);
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET);
#endif
}

// A fixed-width field as a text: up to its first NUL, trailing blanks gone.
void FixedText(char* dst, const unsigned char* src, int width)
{
    // dst must hold width + 1 bytes; a NUL inside the field ends the text early, as the terminator
    // written at width does otherwise.
    std::memcpy(dst, src, static_cast<std::size_t>(width));
    dst[width] = '\0';
    TrimRight(dst);
}

int AsciiUpper(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
int AsciiLower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The report: the first two digits as a number, the third character when
// it is not a space.
void Report(char* slot, const unsigned char* bytes)
{
    // The count byte is printed as at least two digits, and the second byte, unless a space,
    // becomes the third character: bytes 59 and '9' give "599", 59 and ' ' give "59".
    std::snprintf(slot, 21, "%02u", static_cast<unsigned>(bytes[0]));
    if (bytes[1] != ' ') {
        slot[2] = static_cast<char>(bytes[1]);
        slot[3] = '\0';
    }
}

void AppendReport(char* slot, const char* text)
{
    // Adds text after the report already in the slot, keeping the whole within 20 characters; a
    // full slot takes nothing more.
    std::size_t len = std::strlen(slot);
    if (len < 20)
        CopyN(slot + len, text, static_cast<int>(20 - len));
}

} // namespace

CHamLog::CHamLog(CLogFile& modeLog)
    : ModeLog(modeLog)
{}

CHamLog::~CHamLog()
{
    // The destructor closes quietly; only Close reports a failed close.
    if (File)
        std::fclose(File);
    if (TextFile)
        std::fclose(TextFile);
}

bool CHamLog::Open(const char* path)
{
    // Closing first lets one reader open several files in turn; TablePos and TextPos at -1 mean
    // the file position is not known.
    Close();
    RecordNo = 0;
    TablePos = TextPos = -1;

    File = OpenFile(path, "rb");
    if (!File) {
        Tell(Message::Error(TextId::CannotOpen, path).InJapanese());
        return false;
    }
    CopyN(FileName, path, sizeof FileName - 1);
    // The header must start with byte 0x1A and give, little-endian at bytes 8-9 and 10-11, the
    // header and record lengths this reader expects; any other file is closed and refused.
    if (std::fread(TableHeader, 1, kTableHeaderSize, File) != kTableHeaderSize || TableHeader[0] != 0x1A ||
        (TableHeader[8] | TableHeader[9] << 8) != kHeaderLength ||
        (TableHeader[10] | TableHeader[11] << 8) != kRecordLength) {
        std::fclose(File);
        File = nullptr;
        Tell(Message::Error(TextId::NotHamlog, path));
        return false;
    }

    // The text file: the same name with the extension .DBR. A file system
    // that tells case apart may hold it as .dbr.
    if (std::strlen(path) + 5 <= sizeof TextFileName) {
        // Only when the path leaves room for a four-character extension and a NUL; otherwise
        // TextFileName holds just the path, for the warning below.
        std::strcpy(TextFileName, path);
        SetExtension(TextFileName, ".DBR");
        TextFile = OpenFile(TextFileName, "rb");
        if (!TextFile) {
            char lower[sizeof TextFileName];
            std::strcpy(lower, path);
            SetExtension(lower, ".dbr");
            TextFile = OpenFile(lower, "rb");
        }
    } else {
        CopyN(TextFileName, path, sizeof TextFileName - 1);
    }
    // A missing text file is only a warning: records are still read, without QTH and remarks,
    // since ReadTexts returns at once without TextFile. A text file with a short header aborts the
    // whole open.
    if (!TextFile) {
        Tell(Message::Warning(TextId::CannotOpen, TextFileName).InJapanese());
    } else if (std::fread(TextHeader, 1, kTextHeaderSize, TextFile) != kTextHeaderSize) {
        std::fclose(TextFile);
        TextFile = nullptr;
        std::fclose(File);
        File = nullptr;
        Tell(Message::Error(TextId::HamlogCannotReadAbort, TextFileName).InJapanese());
        return false;
    } else {
        TextPos = kTextHeaderSize;
    }

    if (Seek(File, kHeaderLength) != 0) {
        Close();
        Tell(Message::Error(TextId::HamlogNoFirstRecord).InJapanese());
        return false;
    }
    TablePos = kHeaderLength;
    return true;
}

// Both files are closed even when the first close fails, and one message covers either failure.
bool CHamLog::Close()
{
    bool failed = false;
    if (File) {
        failed |= std::fclose(File) != 0;
        File = nullptr;
    }
    if (TextFile) {
        failed |= std::fclose(TextFile) != 0;
        TextFile = nullptr;
    }
    TablePos = TextPos = -1;
    if (failed) {
        Tell(Message::Error(TextId::HamlogCloseFailed).InJapanese());
        return false;
    }
    return true;
}

CLogConv::ReadStep CHamLog::Read(QSOREC& record)
{
    // Stopping at INT32_MAX keeps ++RecordNo from overflowing.
    if (!File || RecordNo == INT32_MAX)
        return ReadStep::End;
    // Each record is found by its number; reading in order needs no seek.
    int64_t offset = kHeaderLength + int64_t(kRecordLength) * RecordNo;
    if (TablePos != offset) {
        if (Seek(File, offset) != 0)
            return ReadStep::End;
        TablePos = offset;
    }
    std::size_t got = std::fread(Buffer, 1, kRecordLength, File);
    // TablePos follows the bytes really read, so after a short read it still matches the file; an
    // incomplete last record ends the reading.
    TablePos += static_cast<int64_t>(got);
    if (got != kRecordLength)
        return ReadStep::End;
    Convert(record);
    ++RecordNo;
    return ReadStep::Record;
}

void CHamLog::Convert(QSOREC& record)
{
    // Zeroing first leaves every field the table does not fill empty.
    std::memset(&record, 0, sizeof record);
    DecodeFrequency(record);
    DecodeMode(record);
    char name[13];
    FixedText(name, Buffer + kName, 12);
    CopyN(record.name, name, 16);
    Report(record.his, Buffer + kReportSent);
    Report(record.my, Buffer + kReportRcvd);

    // The year keeps its low seven bits and two digits; the date is month * 100 + day, so 3 and 14
    // give 314.
    int year = (Buffer[kYear] & 0x7F) % 100;
    int month = Buffer[kMonth];
    int day = Buffer[kDay];
    int hour = Buffer[kHour];
    int minute = Buffer[kMinute] & 0x7F;
    if (Buffer[kMinute] & 0x80)
        AddNineHours(year, month, day, hour); // UTC to Japan time
    record.year = static_cast<uint8_t>(year);
    record.date = static_cast<uint16_t>(month * 100 + day);
    record.time_on = RecordTime(TimeUnits(static_cast<unsigned>(hour), static_cast<unsigned>(minute)));

    // ReadTexts must run before the call is built: a CALL or ToRadio remark fills record.call,
    // "$DX" sets prefixFirst, and END sets time_off.
    bool prefixFirst = false;
    ReadTexts(record, prefixFirst);

    char qslChars[4];
    std::memcpy(qslChars, Buffer + kQslChars, 3);
    qslChars[3] = '\0';
    char usr[16];
    // The three raw QSL bytes are kept in user field 1, e.g. 'J', ' ', 'Y' as "QSL[J Y]".
    std::snprintf(usr, sizeof usr, "QSL[%.3s]", qslChars);
    SetOptField(record, kUserField1, usr);

    int route = Buffer[kQslChars];
    int sent = Buffer[kQslChars + 1];
    int rcvd = Buffer[kQslChars + 2];
    // A route of 'N' wins; else a sent mark is used upper-cased; else route 'J' or blank means no
    // mark, and any other route is kept lower-cased, so route 'B' with a blank mark gives 'b'.
    if (route == 'N')
        record.qsl_sent = 'N';
    else if (sent != ' ')
        record.qsl_sent = static_cast<char>(AsciiUpper(sent));
    else if (route == 'J' || route == ' ')
        record.qsl_sent = 0;
    else
        record.qsl_sent = static_cast<char>(AsciiLower(route));
    record.qsl_rcvd = rcvd == ' ' ? 0 : static_cast<char>(rcvd);

    if (record.call[0] == '\0') {
        char part[8];
        char designator[4];
        FixedText(part, Buffer + kCallPart, 7);
        FixedText(designator, Buffer + kDesignator, 3);
        // A blank designator (or one that is no text at all) means none.
        bool hasDesignator = Buffer[kDesignator] != ' ' && designator[0] != '\0';
        // A designator counts only when its first raw byte is not blank. With part P and
        // designator D the call is "P/D", or "D/P" when a remark held "$DX"; either alone is used
        // as it is.
        if (prefixFirst && hasDesignator)
            std::snprintf(record.call, sizeof record.call, "%s/%s", designator, part);
        else if (hasDesignator && part[0])
            std::snprintf(record.call, sizeof record.call, "%s/%s", part, designator);
        else if (hasDesignator)
            CopyN(record.call, designator, 16);
        else
            CopyN(record.call, part, 16);
    }
    // With no END keyword the QSO ends when it starts.
    if (record.time_off == 0)
        record.time_off = record.time_on;
}

// The packed frequency: 4 characters, or with bit 7 of the last byte a
// 24-bit number with the place of the decimal point and a rule for the
// trailing zeros.
void CHamLog::DecodeFrequency(QSOREC& record) const
{
    const unsigned char* b = Buffer + kFrequency;
    char text[12] = {};
    if (!(b[3] & 0x80)) {
        std::memcpy(text, b, 4);
    } else {
        // Packed: a 24-bit little-endian number printed left-justified in seven places; the low
        // three bits of the last byte give the index whose character the decimal point replaces,
        // bits 3-5 the rule for blanking trailing places.
        unsigned long n = b[0] + 256ul * b[1] + 65536ul * b[2];
        int point = b[3] & 7;
        int zeros = (b[3] >> 3) & 7;
        std::snprintf(text, sizeof text, "%-7lu", n);
        // Below 4, trailing zeros in places 4 to 6 turn blank up to the first nonzero digit; 4
        // blanks places 5 and 6, 5 blanks place 6, higher values keep all. E.g. 1400350 with point
        // 2 and rule 0 gives "140035 ", then "14.035 ".
        if (zeros < 4) {
            for (int i = 6; i >= 4; --i) {
                if (text[i] >= '1' && text[i] <= '9')
                    break;
                if (text[i] == '0')
                    text[i] = ' ';
            }
        } else if (zeros == 4) {
            text[5] = text[6] = ' ';
        } else if (zeros == 5) {
            text[6] = ' ';
        }
        text[point] = '.';
        text[8] = '\0';
    }
    TrimRight(text);
    // A point left at the end, as in "14.", is dropped before ParseFreq.
    if (LastChar(text) == '.')
        *LastCharPos(text) = '\0';
    ParseFreq(record, text);
}

void CHamLog::DecodeMode(QSOREC& record)
{
    char mode[4];
    FixedText(mode, Buffer + kMode, 3);
    const LOGSET& settings = ModeLog.LogSettings();
    const char* name = mode;
    // The user's own RTTY and SSTV codes from the log settings, and the fixed three-letter forms,
    // become the full mode names ParseMode is given; any other code goes to it as read.
    if (!std::strcmp(mode, settings.THRTTY) || !std::strcmp(mode, "RTY") || !std::strcmp(mode, "TTY") ||
        !std::strcmp(mode, "RTT"))
        name = "RTTY";
    else if (!std::strcmp(mode, settings.THSSTV) || !std::strcmp(mode, "STV") || !std::strcmp(mode, "SST"))
        name = "SSTV";
    else if (!std::strcmp(mode, "FTV"))
        name = "FSTV";
    ParseMode(ModeLog.UserModeTable(), record, name);
}

bool CHamLog::SeekText(int64_t offset)
{
    // Texts of consecutive records read in file order need no seek; after a failed seek TextPos is
    // -1, so the next call seeks again.
    if (TextPos == offset)
        return true;
    if (Seek(TextFile, offset) != 0) {
        TextPos = -1;
        return false;
    }
    TextPos = offset;
    return true;
}

// QTH and the two remark texts from the text file. A block that cannot be
// read whole leaves the texts not yet read empty.
void CHamLog::ReadTexts(QSOREC& record, bool& prefixFirst)
{
    const unsigned char* o = Buffer + kTextOffset;
    // A 32-bit little-endian offset into the text file; 0 means the record has no texts.
    int64_t offset = o[0] | o[1] << 8 | o[2] << 16 | int64_t(o[3]) << 24;
    if (offset == 0 || !TextFile || !SeekText(offset))
        return;
    // The block starts with three length bytes for QTH, remark and QSL message; a length is at
    // most 255, so text holds it with its NUL.
    unsigned char lengths[3];
    std::size_t got = std::fread(lengths, 1, 3, TextFile);
    TextPos += static_cast<int64_t>(got);
    if (got != 3)
        return;
    for (int i = 0; i < 3; ++i) {
        // An empty text is skipped and stays as the zeroed record left it.
        if (lengths[i] == 0)
            continue;
        char text[256];
        got = std::fread(text, 1, lengths[i], TextFile);
        TextPos += static_cast<int64_t>(got);
        if (got != lengths[i])
            return;
        text[got] = '\0';
        if (i == 0) {
            CopyN(record.qth, TrimRight(text), 28);
            continue;
        }
        // Keywords are taken from both remark texts before trimming, and "$DX" is looked for in
        // what is left; the remark loses its leading blanks, the QSL message keeps them.
        TakeRemarkKeywords(record, text);
        TrimRight(text);
        if (std::strstr(text, "$DX"))
            prefixFirst = true; // the call is written prefix first
        if (i == 1)
            CopyN(record.rem, SkipBlanks(text), 56);
        else
            CopyN(record.qsl, text, 54);
    }
}

void CHamLog::TakeRemarkKeywords(QSOREC& record, char* text)
{
    char value[kKeywordMax + 1];
    // ToRadio is preferred over CALL; either one keeps Convert from building the call from the
    // table.
    if (ExtractKeyword(value, text, "ToRadio", kKeywordMax))
        CopyN(record.call, value, 16);
    else if (ExtractKeyword(value, text, "CALL", kKeywordMax))
        CopyN(record.call, value, 16);
    if (ExtractKeyword(value, text, "ENV", kKeywordMax))
        record.env = static_cast<uint16_t>(ParseDecimal(value));
    if (ExtractKeyword(value, text, "END", kKeywordMax)) {
        // Unsigned: a long value wraps instead of overflowing.
        auto v = static_cast<unsigned>(ParseDecimal(value));
        // Read as HHMM: "1234" gives 12 hours and 34 minutes.
        record.time_off = RecordTime(TimeUnits(v / 100, v % 100));
    }
    if (ExtractKeyword(value, text, "POW", kKeywordMax))
        CopyN(record.power, value, 4);
    // Only the first character of the value is kept as the mark.
    if (ExtractKeyword(value, text, "M", kKeywordMax))
        record.mark = value[0];
    // Sent and received numbers follow the report taken from the table, within its 20 characters.
    if (ExtractKeyword(value, text, "SN", kKeywordMax))
        AppendReport(record.his, value);
    if (ExtractKeyword(value, text, "RN", kKeywordMax))
        AppendReport(record.my, value);
}
