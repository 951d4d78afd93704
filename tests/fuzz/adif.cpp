// SPDX-License-Identifier: GPL-3.0-or-later
// ADIF (.adi) through the reader and the conversion.
#include "fuzz/ForeignReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::ConvertAndReadBack(ForeignAdif, fuzz::WriteInput("in.adi", data, size));
    return 0;
}
