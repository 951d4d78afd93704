// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CDocumentSet.h"

#include "util/CFileReplace.h"

#include <cerrno>

CDocumentSet::CDocumentSet(MessageList& messages)
    : messages_(messages)
{}

void CDocumentSet::Write(const std::string& path, const std::function<void(CDocWriter&)>& write)
{
    // The writer lives on the heap, so moving the unique_ptr into documents_ keeps the address of
    // its Replacement() that Commit collects.
    auto out = std::make_unique<CDocWriter>();
    if (!out->Create(path.c_str())) {
        messages_.push_back(Message::UpdateFailed(out->Error()));
        // With no file open, Printf discards everything, but `write` still does its side work.
        write(*out);
        ++failures_;
        return;
    }
    write(*out);
    if (!out->Close()) {
        // Created but not completely written (disk full, I/O error).
        messages_.push_back(Message::UpdateFailed(out->Error()));
        ++failures_;
        return;
    }
    // Only complete documents are kept; paths_ runs parallel to documents_.
    documents_.push_back(std::move(out));
    paths_.push_back(path);
}

std::vector<std::string> CDocumentSet::Commit()
{
    // One missing document would leave the others of another run beside
    // those on disk; it has been reported, and the new ones go.
    if (failures_ != 0) {
        // The note is only added when some complete documents are being dropped.
        if (!documents_.empty())
            messages_.push_back(Message::Info(TextId::SetNotReplaced));
        documents_.clear();
        return {};
    }
    std::vector<CFileReplace*> set;
    for (const auto& document : documents_)
        set.push_back(&document->Replacement());
    CFileReplace* failed = nullptr;
    // On failure CommitSet names the file that failed through `failed`.
    if (CFileReplace::CommitSet(set, failed)) {
        documents_.clear();
        return paths_;
    }
    // Counted so that Failures() also reports the held document.
    ++failures_;
    const FileError error = failed->Error();
    // A busy file with a kept copy lists every kept path, joined as "a', 'b", in one message.
    if (error.code == EBUSY && !failed->KeptPath().empty()) {
        std::string kept;
        for (CFileReplace* file : set) {
            if (file->KeptPath().empty())
                continue;
            kept += (kept.empty() ? "" : "', '") + file->KeptPath();
        }
        messages_.push_back(Message::HeldOpen(error.path, kept));
    } else {
        messages_.push_back(Message::UpdateFailed(error));
    }
    documents_.clear();
    return {};
}
