// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"
#include "util/ProgramFolder.h"

#include <cstdarg>
#include <cstdio>

#ifdef _WIN32
#include "util/WideText.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {


#ifdef _WIN32
// The console behind stream, or nullptr when it goes to a file or a pipe.
HANDLE ConsoleOf(std::FILE* stream)
{
    HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}
#endif

} // namespace

std::string TerminalLines(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

void PrintMessages(const MessageList& messages, Language language, std::size_t first, std::size_t last)
{
    // The terminal's user has --folder, or the per-user folder.
    const std::string advice =
        FillPlaceholders(TextUtf8(TextId::CliFolderAdvice, IsEnglish(language)), {kUserFolderShown});
    for (std::size_t i = first; i < messages.size() && i < last; ++i) {
        const std::string lines = TerminalLines(MessageUtf8(messages[i], language, advice));
        std::fflush(stdout); // what came before the message stays before it
        PrintText(stderr, std::string(MessageTitleUtf8(messages[i].kind, language)) + ": " + lines + "\n");
    }
}

std::vector<std::string> StartTerminal(int argc, char** argv)
{
#ifdef _WIN32
    // Bytes out as they are: the C runtime's text mode would turn every LF
    // into CR LF, and a CR LF into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        std::vector<std::string> args;
        for (int k = 0; k < count; ++k)
            args.push_back(WideToUtf8(wide[k]));
        LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv, argv + argc);
}

void PrintText(std::FILE* stream, const std::string& utf8)
{
#ifdef _WIN32
    if (HANDLE console = ConsoleOf(stream)) {
        std::fflush(stream);
        const std::wstring wide = Utf8ToWide(utf8.c_str());
        DWORD written = 0;
        WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
#endif
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    if (stream == stderr)
        std::fflush(stream);
}

void Print(std::FILE* stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, again);
        text.pop_back();
        PrintText(stream, text);
    }
    va_end(again);
}

std::string ShellQuoted(const std::string& text)
{
#ifdef _WIN32
    // Backslashes are doubled only before a quote (the closing one too).
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
#else
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
#endif
}
