// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Message.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What one load or re-totalise came to. The totaliser only reports it; each
// front end decides what to show of it (the window opens viewers, velkora-cli
// prints paths, the page lists downloads, a watched run shows nothing).
struct RunResult {
    enum class Outcome {
        Stopped,        // stopped before any run: its messages say why
        NothingCounted, // no QSO counts: no document was written, those of the run before stay
        Totalized,      // the documents were written (or reported unwritable)
    };
    Outcome outcome = Outcome::Stopped;
    // The three documents in the order they are shown: analysis, log sheet,
    // summary sheet. Empty unless Totalized and all three were replaced.
    std::vector<std::string> documents;
    // Documents that could not be written (each already reported).
    int32_t writeFailures = 0;
    // The QSOs whose entity is unknown (the status text lists them).
    uint32_t unknownEntities = 0;
    // NothingCounted: the contest year the log was run for, and the year
    // whose August holds its SSTV QSOs when that is another (0: none to
    // offer). LoadReport::NothingCountedText words why.
    int32_t contestYear = 0;
    int32_t otherYear = 0;
    // What the run had to tell the user, in the order met; the first
    // `messagesBeforeStatus` of them came before the status text was set
    // (a document that cannot be written comes after it).
    MessageList messages;
    std::size_t messagesBeforeStatus = 0;

    bool Ran() const { return outcome != Outcome::Stopped; }
    // The end of a run: unknown entities must be corrected before the
    // documents mean anything, so they are asked for instead of shown.
    bool AsksForCorrection() const { return outcome == Outcome::Totalized && unknownEntities != 0; }
    bool ShowsDocuments() const { return outcome == Outcome::Totalized && unknownEntities == 0; }
};
