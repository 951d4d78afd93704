// SPDX-License-Identifier: GPL-3.0-or-later
// Turbo HAMLOG: the input is the .dbs file, then the separator below, then
// the .DBR text file beside it (none when the separator is missing).
#include "fuzz/ForeignReader.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const char kSeparator[] = "@@DBR@@";
    const uint8_t* end = data + size;
    const uint8_t* cut = std::search(data, end, kSeparator, kSeparator + sizeof kSeparator - 1);
    const std::string dbr = fuzz::Folder() + "in.DBR";
    std::remove(dbr.c_str());
    if (cut != end) {
        const uint8_t* text = cut + sizeof kSeparator - 1;
        fuzz::WriteInput("in.DBR", text, static_cast<std::size_t>(end - text));
    }
    fuzz::ConvertAndReadBack(ForeignHamlog, fuzz::WriteInput("in.dbs", data, static_cast<std::size_t>(cut - data)));
    return 0;
}
