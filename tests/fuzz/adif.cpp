// SPDX-License-Identifier: GPL-3.0-or-later
// ADIF (.adi) through the reader and the conversion, whose first step
// decides the file's text encoding. That decision is checked against the
// system's strict UTF-8 decoder on every input: the file is taken for
// well-formed UTF-8 exactly when the decoder takes all of it.
#include "fuzz/ForeignReader.h"
#include "util/CEncodingScan.h"

#include <cstdlib>

#ifndef _WIN32
#include <iconv.h>

#include <vector>

namespace {

bool StrictDecoderTakes(const uint8_t* data, std::size_t size)
{
    iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        std::abort();
    std::vector<char> in(data, data + size);
    std::vector<char> out(size * 4 + 4);
    char* src = in.data();
    char* dst = out.data();
    std::size_t srcLeft = size;
    std::size_t dstLeft = out.size();
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    return rc != static_cast<std::size_t>(-1) && srcLeft == 0;
}

void CheckEncodingDecision(const uint8_t* data, std::size_t size)
{
    CEncodingScan scan;
    scan.Feed(data, size);
    if (scan.WellFormedUtf8() != StrictDecoderTakes(data, size))
        std::abort();
    // Beyond a byte-order mark, UTF-8 is only ever chosen for well-formed
    // text with something beyond ASCII.
    if (!scan.HasBom() && scan.Verdict() == TextEncoding::Utf8 && !(scan.WellFormedUtf8() && scan.HasNonAscii()))
        std::abort();
}

} // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
#ifndef _WIN32
    CheckEncodingDecision(data, size);
#endif
    fuzz::ConvertAndReadBack(ForeignAdif, fuzz::WriteInput("in.adi", data, size));
    return 0;
}
