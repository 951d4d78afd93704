// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared pieces of the importer tests: files written byte by byte in a
// scratch folder, the foreign formats laid out by the tests themselves, the
// records a reader gives, and CP932 messages turned into UTF-8 so that the
// tests state the texts independently of the code's byte strings.

#include "import/internal/CLogConv.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "support/TempDir.h"
#include "support/Files.h"
#include "support/WrongContent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

// From one code page to another through UTF-16; "<not CP932>" when the
// bytes are not text of `from`.
inline std::string Recode(const std::string& text, UINT from, UINT to)
{
    if (text.empty())
        return text;
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units <= 0)
        return "<not CP932>";
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), units);
    const int bytes = WideCharToMultiByte(to, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(to, 0, wide.data(), units, out.data(), bytes, nullptr, nullptr);
    return out;
}

inline std::string Utf8(const std::string& cp932)
{
    return Recode(cp932, 932, CP_UTF8);
}

inline std::string Cp932(const std::string& utf8)
{
    return Recode(utf8, CP_UTF8, 932);
}
#else
#include <iconv.h>

// CP932 to UTF-8; "<not CP932>" when the bytes are no valid CP932.
inline std::string Utf8(const std::string& cp932)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "<no iconv>";
    std::string in = cp932;
    std::string out(in.size() * 3 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t srcLeft = in.size();
    size_t dstLeft = out.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1))
        return "<not CP932>";
    out.resize(out.size() - dstLeft);
    return out;
}

// UTF-8 to CP932 (test data in Japanese).
inline std::string Cp932(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string in = utf8;
    std::string out(in.size() + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t srcLeft = in.size();
    size_t dstLeft = out.size();
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}
#endif

inline QSOREC ZeroRecord()
{
    QSOREC r;
    std::memset(&r, 0, sizeof r);
    return r;
}

// Every record a reader gives, read as the import driver reads them.
// clearEach: clear the buffer before each Read (what the driver does for
// ADIF, whose reader adds to the buffer).
inline std::vector<QSOREC> ReadAll(CLogConv& reader, bool clearEach = true, int limit = 1000000)
{
    std::vector<QSOREC> records;
    QSOREC r = ZeroRecord();
    while (static_cast<int>(records.size()) < limit) {
        if (clearEach)
            r = ZeroRecord();
        if (reader.Read(r) != CLogConv::ReadStep::Record)
            break;
        records.push_back(r);
    }
    return records;
}

// The records of a TARNO log, through CLogFile.
inline std::vector<QSOREC> LogRecords(const std::string& path)
{
    std::vector<QSOREC> records;
    CLogFile log;
    if (!log.OpenLog(path.c_str(), false))
        return records;
    for (int i = 0; i < log.RecordCount(); ++i) {
        QSOREC r = ZeroRecord();
        log.ReadRecord(i, r);
        records.push_back(r);
    }
    log.CloseLog();
    return records;
}

// One LOG200 record: the fields joined by 0x1E, padded with NULs to 200
// bytes (or cut to 200).
inline std::string Log200Record(const std::vector<std::string>& fields)
{
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            text += '\x1E';
        text += fields[i];
    }
    text.resize(200, '\0');
    return text;
}

// One Turbo HAMLOG table record (58 bytes) from its parts.
struct HamRecord {
    std::string call = "JA1ABC";                // 7 bytes, space padded
    std::string designator;                     // 3 bytes
    uint8_t freq[4] = {0xC1, 0x23, 0x02, 0x82}; // 140225, point 2: 14.225
    std::string mode = "SST";                   // 3 bytes
    std::string name;                           // 12 bytes
    std::string qsl = "J  ";                    // route, sent, received
    int year = 25, month = 8, day = 15, hour = 21, minute = 30;
    bool utc = false;
    std::string sent = "595"; // report: two digits and a third character
    std::string rcvd = "595";
    uint32_t textOffset = 0;

    std::string Bytes() const
    {
        std::string r(58, ' ');
        r[0] = 0;
        auto put = [&r](int at, const std::string& text, int width) {
            for (int i = 0; i < width; ++i)
                r[static_cast<size_t>(at + i)] = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : ' ';
        };
        put(1, call, 7);
        put(8, designator, 3);
        for (int i = 0; i < 4; ++i)
            r[static_cast<size_t>(23 + i)] = static_cast<char>(freq[i]);
        put(27, mode, 3);
        put(30, name, 12);
        put(42, qsl, 3);
        r[45] = static_cast<char>(year);
        r[46] = static_cast<char>(month);
        r[47] = static_cast<char>(day);
        r[48] = static_cast<char>(hour);
        r[49] = static_cast<char>(minute | (utc ? 0x80 : 0));
        r[50] = static_cast<char>((sent[0] - '0') * 10 + (sent[1] - '0'));
        r[51] = sent.size() > 2 ? sent[2] : ' ';
        r[52] = static_cast<char>((rcvd[0] - '0') * 10 + (rcvd[1] - '0'));
        r[53] = rcvd.size() > 2 ? rcvd[2] : ' ';
        for (int i = 0; i < 4; ++i)
            r[static_cast<size_t>(54 + i)] = static_cast<char>(textOffset >> (8 * i));
        return r;
    }
};

// The .dbs table file: a 449-byte header (0x1A, header length 449, record
// length 58) and the records.
inline std::string HamTable(const std::vector<HamRecord>& records, int headerLength = 449, int recordLength = 58)
{
    std::string file(449, '\0');
    file[0] = 0x1A;
    file[8] = static_cast<char>(headerLength & 0xFF);
    file[9] = static_cast<char>(headerLength >> 8);
    file[10] = static_cast<char>(recordLength & 0xFF);
    file[11] = static_cast<char>(recordLength >> 8);
    for (const HamRecord& r : records)
        file += r.Bytes();
    return file;
}

// The .DBR text file: a 256-byte header, then text blocks added with Add,
// which gives the block's offset.
struct HamTexts {
    std::string file = std::string(256, '\0');
    uint32_t Add(const std::string& qth, const std::string& remark1, const std::string& remark2)
    {
        auto offset = static_cast<uint32_t>(file.size());
        file += static_cast<char>(qth.size());
        file += static_cast<char>(remark1.size());
        file += static_cast<char>(remark2.size());
        file += qth + remark1 + remark2;
        return offset;
    }
};
