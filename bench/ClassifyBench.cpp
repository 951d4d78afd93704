// SPDX-License-Identifier: GPL-3.0-or-later
// Classifies 100,000 calls with an ARRL.DX through the two-step lookup and
// reports calls per second and the cost of one Find.
//   bench_classify ARRL.DX CALLS.TXT [COUNT]
// CALLS.TXT holds one call a line ("#" lines skipped), e.g. MASTER.SCP;
// every fourth call is given a portable form (/P, /KH6, W6/, /MM ...).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ref/CCountry.h"
#include "ref/StationLookup.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_classify ARRL.DX CALLS.TXT [COUNT]\n");
        return 2;
    }
    // A missing COUNT gives 100000 calls; the text is read with strtoul in base 10.
    const size_t count = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 100000;
    std::vector<std::string> source;
    std::ifstream in(argv[2]);
    for (std::string line; std::getline(in, line);) {
        // Trailing carriage returns and blanks are stripped, so a file with CRLF endings or padded
        // lines yields bare calls. A line of blanks becomes empty and is skipped.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            source.push_back(line);
    }
    if (source.empty()) {
        std::fprintf(stderr, "no calls in %s\n", argv[2]);
        return 1;
    }
    const char* const forms[] = {"%s/P", "%s/KH6", "W6/%s", "%s/MM", "%s/W4", "DL/%s", "%s/7", "%s/QRP"};
    std::vector<std::string> calls;
    calls.reserve(count);
    char buffer[64];
    for (size_t i = 0; i < count; ++i) {
        // Stepping the index by 7919 and taking it modulo the list size scatters the picks through
        // the source calls. With 10 source calls, i = 1 takes entry 9 and i = 2 takes entry 8.
        const std::string& call = source[(i * 7919) % source.size()];
        // Every fourth call (i = 3, 7, 11, ...) is reformatted, and (i / 4) % 8 cycles through the
        // eight forms. i = 3 gives "%s/P", i = 7 gives "%s/KH6", i = 31 gives "%s/QRP", and i = 35
        // starts again at "%s/P".
        if (i % 4 == 3) {
            std::snprintf(buffer, sizeof buffer, forms[(i / 4) % 8], call.c_str());
            calls.push_back(buffer);
        } else {
            calls.push_back(call);
        }
    }

    CCountry list;
    const auto load0 = std::chrono::steady_clock::now();
    list.Load(argv[1]);
    const auto load1 = std::chrono::steady_clock::now();
    // An empty list ends the run with status 1 and no message.
    if (!list.Count())
        return 1;

    size_t found = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (const std::string& call : calls)
        found += FindStation(list, call.c_str()) != 0;
    const auto t1 = std::chrono::steady_clock::now();
    size_t finds = 0;
    // The second pass times Find alone on the same calls, without the two-step lookup. Its result
    // is ignored, and finds only counts the calls.
    for (const std::string& call : calls) {
        list.Find(call.c_str());
        ++finds;
    }
    const auto t2 = std::chrono::steady_clock::now();

    const double classify = std::chrono::duration<double>(t1 - t0).count();
    const double find = std::chrono::duration<double>(t2 - t1).count();
    std::printf("entries %d, load %.2f ms\n", list.Count(),
                std::chrono::duration<double, std::milli>(load1 - load0).count());
    std::printf("%zu calls (%zu distinct source calls), %zu found: %.3f s, %.0f calls/s\n", calls.size(), source.size(),
                found, classify, calls.size() / classify);
    // Seconds per Find are turned into microseconds. For example, 0.05 s over 100000 calls prints
    // 0.50 us.
    std::printf("one Find (call as logged): %.2f us\n", find / finds * 1e6);
    return 0;
}
