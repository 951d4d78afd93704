// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/internal/CLogConv.h"

class CLogFile;

// Reads a LOG200 log (.l2): records of exactly 200 bytes, each a CP932 text
// up to its first NUL of fields separated by 0x1E. Dates and times are
// Japan Standard Time already. Messages are in Japanese only, but for the
// refusal of a file whose first record is none (a file of another kind
// under an .l2 name), which names it in the user's language.
class CLog200 : public CLogConv {
public:
    static constexpr int kRecordSize = 200;

    // modeLog: the log whose user mode table takes mode names that are not
    // built in.
    explicit CLog200(CLogFile& modeLog);
    ~CLog200() override;

    bool Open(const char* path) override;
    bool Close() override;
    // Clears record, then fills it from the next whole 200-byte record.
    ReadStep Read(QSOREC& record) override;

private:
    void Convert(QSOREC& record);

    CLogFile& ModeLog;
    char Buffer[kRecordSize] = {};
};
