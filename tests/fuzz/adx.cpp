// SPDX-License-Identifier: GPL-3.0-or-later
// ADIF XML (.adx) through the reader and the conversion.
#include "fuzz/ForeignReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::ConvertAndReadBack(ForeignAdx, fuzz::WriteInput("in.adx", data, size));
    return 0;
}
