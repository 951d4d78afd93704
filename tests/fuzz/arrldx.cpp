// SPDX-License-Identifier: GPL-3.0-or-later
// ARRL.DX: loaded, then every call of a fixed set and the first words of
// the input looked up with both passes of Find and the accessors. A few
// words reach every path of the lookup; all of them would make each input
// cost its length times the list's.
#include "fuzz/FuzzSupport.h"
#include "ref/CCountry.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const char* const kCalls[] = {"K1ABC", "JA1ZZZ", "VP2EAA", "4U1ITU", "KH6XYZ", "S92AB", "3DA0", "A"};
    CCountry list;
    fuzz::Word(list.Load(fuzz::WriteInput("ARRL.DX", data, size).c_str()));
    for (const char* call : kCalls) {
        const int n = list.Find(call);
        list.GetEntity(n);
        list.GetContinent(n);
    }
    constexpr int kMaxWords = 16;
    int words = 0;
    std::string word;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t k = 0; k <= text.size() && words < kMaxWords; ++k) {
        const char c = k < text.size() ? text[k] : '\n';
        if (c != '\n' && c != ';' && c != ',' && c != ' ' && c != '\0' && word.size() < 32) {
            word += c;
            continue;
        }
        if (!word.empty()) {
            ++words;
            const int n = list.Find(word.c_str());
            list.GetEntity(n);
            list.GetContinent(n);
        }
        word.clear();
    }
    return 0;
}
