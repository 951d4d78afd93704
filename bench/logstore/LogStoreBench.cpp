// SPDX-License-Identifier: GPL-3.0-or-later
// Times the log store on its own: writing a 20,000-record log, sorting it on
// the file, and streaming a 100,000-record log opened read-only.
// Usage: bench_logstore DIR            all three, with a digest of each file
//        bench_logstore --read LOG     stream one log (for peak memory)
// Records come in a shuffled time order from a fixed seed, so every run
// writes and sorts the same bytes; the digests let two builds be compared.
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// FNV-1a of a whole file.
std::uint64_t Digest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint64_t h = 14695981039346656037ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
        h = (h ^ static_cast<unsigned char>(*it)) * 1099511628211ull;
    return h;
}

QSOREC Record(std::uint32_t& seed, int n)
{
    seed = seed * 1664525u + 1013904223u;
    QSOREC r;
    std::memset(&r, 0, sizeof r);
    r.year = 26;
    r.date = static_cast<std::uint16_t>(800 + 1 + seed % 31);
    // Few distinct times, so that equal keys show whether the order of
    // equal records stays the same.
    r.time_on = static_cast<std::uint16_t>(1 + (seed >> 8) % 2000 * 20);
    std::snprintf(r.call, sizeof r.call, "JA%dX%05d", n % 10, n);
    std::strcpy(r.his, "595001");
    std::strcpy(r.my, "595002");
    r.band = 6;
    r.mode = 8;
    return r;
}

// Seconds spent writing and closing (the open of a new file waits a second
// by design and is left out), or a negative number on failure.
double WriteLog(const std::string& path, int count)
{
    std::filesystem::remove(path);
    CLogFile log;
    if (!log.OpenLog(path.c_str(), true))
        return -1;
    const auto t = Clock::now();
    std::uint32_t seed = 12345;
    for (int n = 0; n < count; ++n) {
        if (!log.WriteRecord(n, Record(seed, n)))
            return -1;
    }
    return log.CloseLog() ? Seconds(t) : -1;
}

long StreamLog(const char* path, std::uint64_t& sum)
{
    CLogFile log;
    if (!log.OpenLog(path, false))
        return -1;
    QSOREC r;
    for (int n = 0; n < log.RecordCount(); ++n) {
        if (!log.ReadRecord(n, r))
            return -1;
        sum += r.time_on + r.date;
    }
    return log.RecordCount();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && !std::strcmp(argv[1], "--read")) {
        std::uint64_t sum = 0;
        const auto t = Clock::now();
        const long n = StreamLog(argv[2], sum);
        std::printf("read %ld records: %.3f s (sum %llu)\n", n, Seconds(t), static_cast<unsigned long long>(sum));
        return n < 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_logstore DIR | bench_logstore --read LOG\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    const std::string small = dir + "/sort20k.lgd";
    const std::string large = dir + "/read100k.lgd";

    const double written = WriteLog(small, 20000);
    if (written < 0)
        return 1;
    std::printf("write 20,000: %.3f s  digest %016llx\n", written, static_cast<unsigned long long>(Digest(small)));

    auto t = Clock::now();
    {
        CLogFile log;
        if (!log.OpenLog(small.c_str(), true) || !log.SortByDateTime(0, log.RecordCount() - 1) || !log.CloseLog())
            return 1;
    }
    std::printf("sort 20,000: %.3f s  digest %016llx\n", Seconds(t), static_cast<unsigned long long>(Digest(small)));

    if (WriteLog(large, 100000) < 0)
        return 1;
    std::uint64_t sum = 0;
    t = Clock::now();
    if (StreamLog(large.c_str(), sum) < 0)
        return 1;
    std::printf("read 100,000: %.3f s  (sum %llu)\n", Seconds(t), static_cast<unsigned long long>(sum));
    return 0;
}
