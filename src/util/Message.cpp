// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Message.h"

#include "util/Cp932.h"
#include "util/PathUtil.h"

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

Message Message::UpdateFailed(const FileError& error)
{
    const std::string& path = error.path;
    // FileExists adds to the read-only test that the path is no folder and opens for reading; a
    // folder or unreadable file gets CouldNotUpdate.
    const bool readOnly = FileExists(path.c_str()) && IsReadOnlyFile(path.c_str());
    Message message = Error(readOnly ? TextId::ReadOnlyNotUpdated : TextId::CouldNotUpdate, path);
    message.reason = error.Reason();
    message.refusingFolder = error.refusingFolder;
    return message;
}

Message Message::FolderRefused(const std::string& folder, int error)
{
    Message message = Error(TextId::FolderRefused);
    // Error 0 leaves the reason empty, so MessageUtf8 adds no reason line.
    message.reason = error != 0 ? std::string(std::strerror(error)) : std::string();
    message.refusingFolder = folder;
    return message;
}

Message Message::HeldOpen(const std::string& path, const std::string& kept)
{
    return Error(TextId::HeldOpen, path, kept);
}

void Append(MessageList& list, MessageList&& more)
{
    list.insert(list.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    // Leaves `more` empty rather than holding moved-from messages.
    more.clear();
}

std::string Cp932Arg(const std::string& cp932)
{
    return Cp932ToUtf8(cp932.c_str());
}

const char* MessageTitleUtf8(MessageKind kind, Language language)
{
    switch (kind) {
    case MessageKind::Error: return TextUtf8(TextId::BoxTitleError, IsEnglish(language));
    case MessageKind::Warning: return TextUtf8(TextId::BoxTitleWarning, IsEnglish(language));
    case MessageKind::Info: break;
    }
    // Info has no catalogue title; the program name is the same in both languages.
    return "VELKORA";
}

std::string FillPlaceholders(const char* format, const std::vector<std::string>& args)
{
    std::string out;
    std::size_t next = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // "%%" writes one '%' and takes no argument.
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        const char* start = p++;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.')
            for (++p; *p >= '0' && *p <= '9'; ++p) {}
        // Length modifiers are skipped from here and left out of the rebuilt conversion.
        const char* length = p;
        while (*p && std::strchr("hlzjt", *p))
            ++p;
        // A format ending inside a placeholder drops it and ends the text.
        if (!*p)
            break;
        assert(next < args.size() && "a message with fewer arguments than its text's placeholders");
        // Past the assert, a missing argument is the empty text, which a number conversion prints
        // as 0.
        const std::string arg = next < args.size() ? args[next] : std::string();
        ++next;
        if (std::strchr("diuxX", *p)) {
            // Rebuilt with ll so every number is read as 64-bit: "%02lu" with "7" becomes "%02llu"
            // and prints "07"; %i is printed as %d. Other conversions (%s, %c) insert the text as
            // is.
            const std::string conversion = std::string(start, length) + "ll" + (*p == 'i' ? 'd' : *p);
            char number[64];
            if (*p == 'd' || *p == 'i')
                std::snprintf(number, sizeof number, conversion.c_str(), std::strtoll(arg.c_str(), nullptr, 10));
            else
                std::snprintf(number, sizeof number, conversion.c_str(), std::strtoull(arg.c_str(), nullptr, 10));
            out += number;
        } else {
            out += arg;
        }
    }
    return out;
}

std::string FillNumbered(const char* format, const std::vector<std::string>& args)
{
    std::string out;
    for (const char* p = format; *p; ++p) {
        // n is only used after p[1] is checked to be a digit: "%2" with two args gives the second;
        // "%5" with two args stays as written.
        const auto n = static_cast<std::size_t>(p[1] - '1');
        if (*p == '%' && p[1] >= '1' && p[1] <= '9' && n < args.size()) {
            out += args[n];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

namespace {

std::string FolderRefusedLine(const std::string& folder, Language language, const std::string& advice)
{
    return FillPlaceholders(TextUtf8(TextId::FolderRefused, IsEnglish(language)), {folder, advice});
}

} // namespace

std::string MessageUtf8(const Message& message, Language language, const std::string& folderAdvice)
{
    const bool folderOnly = message.text == TextId::FolderRefused;
    // japaneseOnly holds the catalogue texts and textId arguments in Japanese; the refusing-folder
    // line still follows `language`.
    const bool english = IsEnglish(language) && !message.japaneseOnly;
    std::vector<std::string> args;
    for (const MessageArg& arg : message.args)
        args.push_back(arg.textId ? std::string(TextUtf8(*arg.textId, english)) : arg.text);
    // A FolderRefused message is worded from refusingFolder alone; its args are not used.
    std::string text = folderOnly ? FolderRefusedLine(message.refusingFolder, language, folderAdvice)
                                  : FillPlaceholders(TextUtf8(message.text, english), args);
    // The system's reason, on a line of its own, lets the user act on it.
    if (!message.reason.empty())
        text += "\r\n" + message.reason;
    // The folder line comes last, after the reason, and is left out when it is already the whole
    // text.
    if (!folderOnly && !message.refusingFolder.empty())
        text += "\r\n" + FolderRefusedLine(message.refusingFolder, language, folderAdvice);
    return text;
}
