// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/CDocWriter.h"
#include "util/Message.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The documents of one run: the organiser reads them together, so they
// replace the previous run's as a set or not at all. Each is written beside
// the file it is to replace; Commit puts them all in place.
//
//   CDocumentSet set(messages);
//   set.Write(sheetPath, [](CDocWriter& out) { ... });
//   ...
//   const std::vector<std::string> written = set.Commit();
class CDocumentSet {
public:
    // Messages about the documents are appended to `messages` as they are met.
    explicit CDocumentSet(MessageList& messages);

    // Creates the document at `path` and lets `write` print it. `write` runs
    // also when the file could not be created (its output then goes
    // nowhere), so that what it computes on the way is still done. A
    // document that cannot be created or completely written is reported.
    void Write(const std::string& path, const std::function<void(CDocWriter&)>& write);

    // Puts every document in place when all were written, else none. A
    // document held open by another program (Windows) leaves them all as
    // they were and keeps the new set beside them ("-new"), named once.
    // The paths replaced, in the order written; empty when none.
    std::vector<std::string> Commit();

    // Documents not written: those that failed, or the held one.
    int Failures() const { return failures_; }

private:
    MessageList& messages_;
    std::vector<std::unique_ptr<CDocWriter>> documents_;
    std::vector<std::string> paths_;
    int failures_ = 0;
};
