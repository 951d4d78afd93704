// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/CDocWriter.h"
#include "util/FileSystem.h"

#include "util/IoFault.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

CDocWriter::~CDocWriter()
{
    // Closing here flushes and closes a writer dropped without Close; its result, and any error,
    // is lost.
    Close();
}

bool CDocWriter::Create(const char* path)
{
    // A writer reused for another path first finishes its earlier file; the failure flag, error
    // and buffer are then reset so nothing carries over into the new document.
    Close();
    failed_ = false;
    error_ = FileError{path};
    content_.clear();
    replace_ = std::make_unique<CFileReplace>(path);
    // A document the user has open elsewhere still gets its new content:
    // the set of documents must be one run's.
    replace_->KeepWhenHeld(true);
    if (!replace_->Begin(false)) {
        error_ = replace_->Error();
        return false;
    }
    file_ = OpenFile(replace_->NewPath(), "wb");
    if (file_ == nullptr) {
        error_.code = errno;
        return false;
    }
    return true;
}

void CDocWriter::Failed()
{
    // Only the first failure records errno, so Error() names the earliest cause even when later
    // steps fail too.
    if (!failed_)
        error_.code = errno;
    failed_ = true;
}

void CDocWriter::Printf(const char* format, ...)
{
    if (file_ == nullptr)
        return;
    char small[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf consumes `args`, so the copy is kept for a second pass. For 1500
    // characters of output, length is 1500, `large` holds 1501 bytes and 1500 are put.
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        failed_ = true;
        return;
    }
    // Strict: a length of exactly 1024 was truncated to make room for the terminating NUL.
    if (static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        Put(small, static_cast<size_t>(length));
        return;
    }
    // Rare: a settings text longer than the stack buffer.
    std::string large(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    Put(large.data(), static_cast<size_t>(length));
}

void CDocWriter::PutBytes(const std::string& bytes)
{
    if (file_ == nullptr)
        return;
    // Unlike Put, no LF is turned into CR LF here.
    content_ += bytes;
    if (content_.size() >= kPiece)
        Drain();
}

void CDocWriter::Drain()
{
    // A failed write still clears the buffer, so printing goes on and the error only shows at
    // Close.
    if (IoStepFails(IoStep::Write) || std::fwrite(content_.data(), 1, content_.size(), file_) != content_.size())
        Failed();
    content_.clear();
}

void CDocWriter::Put(const char* text, size_t length)
{
    // Shift-JIS trail bytes never take the value of LF, so a byte-wise
    // translation cannot split a double-byte character.
    const char* end = text + length;
    while (text < end) {
        // Each LF is replaced by CR LF: "a\nb" is stored as "a\r\nb". Text ending in "\n" leaves
        // `text` at `end` and the loop stops.
        const char* lf = static_cast<const char*>(std::memchr(text, '\n', static_cast<size_t>(end - text)));
        const char* stop = lf != nullptr ? lf : end;
        content_.append(text, stop);
        if (lf == nullptr)
            break;
        content_ += "\r\n";
        text = lf + 1;
    }
    if (content_.size() >= kPiece)
        Drain();
}

bool CDocWriter::Close()
{
    // A second Close, or one without Create, returns false even when the document was written.
    if (file_ == nullptr)
        return false;
    // The last piece goes out before the error and flush checks, so its failure is counted.
    Drain();
    if (std::ferror(file_) != 0)
        Failed();
    if (IoStepFails(IoStep::Flush) || std::fflush(file_) != 0)
        Failed();
    if (std::fclose(file_) != 0)
        Failed();
    file_ = nullptr;
    return !failed_;
}

bool CDocWriter::Commit()
{
    // Commit needs a completed Close; without Create there is no replacement at all.
    if (!replace_ || failed_)
        return false;
    if (replace_->Commit())
        return true;
    error_ = replace_->Error();
    return false;
}
