// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Terminal.h"

#include "util/Globals.h"
#include "util/MessageBox.h"
#include "support/MessageLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalTest, MessageBoxesPrintTitleAndTextInUtf8)
{
    MessageBoxHandler savedHandler = SetMessageBoxHandler(nullptr);
    InstallTerminalMessageHandler();
    MessageLanguage language(false);
    testing::internal::CaptureStderr();
    WarningBox("%s", "\x8c\x78\x8d\x90");
    int answer = YesNoBox("Overwrite?");
    int answerCancel = YesNoCancelBox("Save?");
    std::string printed = testing::internal::GetCapturedStderr();
    SetMessageBoxHandler(savedHandler);

    EXPECT_EQ(printed, "\xe8\xad\xa6\xe5\x91\x8a: \xe8\xad\xa6\xe5\x91\x8a\nVELKORA: Overwrite?\nVELKORA: Save?\n");
    EXPECT_EQ(answer, IdNo);
    EXPECT_EQ(answerCancel, IdCancel);
}

} // namespace
