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
    const char* freq;  // MHz or band text, as ParseFreq takes it
    const char* mode;
    const char* his;   // report and serial sent
    const char* my;    // report and serial received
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_log OUT.LGD\n");
        return 2;
    }
    UseEnglish = 1;
    // A fresh file every time, so the result depends on the table alone.
    std::error_code ec;
    std::filesystem::remove(argv[1], ec);

    CLogFile log;
    if (!log.OpenLog(argv[1], true))
        return 1;
    int n = 0;
    for (const SampleQso& q : kQsos) {
        if (!log.WriteRecord(n++, MakeRecord(log, q)))
            return 1;
    }
    if (!log.CloseLog())
        return 1;
    std::printf("%s: %d QSOs\n", argv[1], n);
    return 0;
}
