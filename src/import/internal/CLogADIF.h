// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/internal/CAdifFields.h"
#include "import/internal/CLineReader.h"
#include "import/internal/CLogConv.h"

#include <cstddef>

class CLogFile;

// Reads an ADIF file (.adi) and gives one QSOREC per record, in Japan
// Standard Time. It understands the field tags that map onto a QSOREC
// and passes over everything else (header text, application fields).
// Open refuses a file whose start shows it is no ADIF file (a picture, an
// empty file, a text without one field tag).
// Read adds fields to the record it is given; the caller clears it before
// each Read.
class CLogADIF : public CLogConv {
public:
    // modeLog: the log whose user mode table takes mode names that are not
    // built in.
    explicit CLogADIF(CLogFile& modeLog);
    ~CLogADIF() override;

    bool Open(const char* path) override;
    bool Close() override;
    ReadStep Read(QSOREC& record) override;
    const char* UnplacedBand() const override { return Fields.UnplacedBand(); }
    bool BandUnknown() const override { return Fields.BandUnknown(); }
    bool ReadFailed() const override { return ScanFailed || CLogConv::ReadFailed(); }

private:
    // Data of at most this many bytes are kept; longer data (possible only
    // in lines beyond 1023 characters) are cut, which no field notices.
    static constexpr std::size_t kDataMax = CAdifFields::kDataMax;
    // Data that run across line ends are taken only up to this length.
    static constexpr std::size_t kSpanMax = 1 << 20;

    bool TakeSpanningData(std::size_t at, std::size_t length);

    CAdifFields Fields;
    CLineReader Lines;
    bool HaveLine = false; // false: the scan position is "none"
    bool Ended = false;    // the end of the file has been met
    std::size_t Pos = 0;   // scan position in the current line
    char Data[kDataMax + 1] = {};
    bool ScanFailed = false; // reading failed while the encoding was decided
};
