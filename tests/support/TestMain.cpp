// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Portable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // No test may touch the per-user folder of whoever runs it: the
    // program's, and every velkora-cli it starts, are in a scratch folder.
    TempDir userData;
#ifdef _WIN32
    setenv("APPDATA", userData.Path().c_str(), 1);
#else
    setenv("XDG_DATA_HOME", userData.Path().c_str(), 1);
#endif
    return RUN_ALL_TESTS();
}
