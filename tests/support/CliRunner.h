// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the built velkora-cli as a user would, with a list of arguments (no
// shell in between, on any system), and reads what it printed.

#include "support/Files.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include "util/WideText.h"
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

struct CliRun {
    int exitCode; // -1 when it did not end by itself
    std::string out;
    std::string err;
};

// The text as one argument in RunCli's argument text (see there).
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Splits an argument text the way a POSIX shell splits words: blanks
// separate, '...' is taken as it is, a backslash outside quotes takes the
// next character.
inline std::vector<std::string> SplitArgs(const std::string& text)
{
    std::vector<std::string> args;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                args.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            word += text.substr(i + 1, end - i - 1);
            i = end == std::string::npos ? text.size() : end;
            inWord = true;
        } else if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        args.push_back(word);
    return args;
}

#ifdef _WIN32
// One argument as the C runtime's command-line parser reads it back.
inline std::wstring WindowsArg(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

inline HANDLE InheritedFile(const std::string& path, bool write)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(Utf8ToWide(path.c_str()).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

// Starts the program at `exe` with `args`, its standard streams on the
// files in, out and err (an empty err: on out too, as a terminal shows
// them), and waits for it. The exit code; -1 when it could
// not be started or did not end by itself.
inline int SpawnAndWait(const std::string& exe, const std::vector<std::string>& args, const std::string& in,
                        const std::string& out, const std::string& err)
{
#ifdef _WIN32
    std::wstring line = WindowsArg(Utf8ToWide(exe.c_str()));
    for (const std::string& arg : args)
        line += L" " + WindowsArg(Utf8ToWide(arg.c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritedFile(in, false);
    startup.hStdOutput = InheritedFile(out, true);
    startup.hStdError = err.empty() ? startup.hStdOutput : InheritedFile(err, true);
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    DWORD code = static_cast<DWORD>(-1);
    if (started) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    if (!err.empty())
        CloseHandle(startup.hStdError);
    return started ? static_cast<int>(code) : -1;
#else
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err.empty())
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = -1;
    const int failed = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

// The built velkora-cli.
inline std::string CliPath()
{
#ifdef _WIN32
    return std::string(VELKORA_BIN_DIR) + "/velkora-cli.exe";
#else
    return std::string(VELKORA_BIN_DIR) + "/velkora-cli";
#endif
}

// Runs the program at `program` (a copy of velkora-cli elsewhere, say) with
// `args`, `input` on its standard input; its streams pass through files in
// `dir`.
inline CliRun RunProgram(const std::string& program, const TempDir& dir, const std::vector<std::string>& args,
                         const std::string& input = "")
{
    const std::string in = dir / "cli-stdin.txt";
    const std::string out = dir / "cli-stdout.txt";
    const std::string err = dir / "cli-stderr.txt";
    WriteFile(in, input);
    const int code = SpawnAndWait(program, args, in, out, err);
    return CliRun{code, ReadFile(out), ReadFile(err)};
}

// The same with the arguments in one text, quoted as for a shell (Quoted).
inline CliRun RunProgram(const std::string& program, const TempDir& dir, const std::string& args,
                         const std::string& input = "")
{
    return RunProgram(program, dir, SplitArgs(args), input);
}

// Runs the built velkora-cli, as RunProgram does.
inline CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = "")
{
    return RunProgram(CliPath(), dir, args, input);
}
inline CliRun RunCli(const TempDir& dir, const std::string& args, const std::string& input = "")
{
    return RunProgram(CliPath(), dir, args, input);
}

// Runs the built velkora-cli with both its output streams in one text, in
// the order a terminal would show them.
inline std::string RunCliMerged(const TempDir& dir, const std::string& args)
{
    const std::string in = dir / "cli-stdin.txt";
    const std::string out = dir / "cli-output.txt";
    WriteFile(in, "");
    SpawnAndWait(CliPath(), SplitArgs(args), in, out, "");
    return ReadFile(out);
}
