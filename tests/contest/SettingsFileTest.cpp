// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/SettingsFile.h"
#include "util/PathUtil.h"

#include "support/ShownMessages.h"
#include "support/TempDir.h"
#include "support/Files.h"
#include "support/Portable.h"
#include "support/WrongContent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The file dialog's first folder: HOME, set by the fixture; on Windows the
// folder the program always used there.
#ifdef _WIN32
constexpr const char* kDefaultLogFolder = "C:\\VIDRALO";
#else
// This is the value SetUp puts in HOME, so the default log folder the tests expect equals it.
constexpr const char* kDefaultLogFolder = "/home/ja1zzz";
#endif

// Builds a date at 12:00, with the third field left at 0.
LOCALTIME Date(int year, int month, int day)
{
    return LOCALTIME{
        static_cast<uint16_t>(year), static_cast<uint16_t>(month), 0, static_cast<uint16_t>(day), 12, 0, 0, 0};
}

// A fresh process's settings with the program folder in a temporary folder.
class SettingsFileTest : public ::testing::Test {
protected:
    // The temporary folder becomes the program folder, so every read and write of VELKORA.ini
    // lands there. HOME is saved and replaced so the default log folder is fixed.
    void SetUp() override
    {
        ASSERT_TRUE(dir.Ok());
        settings.ProgramFolder = dir.Path();
        const char* home = std::getenv("HOME");
        if (home != nullptr)
            savedHome = home;
        setenv("HOME", "/home/ja1zzz", 1);
    }
    // Puts HOME back, or unsets it when it was unset or empty before the test.
    void TearDown() override
    {
        if (savedHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", savedHome.c_str(), 1);
    }
    // Gives the settings file in the program folder, which ReadSettings and WriteSettings both
    // use.
    std::string IniPath() const { return dir / "VELKORA.ini"; }
    // Defaults come first and the file is read over them; in the other order the defaults would
    // overwrite what was read. The fixed date of 20 August 2009 makes the default contest year
    // 2009.
    void StartUp(int32_t locale)
    {
        ApplyStartupDefaults(settings, locale, Date(2009, 8, 20));
        ReadSettings(settings);
    }

    TempDir dir;
    std::string savedHome;
    RunSettings settings;
};

// The cases straddle the August boundary. 31 July 2009 still belongs to the 2008 contest, 1 August
// opens 2009, and 15 January 2010 stays with 2009.
TEST(DefaultContestYearTest, YearBeforeAugustIsTheLastOne)
{
    struct Case {
        int year, month, day;
        int32_t contestYear;
    };
    const Case cases[] = {
        {2009, 7, 31, 2008},
        {2009, 8, 1, 2009},
        {2010, 1, 15, 2009},
        {2009, 12, 31, 2009},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultContestYear(Date(c.year, c.month, c.day)), c.contestYear)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST_F(SettingsFileTest, FirstRunDefaultsByLocale)
{
    struct Case {
        int32_t locale;
        int32_t english;
        int32_t category;
    };
    // The low 8 bits decide: 0x0411 is Japanese as a Windows locale id.
    const Case cases[] = {{0x11, 0, 0}, {0x0411, 0, 0}, {0x09, 1, 1}, {0x0409, 1, 1}, {0x07, 1, 1}};
    // Only the low byte of the locale counts: 0x0411 & 0xFF is 0x11, the same as 0x11 alone. 0x09
    // and 0x07 both give English and category 1.
    for (const Case& c : cases) {
        // Reset so that a value from the previous case cannot carry over into the next start-up.
        settings.Entrant = SYSSET{};
        StartUp(c.locale);
        EXPECT_EQ(settings.LocaleLanguage, c.locale & 0xFF);
        EXPECT_EQ(settings.English(), c.english != 0) << c.locale;
        EXPECT_EQ(settings.Entrant.Category, c.category) << c.locale;
        EXPECT_EQ(settings.Entrant.TSize, 2);
        EXPECT_EQ(settings.Entrant.First, 0);
        EXPECT_EQ(settings.Entrant.Sexual, 0);
        EXPECT_EQ(settings.Entrant.Call, "");
        EXPECT_EQ(settings.Entrant.Year, 2009);
        EXPECT_EQ(settings.Entrant.ContestName, "KIRPA SSTV activity contest");
        EXPECT_EQ(settings.LogFolder, kDefaultLogFolder);
        EXPECT_EQ(settings.FilterIndex, 1);
        EXPECT_EQ(settings.StartTime.wMonth, 8);
    }
}

// The log-file dialog first opens in the user's home folder; without one,
// in the current folder.
TEST_F(SettingsFileTest, DefaultLogFolderIsTheHomeFolder)
{
    SKIP_ON_WINDOWS("the Windows build's log folder is C:\\VIDRALO, whatever HOME says");
    // Without HOME the log folder is left empty.
    unsetenv("HOME");
    StartUp(0x09);
    EXPECT_EQ(settings.LogFolder, "");
    // A home folder with non-ASCII bytes comes back byte for byte, with no conversion.
    setenv("HOME", "/home/\xe5\xb1\xb1\xe7\x94\xb0", 1); // as the system keeps it
    StartUp(0x09);
    EXPECT_EQ(settings.LogFolder, "/home/\xe5\xb1\xb1\xe7\x94\xb0");
}

TEST_F(SettingsFileTest, StoredLanguageOverridesTheLocale)
{
    // A stored English=0 wins over an English locale, and any non-zero value, 5 here, means
    // English.
    WriteFile(IniPath(), "[Language]\r\nEnglish=0\r\n");
    StartUp(0x09);
    EXPECT_FALSE(settings.English());
    WriteFile(IniPath(), "[Language]\r\nEnglish=5\r\n");
    StartUp(0x11);
    EXPECT_TRUE(settings.English());
}

TEST_F(SettingsFileTest, MissingOrBrokenKeysKeepTheirDefaults)
{
    // Non-numeric values keep their default: Category=abc and an empty First stay 0, and Index=x3
    // stays 1 rather than being read as 3. The file has no Log key, so the folder stays the
    // default.
    WriteFile(IniPath(), "[Define]\r\nCall=JA1ABC\r\nSexual=1\r\nCategory=abc\r\nFirst=\r\n[Folder]\r\nIndex=x3\r\n");
    StartUp(0x11);
    EXPECT_EQ(settings.Entrant.Call, "JA1ABC");
    EXPECT_EQ(settings.Entrant.Sexual, 1);
    EXPECT_EQ(settings.Entrant.TSize, 2); // no TSize key: L
    EXPECT_EQ(settings.Entrant.Category, 0);
    EXPECT_EQ(settings.Entrant.First, 0);
    EXPECT_EQ(settings.FilterIndex, 1);
    EXPECT_EQ(settings.LogFolder, kDefaultLogFolder);
}

TEST_F(SettingsFileTest, ReadsAFileWrittenOnWindows)
{
    // "Name" in Shift-JIS, lower-case section and key names, CR LF.
    WriteFile(IniPath(),
              "[language]\r\nenglish=0\r\n[FOLDER]\r\nLOG=D:\\\x83\x8d\x83\x4f\\\r\nindex=3\r\n"
              "[Define]\r\ncall=JA1ABC\r\nName=\x8e\x52\x93\x63 \x91\xbe\x98\x59\r\nTSize=-1\r\nfirst=1\r\n");
    // Section and key names match whatever their case, CR LF ends each line, and the non-ASCII
    // bytes of the folder and name are kept untouched.
    StartUp(0x09);
    EXPECT_FALSE(settings.English());
    EXPECT_EQ(settings.LogFolder, "D:\\\x83\x8d\x83\x4f\\");
    EXPECT_EQ(settings.FilterIndex, 3);
    EXPECT_EQ(settings.Entrant.Call, "JA1ABC");
    EXPECT_EQ(settings.Entrant.Name, "\x8e\x52\x93\x63 \x91\xbe\x98\x59");
    // A negative TSize is kept as read.
    EXPECT_EQ(settings.Entrant.TSize, -1);
    EXPECT_EQ(settings.Entrant.First, 1);
    // There is no Category key, so it keeps the English locale's default of 1 even though the file
    // chose Japanese. That default follows the locale, not the stored language.
    EXPECT_EQ(settings.Entrant.Category, 1);
}

TEST_F(SettingsFileTest, LogFolderKeepsAtMost255Characters)
{
    std::string folder(300, 'f');
    WriteFile(IniPath(), "[Folder]\r\nLog=" + folder + "\r\n");
    StartUp(0x09);
    // A 300-character folder is cut to its first 255.
    EXPECT_EQ(settings.LogFolder, folder.substr(0, 255));
}

TEST_F(SettingsFileTest, WriteStoresEveryKeyAndReadsBack)
{
    StartUp(0x11);
    settings.Interface = Language::English;
    settings.LogFolder = "/home/ja1abc/logs/";
    settings.FilterIndex = 2;
    settings.Entrant.Call = "JA1ABC";
    settings.Entrant.Name = "\x8e\x52\x93\x63";
    settings.Entrant.Zip = "100-0001";
    settings.Entrant.Adr = "Tokyo";
    settings.Entrant.Mail = "ja1abc@example.jp";
    settings.Entrant.License = "1";
    settings.Entrant.Power = "50W";
    settings.Entrant.Sexual = 1;
    settings.Entrant.TSize = 3;
    settings.Entrant.Category = 1;
    settings.Entrant.First = 1;
    // Year is not written, so the reread at the end gets 2009 from the start-up date instead.
    settings.Entrant.Year = 1999; // never stored
    settings.Web.Home = "https://kirpa.example/";
    MessageList told;
    // WriteSettings returns 1 on success and adds nothing to the message list.
    ASSERT_EQ(WriteSettings(settings, told), 1);
    EXPECT_TRUE(told.empty());
    // Sections and keys come in a fixed order, and every Web key is written even when empty.
    EXPECT_EQ(ReadFile(IniPath()), "[Language]\r\nEnglish=1\r\n"
                                   "[Folder]\r\nLog=/home/ja1abc/logs/\r\nIndex=2\r\n"
                                   "[Define]\r\nCall=JA1ABC\r\nName=\x8e\x52\x93\x63\r\nZip=100-0001\r\nAdr=Tokyo\r\n"
                                   "Mail=ja1abc@example.jp\r\nLicense=1\r\nPower=50W\r\nSexual=1\r\nTSize=3\r\n"
                                   "Category=1\r\nFirst=1\r\n"
                                   "[Web]\r\nDownloadEnglish=\r\nDownloadJapanese=\r\nReflectorEnglish=\r\n"
                                   "ReflectorJapanese=\r\nHome=https://kirpa.example/\r\n");

    // Cleared so that the values checked next can only have come from the file.
    settings.Entrant = SYSSET{};
    settings.Web = WEBSET{};
    StartUp(0x11);
    EXPECT_TRUE(settings.English());
    EXPECT_EQ(settings.LogFolder, "/home/ja1abc/logs/");
    EXPECT_EQ(settings.FilterIndex, 2);
    EXPECT_EQ(settings.Entrant.Name, "\x8e\x52\x93\x63");
    EXPECT_EQ(settings.Entrant.Power, "50W");
    EXPECT_EQ(settings.Entrant.TSize, 3);
    EXPECT_EQ(settings.Entrant.First, 1);
    EXPECT_EQ(settings.Entrant.Year, 2009);
    EXPECT_EQ(settings.Web.Home, "https://kirpa.example/");
    EXPECT_EQ(settings.Web.DownloadEnglish, "");
}

TEST_F(SettingsFileTest, WebPagesComeFromTheirOwnSection)
{
    // A file written before the [Web] section existed leaves every page
    // empty (its menu item disabled); a quoted value loses its quotes.
    WriteFile(IniPath(), "[Define]\r\nCall=JA1ABC\r\n");
    StartUp(0x11);
    EXPECT_EQ(settings.Web.Home, "");
    EXPECT_EQ(settings.Web.ReflectorJapanese, "");

    // "home" matches Home and the spaces around the value are dropped. Characters such as & and %
    // inside the quotes survive.
    WriteFile(IniPath(), "[Web]\r\nhome = https://kirpa.example/ \r\n"
                         "DownloadJapanese=\"https://example.jp/velkora?a=1&b=%20\"\r\n[Define]\r\nCall=JA1ABC\r\n");
    StartUp(0x11);
    EXPECT_EQ(settings.Web.Home, "https://kirpa.example/");
    EXPECT_EQ(settings.Web.DownloadJapanese, "https://example.jp/velkora?a=1&b=%20");
    EXPECT_EQ(settings.Web.DownloadEnglish, "");
    EXPECT_EQ(settings.Entrant.Call, "JA1ABC");
}

TEST_F(SettingsFileTest, WriteKeepsForeignSectionsOfTheFile)
{
    // A section the program does not know comes first in the file.
    WriteFile(IniPath(), "[Window]\r\nLeft=10\r\n[Define]\r\nCall=OLD\r\n");
    StartUp(0x09);
    settings.Entrant.Call = "JA1ABC";
    MessageList told;
    ASSERT_EQ(WriteSettings(settings, told), 1);
    EXPECT_TRUE(told.empty());
    std::string text = ReadFile(IniPath());
    // The foreign section stays where it was, at the very start, and the old call sign is replaced
    // rather than kept beside the new one.
    EXPECT_EQ(text.find("[Window]\r\nLeft=10\r\n"), 0u) << text;
    EXPECT_NE(text.find("Call=JA1ABC\r\n"), std::string::npos);
    EXPECT_EQ(text.find("OLD"), std::string::npos);
}

TEST_F(SettingsFileTest, ReadOnlyFileGivesOneError)
{
    struct Case {
        int32_t english;
        const char* text;
    };
    const Case cases[] = {
        {1, "Cannot update VELKORA.INI"},
        {0, "VELKORA.INI\x82\xf0\x8dX\x90V\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1."},
    };
    for (const Case& c : cases) {
        WriteFile(IniPath(), "[Define]\r\nCall=OLD\r\n");
        // Made read-only so the write must fail. The permission is restored at the end of each
        // pass so the next WriteFile and the folder's removal succeed.
        ASSERT_EQ(chmod(IniPath().c_str(), 0444), 0);
        StartUp(0x09);
        settings.Interface = LanguageOf(c.english != 0);
        settings.Entrant.Call = "NEW";
        MessageList told;
        // 0 means nothing was written; exactly one error is reported and the file keeps its old
        // content.
        EXPECT_EQ(WriteSettings(settings, told), 0);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, MessageKind::Error);
        // Worded in the interface language, as the front ends word it.
        EXPECT_EQ(Shown(told[0], settings.English()).text, c.text);
        EXPECT_EQ(ReadFile(IniPath()), "[Define]\r\nCall=OLD\r\n");
        ASSERT_EQ(chmod(IniPath().c_str(), 0644), 0);
    }
}

TEST_F(SettingsFileTest, StartUpReadsTheFileBesideTheProgram)
{
    WriteFile(IniPath(), "[Define]\r\nCall=JA1ABC\r\nTSize=1\r\n");
    // Cleared so the folder must come from the program's path: the folder part of dir/velkora-cli.
    settings.ProgramFolder.clear();
    StartUpSettings(settings, (dir / "velkora-cli").c_str());
    EXPECT_EQ(settings.ProgramFolder, dir.Path());
    EXPECT_EQ(settings.Entrant.Call, "JA1ABC");
    EXPECT_EQ(settings.Entrant.TSize, 1);
    EXPECT_EQ(settings.Entrant.ContestName, "KIRPA SSTV activity contest");
    // Here the year comes from today's date, so only that it was set is checked.
    EXPECT_NE(settings.Entrant.Year, 0);
    EXPECT_EQ(settings.FilterIndex, 1);
}

// An installed program whose user changed their ARRL.DX: after an upgrade
// brought another list, start-up keeps theirs and the note names both.
TEST_F(SettingsFileTest, StartUpNotesAnOwnDxListKeptOverTheInstalledOne)
{
    SKIP_ON_WINDOWS("the per-user folder is under %APPDATA%");
    // Mirrors an installed layout, with the program in usr/bin and the shared list in
    // usr/share/velkora. XDG_DATA_HOME points into the temporary folder so the per-user copy lands
    // there.
    const std::string share = dir / "usr/share/velkora/";
    std::filesystem::create_directories(share);
    std::filesystem::create_directories(dir / "usr/bin");
    WriteFile(share + "ARRL.DX", "list 1");
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    const std::string exe = dir / "usr/bin/velkora";

    RunSettings first;
    StartUpSettings(first, exe.c_str());
    EXPECT_TRUE(DxListNote(first).empty());
    // The user edits their copy, and then a new shared list arrives as if from an upgrade.
    WriteFile(first.ProgramFile("ARRL.DX"), "my list");
    WriteFile(share + "ARRL.DX", "list 2");
    RunSettings second;
    StartUpSettings(second, exe.c_str());
    const MessageList note = DxListNote(second);
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(note[0].kind, MessageKind::Info);
    ASSERT_EQ(note[0].args.size(), 2u);
    // The note names the user's copy first and the installed list second, and the user's content
    // is left as it was.
    EXPECT_EQ(note[0].args[0].text, second.ProgramFile("ARRL.DX"));
    EXPECT_EQ(note[0].args[1].text, share + "ARRL.DX");
    EXPECT_EQ(ReadFile(second.ProgramFile("ARRL.DX")), "my list");

    // XDG_DATA_HOME is restored by hand, after every check.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// A folder given (velkora-cli --folder) is the program folder, ending in the
// separator whether or not it was given with one; its settings file is read.
TEST_F(SettingsFileTest, StartUpInAGivenFolder)
{
    WriteFile(IniPath(), "[Define]\r\nCall=JA1ABC\r\n");
    // dir.Path() ends in the separator, so dropping its last character gives the same folder
    // without one.
    const std::string withoutSeparator = dir.Path().substr(0, dir.Path().size() - 1);
    for (const std::string& folder : {dir.Path(), withoutSeparator}) {
        RunSettings given;
        const LOCALTIME date = Date(2026, 9, 1);
        // No program path is given, only the folder and a fixed date; Beside reports that the
        // settings were taken from that folder.
        EXPECT_EQ(StartUpSettings(given, nullptr, folder.c_str(), &date), ProgramFolderFound::Beside) << folder;
        // The system's own separator where one was added (a '\\' on Windows).
        EXPECT_EQ(given.ProgramFolder, folder == dir.Path() ? folder : folder + kPathSeparator) << folder;
        EXPECT_EQ(given.Entrant.Call, "JA1ABC") << folder;
        // The start time and contest year come from the date passed: 1 September 2026 lies after
        // August, so the year is 2026.
        EXPECT_EQ(given.StartTime.wDay, 1) << folder;
        EXPECT_EQ(given.Entrant.Year, 2026) << folder;
    }
}

// A file the user chooses as settings (the page's "Import VELKORA.ini") is
// taken only when it is one: a picture, an empty file or a log chosen by
// mistake leaves every setting as it was and says so.
TEST_F(SettingsFileTest, ImportTakesOnlyASettingsFile)
{
    StartUp(0x11);
    settings.Entrant.Call = "JA2YYY";
    settings.Entrant.Name = "\x8e\x52\x93\x63"; // 山田 in CP932
    settings.Entrant.Adr = "Nagoya";
    settings.Entrant.TSize = 3;
    settings.Interface = Language::English;
    settings.Web.Home = "https://kirpa.example/";
    MessageList told;
    // The file written here holds every entry, which is why the first case counts 19 of 19.
    ASSERT_EQ(WriteSettings(settings, told), 1);
    const std::string exported = ReadFile(IniPath());

    // The settings as WriteSettings stores them: every entry compared.
    const auto stored = [this] {
        RunSettings copy = settings;
        copy.ProgramFolder = dir / "stored/";
        std::filesystem::create_directories(FsPath(copy.ProgramFolder));
        MessageList ignored;
        EXPECT_TRUE(WriteSettings(copy, ignored));
        return ReadFile(copy.ProgramFile("VELKORA.ini"));
    };
    const std::string adif = "<ADIF_VER:5>3.1.4 <EOH>\r\n<CALL:6>JA1ABC <QSO_DATE:8>20250815 <EOR>\r\n";
    struct Case {
        const char* what;
        std::string content; // of the chosen file; none when null
        bool exists;
        SettingsImport::Outcome outcome;
        std::string said; // the one message (English)
        const char* call; // the call sign afterwards
    };
    // The messages use this display name, not the path chosen.ini that the file really has.
    const std::string name = "VELKORA (1).ini"; // the file's name as chosen
    const std::string refused = "'" + name + "' is not a VELKORA settings file (VELKORA.ini).";
    // The counts are entries read out of 19: the byte-order-mark case has Call and TSize, and the
    // next has Call and Name, with an empty Call shown as "(none)". A NUL byte, no known section
    // or only unknown keys under known sections are all refused alike.
    const Case cases[] = {
        {"the exported file", exported, true, SettingsImport::Outcome::Taken,
         "Settings read from '" + name + "': call sign JA2YYY, 19 of 19 entries.", "JA2YYY"},
        {"with a byte-order mark and LF line ends", "\xEF\xBB\xBF[Define]\nCall=JA3ZZZ\nTSize=1\n", true,
         SettingsImport::Outcome::Taken, "Settings read from '" + name + "': call sign JA3ZZZ, 2 of 19 entries.",
         "JA3ZZZ"},
        {"VELKORA's section without a call sign", "[Define]\r\nCall=\r\nName=Taro\r\n", true,
         SettingsImport::Outcome::Taken, "Settings read from '" + name + "': call sign (none), 2 of 19 entries.", ""},
        {"a picture", PngStart(), true, SettingsImport::Outcome::Refused, refused, "JA2YYY"},
        {"VELKORA's entries in a binary file", "[Define]\r\nCall=JA9BAD\r\n" + std::string(8, '\0'), true,
         SettingsImport::Outcome::Refused, refused, "JA2YYY"},
        {"an empty file", "", true, SettingsImport::Outcome::Refused, refused, "JA2YYY"},
        {"an ADIF log", adif, true, SettingsImport::Outcome::Refused, refused, "JA2YYY"},
        {"another program's settings", "[Other]\r\nCall=JA9BAD\r\nEnglish=0\r\n", true,
         SettingsImport::Outcome::Refused, refused, "JA2YYY"},
        {"VELKORA's sections without one of its entries", "[Define]\r\nColour=red\r\n[Web]\r\n", true,
         SettingsImport::Outcome::Refused, refused, "JA2YYY"},
        {"no such file", "", false, SettingsImport::Outcome::Refused, "Can't open '" + name + "'", "JA2YYY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same settings: the exported ones with
        // the call sign JA2YYY.
        WriteFile(IniPath(), exported);
        StartUp(0x11);
        const std::string before = stored();
        const std::string chosen = dir / "chosen.ini";
        // Removed first so the no-such-file case finds nothing left over from the previous case.
        std::filesystem::remove(FsPath(chosen));
        if (c.exists)
            WriteFile(chosen, c.content);
        const SettingsImport result = ImportSettings(settings, chosen, name);
        EXPECT_EQ(result.outcome, c.outcome);
        ASSERT_EQ(result.messages.size(), 1u);
        const bool taken = c.outcome == SettingsImport::Outcome::Taken;
        EXPECT_EQ(result.messages[0].kind, taken ? MessageKind::Info : MessageKind::Error);
        EXPECT_EQ(Shown(result.messages[0], true).utf8, c.said);
        EXPECT_EQ(settings.Entrant.Call, c.call);
        if (!taken) {
            // A refused import leaves every entry as it was.
            EXPECT_EQ(stored(), before);
        }
        // The program's own file is the caller's to write.
        EXPECT_EQ(ReadFile(IniPath()), exported);
    }
}

// What the import took, entry by entry, and its message in Japanese.
TEST_F(SettingsFileTest, ImportReadsTheEntriesTheFileHolds)
{
    StartUp(0x11);
    settings.Entrant.Call = "JA1OLD";
    settings.Entrant.Adr = "Sapporo";
    const std::string chosen = dir / "chosen.ini";
    WriteFile(chosen, "[Language]\r\nEnglish=1\r\n[Define]\r\ncall=ja2yyy\r\nName=\x8e\x52\x93\x63\r\n"
                      "First=1\r\n[Web]\r\nHome=https://kirpa.example/\r\n");
    // 5 of 19 entries: English, call, Name, First and Home.
    const SettingsImport result = ImportSettings(settings, chosen, "VELKORA.ini");
    ASSERT_EQ(result.outcome, SettingsImport::Outcome::Taken);
    EXPECT_TRUE(settings.English());
    // The call is kept in the case the file gives.
    EXPECT_EQ(settings.Entrant.Call, "ja2yyy"); // as stored, like any start-up read
    EXPECT_EQ(settings.Entrant.Name, "\x8e\x52\x93\x63");
    EXPECT_EQ(settings.Entrant.First, 1);
    EXPECT_EQ(settings.Entrant.Adr, "Sapporo"); // not in the file: kept
    EXPECT_EQ(settings.Web.Home, "https://kirpa.example/");
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(Shown(result.messages[0], false).utf8,
              "'VELKORA.ini' から設定を読み込みました: コールサイン ja2yyy, 5 / 19 項目.");
}

// An export of the page carries the hand corrections after the settings:
// the import takes both, and the corrections section is no settings of
// its own (its lines do not count as entries, nor do they end the check).
TEST_F(SettingsFileTest, ImportHandsTheCorrectionsSectionOver)
{
    StartUp(0x11);
    const std::string lines = "/logs/a.adi\tW1AW\tKH6\tOC\t2026-08-17 20:51Z\r\n"
                              "/logs/b.adi\tDL1ABC\tDL\tEU\t2026-08-18 10:00Z\r\n";
    const std::string chosen = dir / "export.ini";
    // A blank line before [Corrections] is accepted, and the section's lines are handed back
    // verbatim in corrections.
    WriteFile(chosen, "[Define]\r\ncall=JA2YYY\r\n\r\n[Corrections]\r\n" + lines);
    const SettingsImport taken = ImportSettings(settings, chosen, "export.ini");
    ASSERT_EQ(taken.outcome, SettingsImport::Outcome::Taken);
    EXPECT_EQ(settings.Entrant.Call, "JA2YYY");
    EXPECT_EQ(taken.corrections, lines);

    // A file holding corrections and no settings entry is refused.
    WriteFile(chosen, "[Corrections]\r\n" + lines);
    EXPECT_EQ(ImportSettings(settings, chosen, "export.ini").outcome, SettingsImport::Outcome::Refused)
        << "corrections alone are no settings file";
}

} // namespace
