// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/CFileReplace.h"
#include "util/FileSystem.h"

#include "support/Files.h"
#include "support/Portable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Bytes that a text-mode read or write would change or stop at: the end-of-
// file mark 0x1A (a TARNO log's header holds one), CR LF, a lone LF, NUL.
const std::string kTrickyBytes = std::string("LOG\x1a\r\n\n\r\0\xff\x1a", 11) + std::string(70000, '\x1a') + "end";

TEST(CFileReplaceTest, ACopyHoldsEveryByteOfTheTarget)
{
    TempDir dir;
    const std::string target = dir / "VELKORA.LGD";
    WriteFile(target, kTrickyBytes);
    CFileReplace replace(target.c_str());
    ASSERT_TRUE(replace.Begin(true)) << replace.Error().Reason();
    EXPECT_TRUE(ReadFile(replace.NewPath()) == kTrickyBytes) << "the copy differs";
    std::FILE* f = OpenFile(replace.NewPath(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, 0, SEEK_END), 0);
    ASSERT_GE(std::fputs("\n+", f), 0);
    std::fclose(f);
    ASSERT_TRUE(replace.Commit()) << replace.Error().Reason();
    EXPECT_TRUE(ReadFile(target) == kTrickyBytes + "\n+") << "the replacement differs";
}

TEST(CFileReplaceTest, DocumentHeldOpenElsewhereKeepsItsNewCopyBeside)
{
#ifndef _WIN32
    GTEST_SKIP() << "only Windows refuses to replace a file that another program holds open";
#else
    TempDir dir;
    const std::string target = dir / "JA1ZZZ.sum";
    WriteFile(target, "old");
    // The C runtime opens without letting others delete or rename the file,
    // as an editor does.
    std::FILE* held = OpenFile(target.c_str(), "rb");
    ASSERT_NE(held, nullptr);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        CFileReplace replace(target.c_str());
        replace.KeepWhenHeld(keep);
        ASSERT_TRUE(replace.Begin(false));
        WriteFile(replace.NewPath(), "new");
        EXPECT_FALSE(replace.Commit());
        EXPECT_EQ(replace.Error().code, EBUSY);
        EXPECT_EQ(replace.KeptPath(), keep ? dir / "JA1ZZZ-new.sum" : "");
        EXPECT_EQ(ReadFile(dir / "JA1ZZZ-new.sum"), keep ? "new" : "");
    }
    std::fclose(held);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(FsPath(dir.Path())), std::filesystem::directory_iterator()),
        2)
        << "a new file was left behind";
#endif
}

} // namespace
