// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/PathUtil.h"

#include "support/TempDir.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ExtensionOf returns a pointer into the path just after its last dot, or to the path's end when
// it has none. A dot that starts the path, as in ".lgd", or ends it, as in "x.", gives an empty
// extension. The search does not stop at '/', so "dir.d/file" yields "d/file".
TEST(ExtensionOfTest, Table)
{
    struct Case {
        const char* path;
        const char* ext;
    };
    const Case cases[] = {
        {"log.lgd", "lgd"},
        {".lgd", ""},
        {"a.b.adi", "adi"},
        {"noext", ""},
        {"dir.d/file", "d/file"}, // a folder's dot counts
        {"", ""},
        {"x.", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ExtensionOf(c.path), c.ext) << c.path;
    const char* path = "noext";
    // No copy is made: for a path without a dot the result points at the path's own terminating
    // NUL, five bytes in.
    EXPECT_EQ(ExtensionOf(path), path + 5);
}

// SetExtension rewrites the path in place from its last dot, or appends when there is no dot, and
// leaves an empty path empty. Unlike ExtensionOf, it replaces a leading dot, so ".lgd" becomes
// ".txt".
TEST(SetExtensionTest, Table)
{
    struct Case {
        const char* path;
        const char* ext;
        const char* result;
    };
    const Case cases[] = {
        {"log.lgd", ".txt", "log.txt"}, {".lgd", ".txt", ".txt"},      {"noext", ".sum", "noext.sum"}, {"", ".txt", ""},
        {"a.b.c", ".ana", "a.b.ana"},   {"dir.d/file", ".x", "dir.x"},
    };
    for (const Case& c : cases) {
        char path[64];
        std::strcpy(path, c.path);
        EXPECT_STREQ(SetExtension(path, c.ext), c.result) << c.path;
    }
}

// DirOfPath copies the path up to and including its last '/', or nothing when there is no
// separator.
TEST(DirOfPathTest, FolderUpToTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* dir;
    };
    const Case cases[] = {
        {"/opt/velkora/velkora", "/opt/velkora/"},
        {"/velkora", "/"},
        {"velkora", ""},
        {"logs/2009/", "logs/2009/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char out[kDirOfPathSize];
        DirOfPath(out, c.path);
        EXPECT_STREQ(out, c.dir) << c.path;
    }
}

// A 200-character folder is cut to 127 characters and its NUL, and the byte at kDirOfPathSize is
// left untouched.
TEST(DirOfPathTest, KeepsAtMost127Characters)
{
    std::string longPath = "/" + std::string(200, 'd') + "/file";
    char out[kDirOfPathSize + 8];
    std::memset(out, '#', sizeof out);
    DirOfPath(out, longPath.c_str());
    EXPECT_EQ(std::strlen(out), 127u);
    EXPECT_EQ(out[kDirOfPathSize], '#');
}

TEST(FileExistsTest, FilesNotFolders)
{
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    WriteFile(dir / "a.txt", "x");
    EXPECT_TRUE(FileExists((dir / "a.txt").c_str()));
    EXPECT_FALSE(FileExists((dir / "missing.txt").c_str()));
    EXPECT_FALSE(FileExists(dir.Path().c_str()));
}

// A file counts as read-only only when no one has the write bit. 0464 gives the group write
// permission, so the file is not read-only even for a user who cannot write it, and a missing file
// is not read-only either.
TEST(IsReadOnlyFileTest, NoWriteBitAtAll)
{
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    std::string path = dir / "f.ini";
    WriteFile(path, "x");
    EXPECT_FALSE(IsReadOnlyFile(path.c_str()));
    chmod(path.c_str(), 0444);
    EXPECT_TRUE(IsReadOnlyFile(path.c_str()));
    // Someone may write it: not read-only, whoever we are.
    chmod(path.c_str(), 0464);
    EXPECT_FALSE(IsReadOnlyFile(path.c_str()));
    EXPECT_FALSE(IsReadOnlyFile((dir / "missing").c_str()));
}

} // namespace
