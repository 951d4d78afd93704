#include "contest/CDocWriter.h"

#include "util/MessageBox.h"

#include <cstdarg>
#include <cstring>
#include <string>

CDocWriter::~CDocWriter()
{
    Close();
}

int CDocWriter::Create(const char* path)
{
    Close();
    failed_ = false;
    file_ = std::fopen(path, "wb");
    return file_ != nullptr ? 1 : 0;
}

void CDocWriter::Printf(const char* format, ...)
{
    if (file_ == nullptr) return;
    char small[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        failed_ = true;
        return;
    }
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

void CDocWriter::Put(const char* text, size_t length)
{
    // Shift-JIS trail bytes never take the value of LF, so a byte-wise
    // translation cannot split a double-byte character.
    const char* end = text + length;
    while (text < end) {
        const char* lf = static_cast<const char*>(std::memchr(text, '\n', static_cast<size_t>(end - text)));
        size_t run = static_cast<size_t>((lf != nullptr ? lf : end) - text);
        if (run > 0 && std::fwrite(text, 1, run, file_) != run) failed_ = true;
        if (lf == nullptr) break;
        if (std::fwrite("\r\n", 1, 2, file_) != 2) failed_ = true;
        text = lf + 1;
    }
}

int CDocWriter::Close()
{
    if (file_ == nullptr) return 0;
    if (std::ferror(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return failed_ ? 0 : 1;
}

int CDocWriter::Write(const char* path, const std::function<void(CDocWriter&)>& write)
{
    CDocWriter out;
    if (!out.Create(path)) {
        UpdateFailedBox(path);
        write(out);
        return 0;
    }
    write(out);
    if (out.Close())
        return 1;
    // Created but not completely written (disk full, I/O error).
    UpdateFailedBox(path);
    return 0;
}
