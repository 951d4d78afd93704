// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

#include "util/Globals.h"
#include "util/Message.h"
#include "util/ProgramFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include "util/WideText.h"
#include <windows.h>
#else
#include "support/CliRunner.h"
#endif

namespace {

// Messages print as "Title: text" in the language asked for, a path as the
// user typed it (never read as CP932), a message's CR LF line ends as LF,
// and a refusing folder with the terminal's own advice.
TEST(TerminalTest, MessagesPrintTitleAndTextInUtf8)
{
    StartTerminal(0, nullptr); // as main() does
    const std::string path = "/tmp/\xe8\xa6\x8b\xe5\xbc\xb5\xe3\x82\x8a \xe3\x83\xad\xe3\x82\xb0.lgd"; // 見張り ログ.lgd
    MessageList messages = {Message::Error(TextId::LogBadFormat, path), Message::Info(TextId::NoSstv, path),
                            Message::FolderRefused("/ro/", 0)};
    testing::internal::CaptureStderr();
    PrintMessages(messages, Language::Japanese);
    PrintMessages(messages, Language::English, 1, 2);
    const std::string printed = testing::internal::GetCapturedStderr();

    const std::string advice = FillPlaceholders(TextUtf8(TextId::CliFolderAdvice, false), {kUserFolderShown});
    const std::string japaneseNoSstv = FillPlaceholders(TextUtf8(TextId::NoSstv, false), {path});
    EXPECT_EQ(printed, std::string(TextUtf8(TextId::BoxTitleError, false)) + ": '" + path +
                           "' is not a correct format.\nVELKORA: " + japaneseNoSstv + "\n" +
                           TextUtf8(TextId::BoxTitleError, false) + ": " +
                           FillPlaceholders(TextUtf8(TextId::FolderRefused, false), {"/ro/", advice}) + "\nVELKORA: '" +
                           path + "' holds no SSTV QSO on 3.5 MHz and up: nothing to totalise.\n");
}

// What the system's shell makes of a command line, without the program name.
std::vector<std::string> ShellSplit(const std::string& line)
{
#ifdef _WIN32
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(Utf8ToWide(("velkora-cli " + line).c_str()).c_str(), &count);
    std::vector<std::string> args;
    for (int k = 1; k < count; ++k)
        args.push_back(WideToUtf8(wide[k]));
    LocalFree(wide);
    return args;
#else
    return SplitArgs(line);
#endif
}

// The next-step hint is pasted into the user's shell: every text must come
// back from it as it was, one argument each.
TEST(TerminalTest, ShellQuotedTextsComeBackWhole)
{
    const std::string texts[] = {
        "plain",
        "two words",
        "",
        "it's",
        "say \"hi\"",
        "C:\\Program Files\\VELKORA\\", // the closing quote must not be escaped
        "C:\\logs\\\\",                 // two backslashes at the end
        "back\\\"slash",
        "/home/ja1zzz/\xe3\x83\xad\xe3\x82\xb0 \xe3\x83\x95\xe3\x82\xa9\xe3\x83\xab\xe3\x83\x80/", // ログ フォルダ
    };
    for (const std::string& text : texts) {
        const std::vector<std::string> args = ShellSplit(ShellQuoted(text) + " " + ShellQuoted("next"));
        ASSERT_EQ(args.size(), 2u) << ShellQuoted(text);
        EXPECT_EQ(args[0], text) << ShellQuoted(text);
        EXPECT_EQ(args[1], "next");
    }
#ifdef _WIN32
    EXPECT_EQ(ShellQuoted("C:\\x y\\"), "\"C:\\x y\\\\\"") << "no POSIX quotes for cmd.exe";
#endif
}

} // namespace
