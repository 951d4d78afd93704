// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the bundled sample log (data/SAMPLE.LGD) with the program's own
// log store, so the sample is a TARNO log exactly as the program writes one.
// Usage: make_sample_log OUT.LGD
//
// Each row of kQsos is one QSO in Japan time, as a logging program keeps it;
// add rows to grow the sample. Texts are CP932 (write non-ASCII as escapes).

#include "logstore/BandMode.h"
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"
#include "util/Globals.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

struct SampleQso {
    int month, day, hour, minute, second; // Japan time, year 2026
    const char* call;
    const char* freq; // MHz or band text, as ParseFreq takes it
    const char* mode;
    const char* his; // report and serial sent
    const char* my;  // report and serial received
    const char* name;
    const char* qth;
    const char* rem;
};

constexpr int kYear = 26; // 2026

const SampleQso kQsos[] = {
    {8, 1, 10, 5, 0, "JA1ABC", "14.230", "SSTV", "595001", "595012", "Taro", "\x93\x8c\x8b\x9e\x93\x73", ""},
    {8, 1, 10, 20, 30, "JR3XYZ", "14.233", "SSTV", "595002", "595007", "Hanako", "\x91\xe5\x8d\xe3\x8e\x73", ""},
    {8, 1, 21, 40, 0, "VK3DEF", "21.340", "SSTV", "595003", "595021", "Bruce", "Melbourne", ""},
    {8, 2, 7, 15, 0, "JA1ABC", "7.171", "SSTV", "595004", "595030", "Taro", "\x93\x8c\x8b\x9e\x93\x73", ""},
    {8, 2, 19, 2, 10, "W6GHI", "14.230", "SSTV", "595005", "595101", "Mike", "San Jose", ""},
    {8, 3, 12, 45, 0, "JH2KLM", "145.500", "SSTV", "595006", "595003", "Ken", "Nagoya", ""},
    {8, 3, 22, 10, 0, "DL1NOP", "14.227", "SSTV", "595007", "595044", "Klaus", "Berlin", ""},
    {8, 4, 9, 30, 0, "7K4QRS", "433.500", "SSTV", "595008", "595015", "Jiro", "Chiba", ""},

    // The night of 31 July / 1 August: before 09:00 Japan time on 1 August
    // it is still July in UTC, so the first two do not count.
    {7, 31, 23, 10, 0, "JA1AAA", "14.230", "SSTV", "595001", "595010", "Ichiro", "Yokohama", ""},
    {8, 1, 8, 30, 0, "JA2BBB", "14.232", "SSTV", "595002", "595004", "Saburo", "Shizuoka", ""},
    {8, 1, 9, 5, 0, "JA3CCC", "7.172", "SSTV", "595009", "595020", "Shiro", "Kobe", ""},
    // Worked again on 144 MHz the same UTC day: a duplicate.
    {8, 1, 11, 0, 0, "JA1ABC", "145.000", "SSTV", "595010", "595013", "Taro", "\x93\x8c\x8b\x9e\x93\x73", ""},
    // A foreign station on 144 MHz.
    {8, 2, 20, 15, 0, "HL2XYZ", "144.500", "SSTV", "595011", "595008", "Kim", "Busan", "Es"},
    {8, 3, 21, 0, 0, "BV2ABC", "14.230", "SSTV", "595012", "595017", "Chen", "Taipei", ""},
    {8, 5, 19, 30, 0, "UA9ABC", "14.230", "SSTV", "595013", "595066", "Ivan", "Omsk", ""},
    {8, 6, 18, 0, 0, "YB0ABC", "21.340", "SSTV", "595014", "595009", "Budi", "Jakarta", "pic ok but NOF"},
    {8, 7, 12, 0, 0, "JA6DEF", "50.300", "SSTV", "595015", "595011", "Goro", "Fukuoka", ""},
    {8, 8, 13, 0, 0, "JA8GHI", "1294.500", "SSTV", "595016", "595002", "Rokuro", "Sapporo", ""},
    // Received exchange without a serial number: invalid.
    {8, 9, 14, 0, 0, "JE7JKL", "14.230", "SSTV", "595017", "59", "Shichi", "Sendai", ""},
    {8, 10, 20, 0, 0, "ZL1ABC", "14.230", "SSTV", "595018", "595031", "Kiri", "Auckland", ""},
    {8, 11, 10, 0, 0, "JA9MNO", "433.500", "SSTV", "595019", "595005", "Kuro", "Kanazawa", ""},
    {8, 12, 10, 0, 0, "JA0PQR", "7.171", "SSTV", "595020", "595012", "Juro", "Niigata", ""},
    {8, 15, 21, 0, 0, "VE7ABC", "14.230", "SSTV", "595021", "595040", "Bob", "Vancouver", ""},
    {8, 20, 22, 0, 0, "JA4STU", "144.500", "SSTV", "595022", "595006", "Yoshi", "Okayama", ""},
    {8, 25, 10, 0, 0, "JA5VWX", "28.680", "SSTV", "595023", "595003", "Hiro", "Matsuyama", ""},
    {8, 30, 20, 0, 0, "KH6ABC", "21.340", "SSTV", "595024", "595077", "Kai", "Honolulu", ""},
    // The night of 31 August / 1 September: before 09:00 Japan time on
    // 1 September it is still August in UTC, so only the last does not count.
    {8, 31, 23, 30, 0, "JA1YZA", "14.230", "SSTV", "595025", "595014", "Yuki", "Chiba", ""},
    {9, 1, 5, 0, 0, "VK2GHI", "14.230", "SSTV", "595026", "595052", "Mate", "Sydney", ""},
    {9, 1, 9, 30, 0, "JA2JKL", "14.230", "SSTV", "595027", "595018", "Jun", "Gifu", ""},
    // Not for the contest: other modes and 1.9 MHz.
    {8, 10, 21, 0, 0, "JA1NON", "7.050", "SSB", "59", "59", "Nobu", "Tokyo", ""},
    {8, 11, 21, 0, 0, "JA3CWA", "7.010", "CW", "599", "599", "Kazu", "Nara", ""},
    {8, 12, 21, 0, 0, "JA2FTA", "14.074", "FT8", "-10", "-12", "", "", ""},
    {8, 13, 21, 0, 0, "JA1LOW", "1.910", "SSTV", "595028", "595001", "Tetsu", "Tokyo", ""},
};

