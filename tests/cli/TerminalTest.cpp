// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

#include "util/Globals.h"
#include "util/MessageBox.h"
#include "support/MessageLanguage.h"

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

TEST(TerminalTest, MessageBoxesPrintTitleAndTextInUtf8)
{
    MessageBoxHandler savedHandler = SetMessageBoxHandler(nullptr);
    StartTerminal(0, nullptr); // as main() does
    InstallTerminalMessageHandler();
    MessageLanguage language(false);
    testing::internal::CaptureStderr();
    WarningBox("%s", "\x8c\x78\x8d\x90");
    int answer = YesNoBox("Overwrite?");
    int answerCancel = YesNoCancelBox("Save?");
    // A box's CR LF line ends reach the terminal as LF, once.
    InfoBox("one\r\ntwo");
    std::string printed = testing::internal::GetCapturedStderr();
    SetMessageBoxHandler(savedHandler);

    EXPECT_EQ(printed, "\xe8\xad\xa6\xe5\x91\x8a: \xe8\xad\xa6\xe5\x91\x8a\nVELKORA: Overwrite?\nVELKORA: Save?\n"
                       "VELKORA: one\ntwo\n");
    EXPECT_EQ(answer, IdNo);
    EXPECT_EQ(answerCancel, IdCancel);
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
