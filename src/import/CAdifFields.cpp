// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/internal/CAdifFields.h"

#include "logstore/BandMode.h"
#include "logstore/CLogFile.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"
#include "util/Cp932.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>

namespace {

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
    for (; *text; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    }
    return true;
}

struct FieldEntry {
    const char* name;
    CAdifFields::Field field;
};

const FieldEntry kFields[] = {
    {"CALL", CAdifFields::Call},        {"QSO_DATE", CAdifFields::QsoDate}, {"TIME_ON", CAdifFields::TimeOn},
    {"TIME_OFF", CAdifFields::TimeOff}, {"FREQ", CAdifFields::Freq},        {"BAND", CAdifFields::Band},
    {"MODE", CAdifFields::Mode},        {"TX_PWR", CAdifFields::TxPwr},     {"RST_SENT", CAdifFields::RstSent},
    {"RST_RCVD", CAdifFields::RstRcvd}, {"STX", CAdifFields::Stx},          {"SRX", CAdifFields::Srx},
    {"QSL_SENT", CAdifFields::QslSent}, {"QSL_RCVD", CAdifFields::QslRcvd}, {"NAME", CAdifFields::Name},
    {"QTH", CAdifFields::Qth},          {"COMMENT", CAdifFields::Comment},  {"QSLMSG", CAdifFields::QslMsg},
    {"EOR", CAdifFields::Eor},          {"EOH", CAdifFields::Eoh},
};

} // namespace

CAdifFields::CAdifFields(CLogFile& modeLog)
    : ModeLog(modeLog)
{}

CAdifFields::Field CAdifFields::FieldOf(const char* name)
{
    char key[12];
    std::size_t i = 0;
    for (; name[i]; ++i) {
        if (i + 1 >= sizeof key)
            return Other; // longer than every name of the table
        key[i] = static_cast<char>(AsciiUpper(static_cast<unsigned char>(name[i])));
    }
    key[i] = '\0';
    for (const FieldEntry& f : kFields) {
        if (!std::strcmp(key, f.name))
            return f.field;
    }
    return Other;
}

std::size_t CAdifFields::TakeData(char* out, const char* raw, std::size_t length)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < length && n < kDataMax; ++i) {
        char c = raw[i];
        if (c == '\r' && i + 1 < length && raw[i + 1] == '\n')
            ++i;
        out[n++] = (c == '\r' || c == '\n') ? ' ' : c;
    }
    out[n] = '\0';
    return n;
}

// A text field of at most n bytes. In a UTF-8 file the text becomes CP932
// like every text of a log (a character CP932 lacks turns into "?"), cut
// between characters; in a CP932 file it is taken as the bytes it is.
void CAdifFields::CopyText(char* slot, const char* data, int n) const
{
    if (Encoding == TextEncoding::Utf8 && !IsAscii(data))
        Utf8ToCp932(slot, static_cast<std::size_t>(n) + 1, data);
    else
        CopyN(slot, data, n);
}

void CAdifFields::Apply(QSOREC& record, Field field, const char* data)
{
    switch (field) {
    case Call: CopyText(record.call, data, 16); break;
    case QsoDate: {
        std::size_t len = std::strlen(data);
        record.year = static_cast<uint8_t>(ParseDecimal(data, 4) % 100);
        record.date = static_cast<uint16_t>(ParseDecimal(data + (len < 4 ? len : 4), 4));
        break;
    }
    case TimeOn: record.time_on = AdifTime(data); break;
    case TimeOff: record.time_off = AdifTime(data); break;
    case Freq: {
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
    case Band:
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
    case Mode: ParseMode(ModeLog.UserModeTable(), record, data); break;
    case TxPwr: CopyText(record.power, data, 4); break;
    case RstSent: PrependReport(record.his, data); break;
    case RstRcvd: PrependReport(record.my, data); break;
    case Stx: AppendReport(record.his, data); break;
    case Srx: AppendReport(record.my, data); break;
    case QslSent: record.qsl_sent = QslMark(data); break;
    case QslRcvd: record.qsl_rcvd = QslMark(data); break;
    case Name: CopyText(record.name, data, 16); break;
    case Qth: CopyText(record.qth, data, 28); break;
    case Comment: CopyText(record.rem, data, 56); break;
    case QslMsg: CopyText(record.qsl, data, 54); break;
    case Other:
    case Eor:
    case Eoh: break;
    }
}

void CAdifFields::Complete(QSOREC& record) const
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
