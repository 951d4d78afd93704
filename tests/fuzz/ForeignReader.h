// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads a foreign log through the conversion the program runs on it, into a
// converted log in the fuzz folder, and reads that back.

#include "fuzz/FuzzSupport.h"
#include "import/ImportDriver.h"
#include "logstore/CLogFile.h"
#include "util/PathUtil.h"

#include <cstring>

namespace fuzz {

inline void ConvertAndReadBack(ForeignFormat format, const std::string& path)
{
    MessageList messages;
    CLogFile modeLog(&messages);
    // An empty log to convert into: a missing one would cost the log
    // store's one-second wait on every input.
    static const std::string empty = [] {
        unsigned char image[256] = {};
        std::memcpy(image, LogMagic, sizeof LogMagic);
        return std::string(reinterpret_cast<const char*>(image), sizeof image);
    }();
    const std::string out = WriteInput("out.lgd", reinterpret_cast<const uint8_t*>(empty.data()), empty.size());
    ConvertForeignFile(format, path.c_str(), out.c_str(), modeLog, messages);
    // A conversion that fails or takes no record leaves the empty log (a
    // failed write may leave none), and opening a missing log costs a
    // second's wait.
    CLogFile back(&messages);
    if (FileExists(out.c_str()) && back.OpenLog(out.c_str(), false)) {
        QSOREC record;
        for (int n = 0; n < back.RecordCount(); ++n)
            back.ReadRecord(n, record);
        back.CloseLog();
    }
    std::remove(out.c_str());
    Word(messages);
}

} // namespace fuzz
