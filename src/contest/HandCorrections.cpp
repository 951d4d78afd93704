// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/HandCorrections.h"

#include "logstore/QSOREC.h"
#include "util/CFileReplace.h"
#include "util/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// A line must split into exactly this many tab-separated fields, in HandCorrection's order: log,
// call, multi, cont, made.
constexpr std::size_t kFields = 5;
constexpr std::size_t kTextMax = 8;           // a multiplier or continent text
constexpr std::size_t kMadeLength = 17;       // "2026-08-17 20:51Z"
// Each 'd' stands for any digit and every other character must match as it stands, so only the
// shape is checked, not whether the date or time exists.
constexpr const char* kMadePattern = "dddd-dd-dd dd:ddZ";

// Write puts this in front only when the first kept line is not a ';' comment, so a file read back
// with the header does not gain a second copy.
const char* const kHeader =
    "; VELKORA: hand corrections of foreign logs, written into the log again after each conversion.\r\n"
    "; One a line, the fields separated by tabs: log, call, multiplier, continent, made (UTC).\r\n";

std::vector<std::string> SplitTabs(const std::string& line)
{
    // Because the vector starts with one empty field, n tabs give n+1 fields: a line without tabs
    // is one field, and a trailing tab adds an empty last one.
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The lines of `text`, LF or CR LF after each (the last may have none).
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops once start reaches the end, so a text ending in LF gives no empty last line,
    // and Write's CR LF after each line gives the same lines back.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsMade(const std::string& text)
{
    if (text.size() != kMadeLength)
        return false;
    for (std::size_t i = 0; i < kMadeLength; ++i) {
        const char want = kMadePattern[i];
        // isdigit needs an unsigned char value; a byte above 0x7F held as plain char may be
        // negative.
        const auto c = static_cast<unsigned char>(text[i]);
        if (want == 'd' ? std::isdigit(c) == 0 : text[i] != want)
            return false;
    }
    return true;
}

bool HasControlOrBlank(const std::string& text, bool blanksAllowed)
{
    return std::any_of(text.begin(), text.end(), [blanksAllowed](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so CP932 texts are accepted; tabs never reach here because
        // SplitTabs has already taken them out.
        return u < 0x20 || u == 0x7F || (!blanksAllowed && u == ' ');
    });
}

} // namespace

HandCorrections::HandCorrections(std::string path)
    : path_(std::move(path))
{}

bool HandCorrections::Parse(const std::string& line, HandCorrection& correction)
{
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() != kFields)
        return false;
    HandCorrection read{fields[0], fields[1], fields[2], fields[3], fields[4]};
    if (read.log.empty() || HasControlOrBlank(read.log, true))
        return false;
    // The call must leave at least one byte of QSOREC::call spare, and unlike the other texts it
    // may hold no blank.
    if (read.call.empty() || read.call.size() >= sizeof(QSOREC::call) || HasControlOrBlank(read.call, false))
        return false;
    if (read.multi.size() > kTextMax || read.cont.size() > kTextMax || HasControlOrBlank(read.multi, true) ||
        HasControlOrBlank(read.cont, true))
        return false;
    if (!IsMade(read.made))
        return false;
    // correction is written only once every check has passed; on false it keeps its old value.
    correction = std::move(read);
    return true;
}

std::string HandCorrections::LineOf(const HandCorrection& c)
{
    return c.log + '\t' + c.call + '\t' + c.multi + '\t' + c.cont + '\t' + c.made;
}

std::string HandCorrections::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    // The format gives the 17 characters that kMadePattern describes, so Parse accepts what Now
    // makes.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%MZ", &utc);
    return text;
}

