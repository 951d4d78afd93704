// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/internal/CAdifFields.h"
#include "import/internal/CLogConv.h"
#include "logstore/QSOREC.h"

#include <cstddef>
#include <deque>
#include <string>

class CLogFile;
struct XML_ParserStruct;

// Reads an ADIF XML file (.adx): ADX, HEADER, RECORDS and RECORD elements,
// one QSOREC per RECORD, with the field elements of a record taken exactly
// as an .adi file's field tags (CAdifFields). The header, application
// and user-defined fields and every other element are passed over. The file
// is parsed a block at a time (expat), so memory stays flat whatever its
// size. A file that is not XML, or whose root is not ADX, fails to open; a
// fault further on (a cut file, broken XML, an entity declaration, which an
// ADIF file never needs and which could blow up on expansion) ends the
// reading with a message and a failed Read: half a log is not converted.
class CLogADX : public CLogConv {
public:
    explicit CLogADX(CLogFile& modeLog);
    ~CLogADX() override;

    bool Open(const char* path) override;
    bool Close() override;
    // 1 for a record, 0 at the end, -1 after a fault (reported).
    ReadStep Read(QSOREC& record) override;
    const char* UnplacedBand() const override { return Unplaced.c_str(); }
    bool BandUnknown() const override { return UnknownBand; }

    // Expat's call-backs (CLogADX.cpp).
    void StartElement(const char* name);
    void EndElement();
    void Text(const char* text, int length);
    void RefuseEntity();

private:
    struct Pending {
        QSOREC record;
        std::string unplaced;
        bool unknownBand;
    };
    enum State { Reading, Ended, Failed };

    // Parses the next block of the file; false once the file has ended or
    // a fault has been reported.
    bool ParseBlock();
    void ReportFault();
    void FreeParser();

    CAdifFields Fields;
    XML_ParserStruct* Parser = nullptr;
    State Status = Reading;
    bool RootSeen = false;
    bool EntityRefused = false;
    int Depth = 0;          // elements open, the root counting 1
    bool InRecords = false; // inside ADX/RECORDS
    bool InRecord = false;  // inside ADX/RECORDS/RECORD
    CAdifFields::Field FieldNow = CAdifFields::Other;
    std::string Raw; // the text of the field element being read
    QSOREC Building{};
    std::deque<Pending> Ready;
    std::string Unplaced;
    bool UnknownBand = false;
};
