// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli totalize on a file whose content is not the log its name
// says: a picture renamed, random bytes, an empty file. Each is refused in
// words that say so, and neither the log converted before nor the
// documents of the run before are touched.
#include "import/ImportFixture.h"
#include "support/CliRunner.h"

#include <filesystem>

namespace {

CliRun Totalize(const TempDir& dir, const std::string& log)
{
    return RunCli(dir, {"totalize", "--folder", dir.Path(), "--year", "2025", "--call", "JA1ZZZ", "--lang", "en", log});
}

} // namespace

TEST(WrongContent, IsRefusedAndLeavesTheUsersFilesAlone)
{
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    std::filesystem::copy_file(std::string(VELKORA_SOURCE_DIR) + "/data/ARRL.DX", dir / "ARRL.DX");
    WriteFile(dir / "contest.adi", "<CALL:6>JA1ABC <QSO_DATE:8>20250815 <TIME_ON:4>1230 <MODE:4>SSTV <BAND:3>20m "
                                   "<RST_SENT:6>595001 <RST_RCVD:6>595003 <EOR>\n");
    const CliRun first = Totalize(dir, dir / "contest.adi");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const char* const kept[] = {"VELKORA.LGD", "JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana"};
    std::vector<std::string> before;
    for (const char* name : kept)
        before.push_back(ReadFile(dir / name));

    struct Case {
        const char* name;
        std::string content;
        const char* said; // after the quoted path
    };
    const char* const notAdif = " is not an ADIF file.";
    const char* const notLog200 = " is not a LOG200 (.l2) file.";
    const char* const notHamlog = " is not a Turbo HAMLOG (.dbs) file that VELKORA can read.";
    const char* const notLog = " is not a correct format.";
    const Case cases[] = {
        {"picture.adi", PngStart(), notAdif},
        {"random.ADIF", RandomBytes(2000), notAdif},
        {"empty.adi", "", notAdif},
        {"picture.l2", PngStart() + RandomBytes(300), notLog200},
        {"random.L2", RandomBytes(2000), notLog200},
        {"empty.l2", "", notLog200},
        {"picture.dbs", PngStart(), notHamlog},
        {"random.DBS", RandomBytes(2000), notHamlog},
        {"empty.dbs", "", notHamlog},
        {"withtexts.dbs", PngStart(), notHamlog},
        {"picture.lgd", PngStart(), notLog},
        {"random.lgd", RandomBytes(2000), notLog},
        {"empty.lgd", "", notLog},
    };
    // A table file with its text file beside it is refused as one without.
    WriteFile(dir / "withtexts.DBR", HamTexts().file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        WriteFile(path, c.content);
        const CliRun run = Totalize(dir, path);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("Error: '" + path + "'" + c.said + "\n"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        for (size_t k = 0; k < std::size(kept); ++k)
            EXPECT_EQ(ReadFile(dir / kept[k]), before[k]) << kept[k];
    }
}