QSOREC MakeRecord(CLogFile& log, const SampleQso& q)
{
    QSOREC r;
    std::memset(&r, 0, sizeof r);
    r.year = kYear;
    r.date = static_cast<std::uint16_t>(q.month * 100 + q.day);
    r.time_on = static_cast<std::uint16_t>(q.hour * 1800 + q.minute * 30 + q.second / 2);
    CopyN(r.call, q.call, sizeof r.call - 1);
    CopyN(r.his, q.his, sizeof r.his - 1);
    CopyN(r.my, q.my, sizeof r.my - 1);
    ParseFreq(r, q.freq);
    ParseMode(log.UserModeTable(), r, q.mode);
    CopyN(r.name, q.name, sizeof r.name - 1);
    CopyN(r.qth, q.qth, sizeof r.qth - 1);
    CopyN(r.rem, q.rem, sizeof r.rem - 1);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    const char* usage = "usage: make_sample_log OUT.LGD\n";
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    // An option is no file name: the file would be removed and written.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    // A fresh file every time, so the result depends on the table alone.
    std::error_code ec;
    std::filesystem::remove(argv[1], ec);

    CLogFile log;
    // What the log had to say, when it failed.
    auto failed = [&log] {
        for (const Message& message : log.Messages())
            std::fprintf(stderr, "%s\n", MessageUtf8(message, Language::English, std::string()).c_str());
        return 1;
    };
    if (!log.OpenLog(argv[1], true))
        return failed();
    int n = 0;
    for (const SampleQso& q : kQsos) {
        if (!log.WriteRecord(n++, MakeRecord(log, q)))
            return failed();
    }
    if (!log.CloseLog())
        return failed();
    std::printf("%s: %d QSOs\n", argv[1], n);
    return 0;
}
