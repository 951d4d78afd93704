// SPDX-License-Identifier: GPL-3.0-or-later
// A file or folder named in a message is named as the user typed it: the
// path is the system's text, never read again as Shift-JIS.
#include "support/AsOrdinaryUser.h"
#include "support/CliRunner.h"
#include "support/Portable.h"
#include "util/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// 見張り ログ.lgd and 見張り: names whose UTF-8 bytes read as Shift-JIS
// would become other characters.
const std::string kLogName = "\xe8\xa6\x8b\xe5\xbc\xb5\xe3\x82\x8a \xe3\x83\xad\xe3\x82\xb0.lgd";
const std::string kFolderName = "\xe8\xa6\x8b\xe5\xbc\xb5\xe3\x82\x8a";

// A log the user may not read, and a program folder that takes no new file,
// each in both languages: the message holds the path byte for byte.
TEST(FileNamesInMessagesTest, UnreadableLogAndRefusingFolderAreNamedAsTyped)
{
    SKIP_ON_WINDOWS(kNoFolderWriteBit);
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    // The checks run as an ordinary user, who must reach the folder and
    // write the runner's own files into it.
    chmod(dir.Path().c_str(), 0777);
    const std::string sample = ReadFile(VELKORA_SOURCE_DIR "/data/SAMPLE.LGD");
    const std::string unreadable = dir / kLogName;
    WriteFile(unreadable, sample);
    chmod(unreadable.c_str(), 0);
    const std::string readable = dir / "SAMPLE.LGD";
    WriteFile(readable, sample);
    chmod(readable.c_str(), 0644);
    const std::string folder = dir / (kFolderName + "/");
    ASSERT_TRUE(std::filesystem::create_directory(FsPath(folder)));
    WriteFile(folder + "ARRL.DX", ReadFile(VELKORA_SOURCE_DIR "/data/ARRL.DX"));
    chmod((folder + "ARRL.DX").c_str(), 0644);
    chmod(folder.c_str(), 0555);

    const std::string japaneseRefused = "\xe3\x83\x95\xe3\x82\xa9\xe3\x83\xab\xe3\x83\x80 '"; // フォルダ '
    RunAsOrdinaryUser([&] {
        bool ok = true;
        for (const char* lang : {"en", "ja"}) {
            const CliRun cannotOpen = RunCli(dir, {"totalize", "--folder", dir.Path(), "--call", "JA1ZZZ", "--year",
                                                   "2026", "--lang", lang, unreadable});
            // The log file's own message is English in both languages.
            const std::string opened = "Cannot open '" + unreadable + "'.";
            EXPECT_NE(cannotOpen.err.find(opened), std::string::npos) << cannotOpen.err;
            ok = ok && cannotOpen.exitCode == 1 && cannotOpen.err.find(opened) != std::string::npos;

            const CliRun refused = RunCli(dir, {"totalize", "--folder", folder, "--call", "JA1ZZZ", "--year", "2026",
                                                "--lang", lang, readable});
            const std::string named = std::string(lang) == std::string("en")
                                          ? "No new file can be made in the folder '" + folder + "'"
                                          : japaneseRefused + folder + "'";
            EXPECT_NE(refused.err.find(named), std::string::npos) << refused.err;
            ok = ok && refused.exitCode == 1 && refused.err.find(named) != std::string::npos;
        }
        return ok;
    });
    chmod(folder.c_str(), 0755);
}

// A document held open by another program cannot be replaced (Windows
// only): the message names it, and its new copy, in a folder of Japanese
// name as typed.
TEST(FileNamesInMessagesTest, HeldOpenDocumentIsNamedAsTyped)
{
#ifndef _WIN32
    GTEST_SKIP() << "only Windows refuses to replace a file that another program holds open";
#else
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    const std::string folder = dir / (kFolderName + "/");
    ASSERT_TRUE(std::filesystem::create_directory(FsPath(folder)));
    WriteFile(folder + "ARRL.DX", ReadFile(VELKORA_SOURCE_DIR "/data/ARRL.DX"));
    const std::string log = folder + kLogName;
    WriteFile(log, ReadFile(VELKORA_SOURCE_DIR "/data/SAMPLE.LGD"));
    const std::vector<std::string> totalize = {"totalize", "--folder", folder, "--call",  "JA1ZZZ",
                                               "--year",   "2026",     "--lang", "en", log};
    ASSERT_EQ(RunCli(dir, totalize).exitCode, 0);
    std::FILE* held = OpenFile((folder + "JA1ZZZ.sum").c_str(), "rb");
    ASSERT_NE(held, nullptr);
    const CliRun run = RunCli(dir, totalize);
    std::fclose(held);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("'" + folder + "JA1ZZZ.sum' is open in another program and could not be replaced, so the "
                                          "documents were left as they were. The new ones are '" + folder +
                                          "JA1ZZZ-new.txt', '" + folder + "JA1ZZZ-new.sum', '" + folder +
                                          "JA1ZZZ-new.ana'."),
              std::string::npos)
        << run.err;
#endif
}

} // namespace