bool HandCorrections::Read(MessageList& messages)
{
    // Cleared first, so a file that cannot be read leaves no corrections from an earlier Read.
    lines_.clear();
    std::string text;
    if (!ReadWholeFile(path_.c_str(), text)) {
        // A missing file is no error: the list simply stays empty.
        if (errno == ENOENT)
            return true;
        messages.push_back(Message::Error(TextId::CannotOpen, path_));
        return false;
    }
    unsigned number = 0;
    for (std::string& line : SplitLines(text)) {
        // number counts every line from 1, comment and blank lines too, so the warning names the
        // line as an editor shows it.
        ++number;
        Line read;
        if (line.empty() || line[0] == ';') {
            read.text = std::move(line);
        } else if (Parse(line, read.correction)) {
            read.isCorrection = true;
        } else {
            messages.push_back(Message::Warning(TextId::CorrectionLineNotRead, number, path_));
            // The unread line is kept as text, so Write puts it back unchanged.
            read.text = std::move(line);
        }
        lines_.push_back(std::move(read));
    }
    return true;
}

bool HandCorrections::Write(MessageList& messages) const
{
    CFileReplace replace(path_.c_str());
    if (!replace.Begin(false)) {
        messages.push_back(Message::UpdateFailed(replace.Error()));
        return false;
    }
    std::string text;
    // rfind(';', 0) == 0 tests whether the first line starts with ';'.
    const bool hasHeader = !lines_.empty() && !lines_.front().isCorrection && lines_.front().text.rfind(';', 0) == 0;
    if (!hasHeader)
        text = kHeader;
    for (const Line& line : lines_)
        text += (line.isCorrection ? LineOf(line.correction) : line.text) + "\r\n";
    std::FILE* file = OpenFile(replace.NewPath(), "wb");
    // fclose can fail while flushing buffered data, so its result counts too; only a fully written
    // new file is committed.
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file != nullptr && std::fclose(file) != 0)
        written = false;
    if (!written || !replace.Commit()) {
        messages.push_back(Message::UpdateFailed(replace.Error()));
        return false;
    }
    return true;
}

// Log paths match only byte for byte; the results are copies.
std::vector<HandCorrection> HandCorrections::Of(const std::string& log) const
{
    std::vector<HandCorrection> found;
    for (const Line& line : lines_)
        if (line.isCorrection && line.correction.log == log)
            found.push_back(line.correction);
    return found;
}

std::vector<HandCorrection> HandCorrections::All() const
{
    std::vector<HandCorrection> found;
    for (const Line& line : lines_)
        if (line.isCorrection)
            found.push_back(line.correction);
    return found;
}

const HandCorrection* HandCorrections::Find(const std::string& log, const std::string& call) const
{
    for (const Line& line : lines_)
        if (line.isCorrection && line.correction.log == log && line.correction.call == call)
            return &line.correction;
    return nullptr;
}

void HandCorrections::Set(const HandCorrection& correction)
{
    for (Line& line : lines_) {
        if (line.isCorrection && line.correction.log == correction.log && line.correction.call == correction.call) {
            line.correction = correction;
            return;
        }
    }
    // A new correction goes at the end, after any comment or unread lines; a replaced one keeps
    // its place.
    Line added;
    added.isCorrection = true;
    added.correction = correction;
    lines_.push_back(std::move(added));
}

bool HandCorrections::Remove(const std::string& log, const std::string& call)
{
    // Read keeps duplicate log and call pairs as they are; only the first of them is removed.
    const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.isCorrection && line.correction.log == log && line.correction.call == call;
    });
    if (found == lines_.end())
        return false;
    lines_.erase(found);
    return true;
}

std::string HandCorrections::Lines() const
{
    std::string text;
    for (const Line& line : lines_)
        if (line.isCorrection)
            text += LineOf(line.correction) + "\r\n";
    return text;
}

int HandCorrections::Merge(const std::string& text)
{
    int taken = 0;
    for (const std::string& line : SplitLines(text)) {
        HandCorrection correction;
        if (!Parse(line, correction))
            continue;
        // A later line with the same log and call replaces an earlier one, yet both add to taken,
        // so taken can exceed the number of corrections added.
        Set(correction);
        ++taken;
    }
    return taken;
}
