// SPDX-License-Identifier: GPL-3.0-or-later
// LOG200 (.l2) through the reader and the conversion.
#include "fuzz/ForeignReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::ConvertAndReadBack(ForeignLog200, fuzz::WriteInput("in.l2", data, size));
    return 0;
}
