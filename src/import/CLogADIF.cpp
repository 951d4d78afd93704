// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/CLogADIF.h"
#include "util/FileSystem.h"

#include "import/ImportMessages.h"
#include "logstore/BandMode.h"
#include "logstore/CLogFile.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/CEncodingScan.h"
#include "util/Cp932.h"
#include "util/Globals.h"
#include "util/MessageBox.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>

namespace {

enum AdifField {
    FieldOther,
    FieldCall,
    FieldQsoDate,
    FieldTimeOn,
    FieldTimeOff,
    FieldFreq,
    FieldBand,
    FieldMode,
    FieldTxPwr,
    FieldRstSent,
    FieldRstRcvd,
    FieldStx,
    FieldSrx,
    FieldQslSent,
    FieldQslRcvd,
    FieldName,
    FieldQth,
    FieldComment,
    FieldQslMsg,
    FieldEor,
    FieldEoh,
};

// ADIF band names by band code; the first match wins ("80m" gives 2).
// Code 26 (SAT) has no ADIF name.
const char* const kAdifBands[] = {
    nullptr, "160m", "80m",  "80m", "40m", "30m", "20m",    "17m", "15m", "12m", "10m", "6m",  "2m",
    "70cm",  "23cm", "13cm", "6cm", "3cm", "3cm", "1.25cm", "6mm", "4mm", "2mm", "1mm", "65m", "1.25m",
};

int AsciiUpper(int c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
int AsciiLower(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

bool SameText(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (AsciiUpper(static_cast<unsigned char>(*a)) != AsciiUpper(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

int AdifBand(const char* name)
{
    for (int code = 1; code < static_cast<int>(sizeof kAdifBands / sizeof *kAdifBands); ++code) {
        if (SameText(name, kAdifBands[code]))
            return code;
    }
    return 0;
}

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

// HHMM or HHMMSS in units of 2 seconds; the seconds count only beyond four
// characters; 0 is stored as 1.
uint16_t AdifTime(const char* data)
{
    std::size_t len = std::strlen(data);
    int hours = ParseDecimal(data, 2);
    int minutes = ParseDecimal(data + (len < 2 ? len : 2), 2);
    int seconds = len > 4 ? ParseDecimal(data + 4, 2) : 0;
    return RecordTime(
        TimeUnits(static_cast<unsigned>(hours), static_cast<unsigned>(minutes), static_cast<unsigned>(seconds)));
}

// Puts data (at most 20 characters) in front of a report slot's text.
void PrependReport(char* slot, const char* data)
{
    char former[21];
    CopyN(former, slot, 20);
    CopyN(slot, data, 20);
    std::size_t len = std::strlen(slot);
    CopyN(slot + len, former, static_cast<int>(20 - len));
}

void AppendReport(char* slot, const char* data)
{
    std::size_t len = std::strlen(slot);
    if (len < 20)
        CopyN(slot + len, data, static_cast<int>(20 - len));
}

char QslMark(const char* data)
{
    return data[0] == ' ' ? 0 : data[0];
}

// ADIF band names that no band code stands for: bands the log cannot
// store, as opposed to texts that name no band at all.
const char* const kOtherAdifBands[] = {"2190m", "630m", "560m", "60m",   "8m",   "5m",
                                       "4m",    "33cm", "9cm",  "2.5mm", "submm"};

bool IsOtherAdifBand(const char* name)
{
    for (const char* band : kOtherAdifBands)
        if (SameText(name, band))
            return true;
    return false;
}

bool IsAscii(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

// A text field of at most n bytes. In a UTF-8 file the text becomes CP932
// like every text of a log (a character CP932 lacks turns into "?"), cut
// between characters; in a CP932 file it is taken as the bytes it is.
void CopyText(char* slot, const char* data, int n, bool utf8)
{
    if (utf8 && !IsAscii(data))
        Utf8ToCp932(slot, static_cast<std::size_t>(n) + 1, data);
    else
        CopyN(slot, data, n);
}

struct FieldEntry {
    const char* name;
    AdifField field;
};

const FieldEntry kFields[] = {
    {"CALL", FieldCall},        {"QSO_DATE", FieldQsoDate}, {"TIME_ON", FieldTimeOn}, {"TIME_OFF", FieldTimeOff},
    {"FREQ", FieldFreq},        {"BAND", FieldBand},        {"MODE", FieldMode},      {"TX_PWR", FieldTxPwr},
    {"RST_SENT", FieldRstSent}, {"RST_RCVD", FieldRstRcvd}, {"STX", FieldStx},        {"SRX", FieldSrx},
    {"QSL_SENT", FieldQslSent}, {"QSL_RCVD", FieldQslRcvd}, {"NAME", FieldName},      {"QTH", FieldQth},
    {"COMMENT", FieldComment},  {"QSLMSG", FieldQslMsg},    {"EOR", FieldEor},        {"EOH", FieldEoh},
};

// The field a specifier's name stands for, compared without regard to case.
AdifField FieldOf(const char* name)
{
    char key[12];
    std::size_t i = 0;
    for (; name[i]; ++i) {
        if (i + 1 >= sizeof key)
            return FieldOther; // longer than every name of the table
        key[i] = static_cast<char>(AsciiUpper(static_cast<unsigned char>(name[i])));
    }
    key[i] = '\0';
    for (const FieldEntry& f : kFields) {
        if (!std::strcmp(key, f.name))
            return f.field;
    }
    return FieldOther;
}

} // namespace

CLogADIF::CLogADIF(CLogFile& modeLog)
    : ModeLog(modeLog)
{}

CLogADIF::~CLogADIF()
{
    if (File)
        std::fclose(File);
}

int CLogADIF::Open(const char* path)
{
    Close();
    HaveLine = false;
    Ended = false;
    File = OpenFile(path, "rb");
    if (!File) {
        ErrorBox(MessageText(kMsgCannotOpenE, kMsgCannotOpenJ), path);
        return 0;
    }
    // One encoding for the whole file, decided before any field is read.
    ScanFailed = false;
    Used = Asked != TextEncoding::Auto ? Asked : CEncodingScan::OfFile(File, &ScanFailed);
    Lines.Attach(File);
    CopyN(FileName, path, sizeof FileName - 1);
    return 1;
}

int CLogADIF::Close()
{
    if (!File)
        return 1;
    int failed = std::fclose(File);
    File = nullptr;
    Lines.Reset();
    HaveLine = false;
    if (failed) {
        ErrorBox(MessageText(kMsgCloseFailedE, kMsgCloseFailedJ), FileName);
        return 0;
    }
    return 1;
}

int CLogADIF::Read(QSOREC& record)
{
    if (!File || Ended)
        return 0;
    Unplaced[0] = '\0'; // each Read starts a record
    UnknownBand = false;
    for (;;) {
        if (!HaveLine || Pos >= Lines.Length()) {
            if (!Lines.NextLine()) {
                // A last record without EOR still counts when it has a call
                // and a time.
                Ended = true;
                HaveLine = false;
                if (record.time_on == 0 || record.call[0] == 0)
                    return 0;
                CompleteRecord(record);
                return 1;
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

        AdifField field = FieldOf(tag);
        if (field == FieldEor) {
            Pos = dataAt;
            CompleteRecord(record);
            return 1;
        }
        if (field == FieldEoh) {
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
        ApplyField(record, field, Data);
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
    std::size_t n = 0;
    for (std::size_t i = 0; i < length && n < kDataMax; ++i) {
        char c = raw[i];
        if (c == '\r' && i + 1 < length && raw[i + 1] == '\n')
            ++i;
        Data[n++] = (c == '\r' || c == '\n') ? ' ' : c;
    }
    Data[n] = '\0';
    Lines.ResumeAt(at + length);
    return true;
}

void CLogADIF::ApplyField(QSOREC& record, int field, const char* data)
{
    const bool utf8 = Used == TextEncoding::Utf8;
    switch (static_cast<AdifField>(field)) {
    case FieldCall: CopyText(record.call, data, 16, utf8); break;
    case FieldQsoDate: {
        std::size_t len = std::strlen(data);
        record.year = static_cast<uint8_t>(ParseDecimal(data, 4) % 100);
        record.date = static_cast<uint16_t>(ParseDecimal(data + (len < 4 ? len : 4), 4));
        break;
    }
    case FieldTimeOn: record.time_on = AdifTime(data); break;
    case FieldTimeOff: record.time_off = AdifTime(data); break;
    case FieldFreq: {
        // The order of an ADIF record's fields means nothing: a frequency
        // that names no band must not undo the band that BAND named.
        const uint8_t band = record.band;
        ParseFreq(record, data);
        if (record.band == 0 && band != 0)
            record.band = band;
        if (record.band == 0 && Unplaced[0] == '\0') {
            // A text that is no number names no frequency at all.
            UnknownBand = !IsDigitChar(static_cast<unsigned char>(data[0]));
            std::snprintf(Unplaced, sizeof Unplaced, UnknownBand ? "%.20s" : "%.20s MHz", data);
        }
        break;
    }
    case FieldBand:
        if (record.band == 0) {
            record.band = static_cast<uint8_t>(AdifBand(data));
            if (record.band == 0) {
                // The band's own name tells the user more than a frequency.
                CopyN(Unplaced, data, static_cast<int>(sizeof Unplaced) - 1);
                for (char* p = Unplaced; *p; ++p)
                    *p = static_cast<char>(AsciiLower(static_cast<unsigned char>(*p)));
                UnknownBand = !IsOtherAdifBand(data);
            }
        }
        break;
    case FieldMode: ParseMode(ModeLog.UserModeTable(), record, data); break;
    case FieldTxPwr: CopyText(record.power, data, 4, utf8); break;
    case FieldRstSent: PrependReport(record.his, data); break;
    case FieldRstRcvd: PrependReport(record.my, data); break;
    case FieldStx: AppendReport(record.his, data); break;
    case FieldSrx: AppendReport(record.my, data); break;
    case FieldQslSent: record.qsl_sent = QslMark(data); break;
    case FieldQslRcvd: record.qsl_rcvd = QslMark(data); break;
    case FieldName: CopyText(record.name, data, 16, utf8); break;
    case FieldQth: CopyText(record.qth, data, 28, utf8); break;
    case FieldComment: CopyText(record.rem, data, 56, utf8); break;
    case FieldQslMsg: CopyText(record.qsl, data, 54, utf8); break;
    case FieldOther:
    case FieldEor:
    case FieldEoh: break;
    }
}

void CLogADIF::CompleteRecord(QSOREC& record)
{
    if (record.time_off == 0)
        record.time_off = record.time_on;
    ToJst(record);
    int digits = ReportDigits(record.mode);
    if (record.his[0] == '\0')
        CopyN(record.his, "599", digits);
    if (record.my[0] == '\0')
        CopyN(record.my, "599", digits);
}
