// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the logs of the totaliser benchmark into a folder:
//   lifetime.lgd  100,000 QSOs of many years, modes and bands, of which
//                 2,000 are SSTV contest QSOs of August 2026
//   contest.lgd   20,000 SSTV QSOs of August 2026
// Usage: make_totalize_logs DIR
// Times are Japan time, as a logging program keeps them; the mix of JA and
// DX calls, bands and problem QSOs follows a busy contest log.
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kContestYear = 26;
constexpr int kMinutesOfAugust = 31 * 24 * 60;
const char* const kDxPrefixes[] = {"W",  "K",  "VE", "DL", "G",  "F",  "I",  "VK",  "ZL",  "BV", "HL", "UA", "BY",
                                   "YB", "DU", "HS", "9V", "PY", "LU", "ZS", "KH6", "VR2", "EA", "OH", "SM"};
const int kContestBands[] = {2, 4, 6, 6, 6, 8, 8, 10, 11, 12, 12, 13, 14};

std::string MakeCall(int station)
{
    char call[17];
    const unsigned letters = static_cast<unsigned>(station) * 7919u;
    const char a = static_cast<char>('A' + letters % 26);
    const char b = static_cast<char>('A' + letters / 26 % 26);
    const char c = static_cast<char>('A' + letters / 676 % 26);
    if (station % 10 < 7) {
        const char* const ja[] = {"JA", "JE", "JF", "JG", "JH", "JI", "JJ", "JK", "JL", "JM",
                                  "JN", "JO", "JP", "JQ", "JR", "JS", "7K", "7L", "7M", "7N"};
        std::snprintf(call, sizeof call, "%s%d%c%c%c", ja[station % 20], station / 20 % 10, a, b, c);
    } else {
        const char* prefix = kDxPrefixes[station % std::size(kDxPrefixes)];
        std::snprintf(call, sizeof call, "%s%d%c%c", prefix, station / 25 % 10, a, b);
    }
    return call;
}

// The contest QSO at `minuteOfMonth` minutes after 1 August 00:00 UTC.
QSOREC ContestQso(std::mt19937& random, int serial, int minuteOfMonth)
{
    QSOREC r{};
    r.year = kContestYear;
    // Japan time from 1 August 09:00 to 1 September 08:59: all of August UTC.
    const int hourJst = minuteOfMonth / 60 % 24 + 9;
    int day = minuteOfMonth / 1440 + 1 + hourJst / 24;
    int month = 8;
    if (day > 31) {
        day = 1;
        month = 9;
    }
    r.date = static_cast<uint16_t>(month * 100 + day);
    r.time_on = static_cast<uint16_t>((hourJst % 24) * 1800 + minuteOfMonth % 60 * 30 + 1);
    const std::string call = MakeCall(static_cast<int>(random() % 6000));
    std::snprintf(r.call, sizeof r.call, "%s", call.c_str());
    r.band = static_cast<uint8_t>(kContestBands[random() % std::size(kContestBands)]);
    r.mode = 8;
    std::snprintf(r.his, sizeof r.his, "595%03d", serial % 1000);
    std::snprintf(r.my, sizeof r.my, "5%u5%03u", 5 + static_cast<unsigned>(random() % 5),
                  static_cast<unsigned>(random() % 999));
    if (random() % 200 == 0)
        std::snprintf(r.my, sizeof r.my, "59"); // invalid
    if (random() % 300 == 0)
        std::snprintf(r.rem, sizeof r.rem, "NOF"); // no face
    std::snprintf(r.name, sizeof r.name, "OP%d", serial % 97);
    std::snprintf(r.qth, sizeof r.qth, "QTH %d", serial % 89);
    return r;
}

QSOREC OtherQso(std::mt19937& random, int serial)
{
    QSOREC r = ContestQso(random, serial, static_cast<int>(random() % kMinutesOfAugust));
    switch (random() % 4) {
    case 0: r.year = static_cast<uint8_t>(5 + random() % 21); break; // another year
    case 1: r.date = static_cast<uint16_t>((1 + random() % 7) * 100 + 1 + random() % 28); break;
    case 2: r.mode = static_cast<uint8_t>(1 + random() % 5); break; // CW, SSB, AM, FM, RTTY
    default: r.band = 1; break;                                     // 1.9 MHz
    }
    return r;
}

int WriteLog(const std::string& path, int total, int contest, std::mt19937& random)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    CLogFile log;
    if (!log.OpenLog(path.c_str(), true))
        return 0;
    // The contest QSOs are spread evenly through the log, in time order as
    // a logging program appends them.
    int taken = 0;
    for (int n = 0; n < total; ++n) {
        const bool isContest =
            static_cast<long long>(n) * contest / total != static_cast<long long>(n + 1) * contest / total;
        QSOREC record;
        if (isContest) {
            const int minute = static_cast<int>(static_cast<long long>(taken) * kMinutesOfAugust / contest);
            record = ContestQso(random, n, minute);
            ++taken;
        } else {
            record = OtherQso(random, n);
        }
        if (!log.WriteRecord(n, record))
            return 0;
    }
    return log.CloseLog();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_totalize_logs DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    std::mt19937 random(20260801);
    if (!WriteLog(dir + "lifetime.lgd", 100000, 2000, random))
        return 1;
    if (!WriteLog(dir + "contest.lgd", 20000, 20000, random))
        return 1;
    std::printf("%slifetime.lgd: 100000 QSOs, 2000 for the contest\n%scontest.lgd: 20000 contest QSOs\n", dir.c_str(),
                dir.c_str());
    return 0;
}
