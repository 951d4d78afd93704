// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportDriver.h"
#include "util/Language.h"

#include <map>
#include <string>
#include <vector>

// What the last load of a log took and what it passed over, and why: the
// totaliser never says a word about the records it leaves out, so a user
// whose log "counts nothing" learns here which rule stopped the QSOs. Each
// record is counted once, under the first rule it fails.
struct LoadReport {
    bool foreign = false; // the log went through a conversion first
    ImportStats imported; // that conversion's figures (records read, not taken)
    long records = 0;     // records of the loaded (own-format) log
    long notSstv = 0;
    long belowContestBands = 0; // 1.9 MHz
    long noBand = 0;            // band code 0: no band the log can store
    long otherMonth = 0;        // not in August of the contest year (UTC)
    long noSentExchange = 0;    // the sent report and serial is not valid
    long taken = 0;
    // The hand corrections kept for the foreign log that its conversion
    // took (a Japanese call's not counted: every run recomputes its area),
    // and the calls (CP932) of those the log no longer has.
    long correctionsApplied = 0;
    std::vector<std::string> correctionsMissing;
    // SSTV QSOs on 3.5 MHz and up by UTC month, year * 100 + month, so
    // that a user can be told in which contest year the log has QSOs.
    std::map<int, long> sstvMonths;

    // One line (UTF-8) in `language`, e.g. "6191 records: 6080 not SSTV,
    // 13 below 3.5 MHz, 27 on bands a TARNO log cannot store (60m, 5m),
    // 71 taken; texts read as UTF-8"; reasons that no record met are left
    // out, and the encoding is said for a foreign log that was read. `year`
    // is the contest year.
    std::string Text(int year, Language language = Language::English) const;
    // A converted log loaded again (Re-totalize): the encoding its
    // conversion read the foreign log's texts in.
    TextEncoding convertedFrom = TextEncoding::Auto;

    // The encoding the texts of the log were read in: by this load's
    // conversion, or by the one that made the converted log loaded again;
    // Auto for an own log.
    TextEncoding TextsReadAs() const { return foreign ? imported.encoding : convertedFrom; }
    // The months of sstvMonths, oldest first, e.g. "July 2025, August 2025"
    // (at most six, then how many more); empty when there are none.
    std::string MonthsText() const;
    // The latest year other than `year` whose August holds SSTV QSOs; 0
    // when there is none.
    int OtherContestYear(int year) const;
    // True when the log has SSTV QSOs, none of them in August of `year`:
    // the log is most likely of another contest.
    bool OfOtherMonths(int year) const;
    // Why a load for the `year` contest counted nothing, in `language`
    // (UTF-8, CR LF between lines): the rule, the months that hold SSTV
    // QSOs when OfOtherMonths, and that the documents of the last run stay.
    std::string NothingCountedText(int year, Language language) const;
};
