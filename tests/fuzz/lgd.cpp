// SPDX-License-Identifier: GPL-3.0-or-later
// A TARNO log (.lgd): read through read-only with its index; then opened
// for update, every record rewritten, sorted and closed, and read back: the
// count must hold and no record may come back different from what was
// written.
#include "fuzz/FuzzSupport.h"
#include "logstore/CLogFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteInput("in.lgd", data, size);
    {
        CLogFile log;
        if (log.OpenLog(path.c_str(), false)) {
            QSOREC record;
            for (int n = 0; n < log.RecordCount() && n < 4096; ++n) {
                log.ReadRecord(n, record);
                log.IndexCall(n);
            }
        }
        log.CloseLog();
        fuzz::Word(log.Messages());
    }
    std::vector<QSOREC> written;
    {
        CLogFile log;
        if (!log.OpenLog(path.c_str(), true))
            return 0;
        const int count = log.RecordCount();
        if (count > 4096)
            return 0;
        QSOREC record;
        for (int n = 0; n < count; ++n) {
            if (!log.ReadRecord(n, record) || !log.WriteRecord(n, record))
                return 0;
        }
        log.SortByDateTime(0, count);
        for (int n = 0; n < count; ++n) {
            log.ReadRecord(n, record);
            written.push_back(record);
        }
        if (!log.CloseLog())
            return 0;
    }
    // An unfinished last record is dropped at the close.
    if (!written.empty() && (written.back().date == 0 || written.back().time_on == 0))
        written.pop_back();
    if (written.empty())
        return 0; // the close deleted the log
    CLogFile back;
    if (!back.OpenLog(path.c_str(), false) || back.RecordCount() != static_cast<int>(written.size()))
        std::abort();
    QSOREC record;
    for (int n = 0; n < back.RecordCount(); ++n) {
        if (!back.ReadRecord(n, record) || std::memcmp(&record, &written[n], sizeof record) != 0)
            std::abort();
    }
    return 0;
}
