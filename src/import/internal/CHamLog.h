// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/internal/CLogConv.h"

#include <cstdint>
#include <cstdio>

class CLogFile;

// Reads a Turbo HAMLOG log: the table file (.dbs) of 58-byte records and
// beside it the text file (.DBR) with each QSO's QTH and two remark texts.
// Messages are in Japanese only, but for the refusal of a table file that
// is none (a file of another kind under a .dbs name), which names it in the
// user's language as the other readers' refusals do.
class CHamLog : public CLogConv {
public:
    static constexpr int kHeaderLength = 449;
    static constexpr int kRecordLength = 58;
    static constexpr int kTableHeaderSize = 32;
    static constexpr int kTextHeaderSize = 256;

    // modeLog: the log whose user mode table and LOGSET the mode texts are
    // read with.
    explicit CHamLog(CLogFile& modeLog);
    ~CHamLog() override;

    bool Open(const char* path) override;
    bool Close() override;
    // Clears record, then fills it from the next table record and its texts.
    ReadStep Read(QSOREC& record) override;
    bool ReadFailed() const override { return CLogConv::ReadFailed() || (TextFile && std::ferror(TextFile)); }

private:
    void Convert(QSOREC& record);
    void DecodeFrequency(QSOREC& record) const;
    void DecodeMode(QSOREC& record);
    void ReadTexts(QSOREC& record, bool& prefixFirst);
    void TakeRemarkKeywords(QSOREC& record, char* text);
    bool SeekText(int64_t offset);

    CLogFile& ModeLog;
    int32_t RecordNo = 0;
    unsigned char TableHeader[kTableHeaderSize] = {};
    unsigned char Buffer[kRecordLength] = {};
    char TextFileName[1040] = {};
    std::FILE* TextFile = nullptr;
    unsigned char TextHeader[kTextHeaderSize] = {};
    // Where the two files stand, so that reading in order needs no seek;
    // -1 when not known.
    int64_t TablePos = -1;
    int64_t TextPos = -1;
};
