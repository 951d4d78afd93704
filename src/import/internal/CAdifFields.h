// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/TextEncoding.h"

#include <cstddef>

class CLogFile;
struct QSOREC;

// The ADIF fields VELKORA reads and how each one lands in a QSOREC, shared
// by both forms of ADIF: the field tags of .adi files and the field
// elements of .adx files give the same records from the same QSOs. A record
// is built from a cleared QSOREC by Apply, field by field in file order,
// and finished by Complete (UTC to Japan time, default reports).
class CAdifFields {
public:
    enum Field {
        Other, // every name not below: application and user fields among them
        Call,
        QsoDate,
        TimeOn,
        TimeOff,
        Freq,
        Band,
        Mode,
        TxPwr,
        RstSent,
        RstRcvd,
        Stx,
        Srx,
        QslSent,
        QslRcvd,
        Name,
        Qth,
        Comment,
        QslMsg,
        Eor, // .adi only: the end of a record
        Eoh, // .adi only: the end of the header
    };

    // Data longer than this many bytes are cut; no field reads that far.
    static constexpr std::size_t kDataMax = 1023;

    // modeLog: the log whose user mode table takes mode names that are not
    // built in.
    explicit CAdifFields(CLogFile& modeLog);

    // The field a name stands for, compared without regard to case.
    static Field FieldOf(const char* name);
    // Copies length bytes of data into out (kDataMax + 1 bytes), each line
    // break (CR LF, CR or LF) as one space, cut at kDataMax bytes. Returns
    // the length written.
    static std::size_t TakeData(char* out, const char* raw, std::size_t length);

    // The one encoding of the file's texts, decided before its first field:
    // UTF-8 texts become CP932, CP932 texts are taken as they are.
    void SetEncoding(TextEncoding encoding) { Encoding = encoding; }

    // Forgets the unplaced band of the previous record.
    void StartRecord()
    {
        Unplaced[0] = '\0';
        UnknownBand = false;
    }
    void Apply(QSOREC& record, Field field, const char* data);
    void Complete(QSOREC& record) const;

    // The band or frequency of the record being built that no band code
    // names; empty otherwise.
    const char* UnplacedBand() const { return Unplaced; }
    // True when that text names no band at all (as opposed to a band that
    // no band code stands for).
    bool BandUnknown() const { return UnknownBand; }

private:
    void CopyText(char* slot, const char* data, int n) const;

    CLogFile& ModeLog;
    TextEncoding Encoding = TextEncoding::Cp932;
    char Unplaced[32] = {};
    bool UnknownBand = false; // Unplaced is no ADIF band name
};
