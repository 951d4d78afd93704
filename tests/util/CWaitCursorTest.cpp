// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CWaitCursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen that records every cursor shown on it.
int16_t Screen = crDefault;
std::vector<int16_t> Shown;

int16_t GetScreen()
{
    return Screen;
}

void SetScreen(int16_t cursor)
{
    Screen = cursor;
    Shown.push_back(cursor);
}

class CWaitCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Screen = 7; // some cursor other than the default
        Shown.clear();
        SetCursorHooks(GetScreen, SetScreen);
    }
    void TearDown() override { SetCursorHooks(nullptr, nullptr); }
};

TEST_F(CWaitCursorTest, NestedObjectsEachRestoreWhatTheyFound)
{
    {
        CWaitCursor outer;
        EXPECT_EQ(Screen, crHourGlass);
        {
            CWaitCursor inner;
            EXPECT_EQ(Screen, crHourGlass);
        }
        // The inner one found the hour-glass and left it.
        EXPECT_EQ(Screen, crHourGlass);
    }
    EXPECT_EQ(Screen, 7);
    EXPECT_EQ(Shown, (std::vector<int16_t>{crHourGlass, crHourGlass, crHourGlass, 7}));
}

TEST_F(CWaitCursorTest, RestoreShowsTheOldCursorAndEndingShowsItAgain)
{
    {
        CWaitCursor wait;
        wait.Restore();
        EXPECT_EQ(Screen, 7);
        Screen = crHourGlass; // something showed the hour-glass again
    }
    EXPECT_EQ(Screen, 7);
}

TEST(CWaitCursorNoHookTest, DoesNothingWithoutAScreen)
{
    SetCursorHooks(nullptr, nullptr);
    CWaitCursor wait;
    wait.Restore();
}

} // namespace
