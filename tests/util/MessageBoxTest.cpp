// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Globals.h"
#include "util/MessageBox.h"

#include "support/RecordedMessages.h"
#include "support/TempDir.h"
#include "support/MessageLanguage.h"
#include "support/Portable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Each test owns a MessageLanguage built with false, the same value Set is given for a Japanese
// case below; every case sets the language it needs before asking for a box.
class MessageBoxTest : public ::testing::Test {
protected:
    MessageLanguage language_{false};
};

TEST_F(MessageBoxTest, KindsTitlesAndFormatting)
{
    // english is an int32_t, not a bool, so that a value other than 1 can be tried; it reaches the
    // language only through c.english != 0.
    struct Case {
        int32_t english;
        MessageBoxKind kind;
        const char* title;
    };
    // Info and both question kinds keep one title in either language, and only Error and Warning
    // take a Japanese title when english is 0. In the last case 5 != 0 gives Set(true), so the
    // English "Error" is expected.
    const Case cases[] = {
        {1, MbInfo, "VELKORA"},    {0, MbInfo, "VELKORA"},
        {1, MbError, "Error"},     {0, MbError, "\xb4\xd7\xb0"},
        {1, MbWarning, "Warning"}, {0, MbWarning, "\x8c\x78\x8d\x90"},
        {1, MbYesNo, "VELKORA"},   {0, MbYesNoCancel, "VELKORA"},
        {5, MbError, "Error"}, // any non-zero value is English
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so Count() == 1 checks only the box this case asked for.
        RecordedMessages boxes;
        language_.Set(c.english != 0);
        // Every box function formats printf-style: "n=%d %s" with 3 and "x" gives the expected
        // "n=3 x", whatever the kind.
        switch (c.kind) {
        case MbInfo: InfoBox("n=%d %s", 3, "x"); break;
        case MbError: ErrorBox("n=%d %s", 3, "x"); break;
        case MbWarning: WarningBox("n=%d %s", 3, "x"); break;
        case MbYesNo: YesNoBox("n=%d %s", 3, "x"); break;
        case MbYesNoCancel: YesNoCancelBox("n=%d %s", 3, "x"); break;
        }
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes[0].kind, c.kind);
        EXPECT_EQ(boxes[0].title, c.title) << c.kind << " english=" << c.english;
        EXPECT_EQ(boxes[0].text, "n=3 x");
    }
}

TEST_F(MessageBoxTest, QuestionsGiveTheButtonPressed)
{
    RecordedMessages boxes;
    // Queued answers are handed out one per question, in the order they were queued: Yes, then No,
    // then Cancel.
    boxes.Answer(IdYes);
    boxes.Answer(IdNo);
    boxes.Answer(IdCancel);
    EXPECT_EQ(YesNoBox("q1"), IdYes);
    EXPECT_EQ(YesNoBox("q2"), IdNo);
    EXPECT_EQ(YesNoCancelBox("q3"), IdCancel);
}

// OnShow runs while the outer box is showing. Boxes asked for then never reach the recorder: the
// questions get No and Cancel as if declined, and the inner InfoBox is dropped, so only "outer" is
// counted.
TEST_F(MessageBoxTest, BoxAskedWhileOneIsShowingIsNotShown)
{
    RecordedMessages boxes;
    boxes.AnswerAlways(IdYes);
    int inner = 0;
    int innerCancel = 0;
    boxes.OnShow([&] {
        inner = YesNoBox("inner");
        innerCancel = YesNoCancelBox("inner");
        InfoBox("inner");
    });
    ErrorBox("outer");
    EXPECT_EQ(inner, IdNo);
    EXPECT_EQ(innerCancel, IdCancel);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes[0].text, "outer");
    // Once the box has gone, boxes show again.
    EXPECT_EQ(YesNoBox("after"), IdYes);
    EXPECT_EQ(boxes.Count(), 2u);
}

// Formatted text longer than 1023 bytes keeps only its first 1023 bytes.
TEST_F(MessageBoxTest, LongMessageIsCutAt1023Bytes)
{
    RecordedMessages boxes;
    std::string longText(5000, 'x');
    InfoBox("%s", longText.c_str());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes[0].text, std::string(1023, 'x'));
}

// Recorders nest: the inner one takes every box while it lives, and after it is destroyed the
// outer one receives boxes again, having seen nothing sent to the inner one.
TEST_F(MessageBoxTest, RecorderRestoresThePreviousHandler)
{
    RecordedMessages outer;
    {
        RecordedMessages inner;
        InfoBox("to inner");
        EXPECT_EQ(inner.Count(), 1u);
    }
    InfoBox("to outer");
    ASSERT_EQ(outer.Count(), 1u);
    EXPECT_EQ(outer[0].text, "to outer");
}

// Only an existing file without write permission gets the read-only wording, which is Japanese for
// a Japanese reader. Any other failure, including a missing file, gets "Could not update" in
// English in both languages.
TEST_F(MessageBoxTest, UpdateFailedBoxTellsReadOnlyFromOtherFailures)
{
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    std::string path = dir / "VELKORA.LGD";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::string missing = dir / "missing.lgd";

    struct Case {
        int32_t english;
        bool readOnly;
        const std::string* file;
        std::string text;
    };
    const Case cases[] = {
        {1, true, &path, "'" + path + "' is read-only (fail to update)."},
        {0, true, &path,
         "'" + path +
             "'\x82\xaa \x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97p \x82\xc9\x90\xdd\x92\xe8\x82\xb3\x82\xea\x82\xc4"
             "\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x8dX\x90V\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd."},
        {1, false, &path, "Could not update '" + path + "'"},
        {0, false, &path, "Could not update '" + path + "'"},
        {1, false, &missing, "Could not update '" + missing + "'"},
    };
    for (const Case& c : cases) {
        // The cases share one file, so its mode is set before each case rather than carried over
        // from the previous one.
        chmod(path.c_str(), c.readOnly ? 0444 : 0644);
        language_.Set(c.english != 0);
        RecordedMessages boxes;
        UpdateFailedBox(FileError{*c.file});
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes[0].kind, MbError);
        EXPECT_EQ(boxes[0].text, c.text);
    }
}

TEST_F(MessageBoxTest, DefaultHandlerAnswersNoAndCancel)
{
    // SetMessageBoxHandler returns the handler it replaces. With nullptr the default one prints to
    // stderr and declines every question, and the recorder's handler is restored once the output
    // is captured.
    MessageBoxHandler saved = SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    int yesNo = YesNoBox("Overwrite %s?", "x");
    int yesNoCancel = YesNoCancelBox("Save?");
    std::string printed = testing::internal::GetCapturedStderr();
    SetMessageBoxHandler(saved);
    EXPECT_EQ(yesNo, IdNo);
    EXPECT_EQ(yesNoCancel, IdCancel);
    EXPECT_NE(printed.find("VELKORA: Overwrite x?"), std::string::npos) << printed;
}

} // namespace
