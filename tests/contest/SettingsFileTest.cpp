#include "contest/SettingsFile.h"
#include "util/Globals.h"
#include "util/SYSSET.h"
#include "util/WEBSET.h"

#include "support/RecordedMessages.h"
#include "support/TempDir.h"
#include "support/Files.h"
#include "support/SavedGlobals.h"
#include "support/Portable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The file dialog's first folder: HOME, set by the fixture; on Windows the
// folder the program always used there.
#ifdef _WIN32
constexpr const char* kDefaultLogFolder = "C:\\VIDRALO";
#else
constexpr const char* kDefaultLogFolder = "/home/ja1zzz";
#endif

LOCALTIME Date(int year, int month, int day)
{
    return LOCALTIME{
        static_cast<uint16_t>(year), static_cast<uint16_t>(month), 0, static_cast<uint16_t>(day), 12, 0, 0, 0};
}

// A fresh process's globals with ProgramFolder in a temporary folder.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.Ok());
        sys = SYSSET{};
        webset = WEBSET{};
        LogFolder[0] = 0;
        UseEnglish = 0;
        LocaleLanguage = 0;
        std::snprintf(ProgramFolder, sizeof ProgramFolder, "%s", dir.Path().c_str());
        const char* home = std::getenv("HOME");
        if (home != nullptr)
            savedHome = home;
        setenv("HOME", "/home/ja1zzz", 1);
    }
    void TearDown() override
    {
        if (savedHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", savedHome.c_str(), 1);
    }
    std::string IniPath() const { return dir / "VELKORA.ini"; }
    void StartUp(int32_t locale)
    {
        ApplyStartupDefaults(locale, Date(2009, 8, 20), filterIndex);
        ReadSettings(filterIndex);
    }

    SavedGlobals saved;
    TempDir dir;
    std::string savedHome;
    int32_t filterIndex = 0;
};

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
    for (const Case& c : cases) {
        sys = SYSSET{};
        StartUp(c.locale);
        EXPECT_EQ(LocaleLanguage, c.locale & 0xFF);
        EXPECT_EQ(UseEnglish, c.english) << c.locale;
        EXPECT_EQ(sys.Category, c.category) << c.locale;
        EXPECT_EQ(sys.TSize, 2);
        EXPECT_EQ(sys.First, 0);
        EXPECT_EQ(sys.Sexual, 0);
        EXPECT_EQ(sys.Call, "");
        EXPECT_EQ(sys.Year, 2009);
        EXPECT_EQ(sys.ContestName, "KIRPA SSTV activity contest");
        EXPECT_STREQ(LogFolder, kDefaultLogFolder);
        EXPECT_EQ(filterIndex, 1);
        EXPECT_EQ(StartTime.wMonth, 8);
    }
}

// The log-file dialog first opens in the user's home folder; without one,
// in the current folder.
TEST_F(SettingsFileTest, DefaultLogFolderIsTheHomeFolder)
{
    SKIP_ON_WINDOWS("the Windows build's log folder is C:\\VIDRALO, whatever HOME says");
    unsetenv("HOME");
    StartUp(0x09);
    EXPECT_STREQ(LogFolder, "");
    setenv("HOME", "/home/\xe5\xb1\xb1\xe7\x94\xb0", 1); // as the system keeps it
    StartUp(0x09);
    EXPECT_STREQ(LogFolder, "/home/\xe5\xb1\xb1\xe7\x94\xb0");
}

TEST_F(SettingsFileTest, StoredLanguageOverridesTheLocale)
{
    WriteFile(IniPath(), "[Language]\r\nEnglish=0\r\n");
    StartUp(0x09);
    EXPECT_EQ(UseEnglish, 0);
    WriteFile(IniPath(), "[Language]\r\nEnglish=5\r\n");
    StartUp(0x11);
    EXPECT_NE(UseEnglish, 0);
}

TEST_F(SettingsFileTest, MissingOrBrokenKeysKeepTheirDefaults)
{
    WriteFile(IniPath(), "[Define]\r\nCall=JA1ABC\r\nSexual=1\r\nCategory=abc\r\nFirst=\r\n[Folder]\r\nIndex=x3\r\n");
    StartUp(0x11);
    EXPECT_EQ(sys.Call, "JA1ABC");
    EXPECT_EQ(sys.Sexual, 1);
    EXPECT_EQ(sys.TSize, 2); // no TSize key: L
    EXPECT_EQ(sys.Category, 0);
    EXPECT_EQ(sys.First, 0);
    EXPECT_EQ(filterIndex, 1);
    EXPECT_STREQ(LogFolder, kDefaultLogFolder);
}

TEST_F(SettingsFileTest, ReadsAFileWrittenOnWindows)
{
    // "Name" in Shift-JIS, lower-case section and key names, CR LF.
    WriteFile(IniPath(),
              "[language]\r\nenglish=0\r\n[FOLDER]\r\nLOG=D:\\\x83\x8d\x83\x4f\\\r\nindex=3\r\n"
              "[Define]\r\ncall=JA1ABC\r\nName=\x8e\x52\x93\x63 \x91\xbe\x98\x59\r\nTSize=-1\r\nfirst=1\r\n");
    StartUp(0x09);
    EXPECT_EQ(UseEnglish, 0);
    EXPECT_STREQ(LogFolder, "D:\\\x83\x8d\x83\x4f\\");
    EXPECT_EQ(filterIndex, 3);
    EXPECT_EQ(sys.Call, "JA1ABC");
    EXPECT_EQ(sys.Name, "\x8e\x52\x93\x63 \x91\xbe\x98\x59");
    EXPECT_EQ(sys.TSize, -1);
    EXPECT_EQ(sys.First, 1);
    EXPECT_EQ(sys.Category, 1);
}

TEST_F(SettingsFileTest, LogFolderKeepsAtMost255Characters)
{
    std::string folder(300, 'f');
    WriteFile(IniPath(), "[Folder]\r\nLog=" + folder + "\r\n");
    StartUp(0x09);
    EXPECT_EQ(std::string(LogFolder), folder.substr(0, 255));
}

TEST_F(SettingsFileTest, WriteStoresEveryKeyAndReadsBack)
{
    StartUp(0x11);
    UseEnglish = 1;
    std::snprintf(LogFolder, sizeof LogFolder, "%s", "/home/ja1abc/logs/");
    filterIndex = 2;
    sys.Call = "JA1ABC";
    sys.Name = "\x8e\x52\x93\x63";
    sys.Zip = "100-0001";
    sys.Adr = "Tokyo";
    sys.Mail = "ja1abc@example.jp";
    sys.License = "1";
    sys.Power = "50W";
    sys.Sexual = 1;
    sys.TSize = 3;
    sys.Category = 1;
    sys.First = 1;
    sys.Year = 1999; // never stored
    webset.Home = "https://kirpa.example/";
    RecordedMessages boxes;
    ASSERT_EQ(WriteSettings(filterIndex), 1);
    EXPECT_TRUE(boxes.Empty());
    EXPECT_EQ(ReadFile(IniPath()), "[Language]\r\nEnglish=1\r\n"
                                   "[Folder]\r\nLog=/home/ja1abc/logs/\r\nIndex=2\r\n"
                                   "[Define]\r\nCall=JA1ABC\r\nName=\x8e\x52\x93\x63\r\nZip=100-0001\r\nAdr=Tokyo\r\n"
                                   "Mail=ja1abc@example.jp\r\nLicense=1\r\nPower=50W\r\nSexual=1\r\nTSize=3\r\n"
                                   "Category=1\r\nFirst=1\r\n"
                                   "[Web]\r\nDownloadEnglish=\r\nDownloadJapanese=\r\nReflectorEnglish=\r\n"
                                   "ReflectorJapanese=\r\nHome=https://kirpa.example/\r\n");

    sys = SYSSET{};
    webset = WEBSET{};
    StartUp(0x11);
    EXPECT_EQ(UseEnglish, 1);
    EXPECT_STREQ(LogFolder, "/home/ja1abc/logs/");
    EXPECT_EQ(filterIndex, 2);
    EXPECT_EQ(sys.Name, "\x8e\x52\x93\x63");
    EXPECT_EQ(sys.Power, "50W");
    EXPECT_EQ(sys.TSize, 3);
    EXPECT_EQ(sys.First, 1);
    EXPECT_EQ(sys.Year, 2009);
    EXPECT_EQ(webset.Home, "https://kirpa.example/");
    EXPECT_EQ(webset.DownloadEnglish, "");
}

TEST_F(SettingsFileTest, WebPagesComeFromTheirOwnSection)
{
    // A file written before the [Web] section existed leaves every page
    // empty (its menu item disabled); a quoted value loses its quotes.
    WriteFile(IniPath(), "[Define]\r\nCall=JA1ABC\r\n");
    StartUp(0x11);
    EXPECT_EQ(webset.Home, "");
    EXPECT_EQ(webset.ReflectorJapanese, "");

    WriteFile(IniPath(), "[Web]\r\nhome = https://kirpa.example/ \r\n"
                         "DownloadJapanese=\"https://example.jp/velkora?a=1&b=%20\"\r\n[Define]\r\nCall=JA1ABC\r\n");
    StartUp(0x11);
    EXPECT_EQ(webset.Home, "https://kirpa.example/");
    EXPECT_EQ(webset.DownloadJapanese, "https://example.jp/velkora?a=1&b=%20");
    EXPECT_EQ(webset.DownloadEnglish, "");
    EXPECT_EQ(sys.Call, "JA1ABC");
}

TEST_F(SettingsFileTest, WriteKeepsForeignSectionsOfTheFile)
{
    WriteFile(IniPath(), "[Window]\r\nLeft=10\r\n[Define]\r\nCall=OLD\r\n");
    StartUp(0x09);
    sys.Call = "JA1ABC";
    ASSERT_EQ(WriteSettings(filterIndex), 1);
    std::string text = ReadFile(IniPath());
    EXPECT_EQ(text.find("[Window]\r\nLeft=10\r\n"), 0u) << text;
    EXPECT_NE(text.find("Call=JA1ABC\r\n"), std::string::npos);
    EXPECT_EQ(text.find("OLD"), std::string::npos);
}

TEST_F(SettingsFileTest, ReadOnlyFileGivesOneErrorBox)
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
        ASSERT_EQ(chmod(IniPath().c_str(), 0444), 0);
        StartUp(0x09);
        UseEnglish = c.english;
        sys.Call = "NEW";
        RecordedMessages boxes;
        EXPECT_EQ(WriteSettings(filterIndex), 0);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes[0].kind, MbError);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(ReadFile(IniPath()), "[Define]\r\nCall=OLD\r\n");
        ASSERT_EQ(chmod(IniPath().c_str(), 0644), 0);
    }
}

TEST_F(SettingsFileTest, StartUpReadsTheFileBesideTheProgram)
{
    WriteFile(IniPath(), "[Define]\r\nCall=JA1ABC\r\nTSize=1\r\n");
    ProgramFolder[0] = 0;
    StartUpSettings((dir / "velkora-cli").c_str(), filterIndex);
    EXPECT_EQ(std::string(ProgramFolder), dir.Path());
    EXPECT_EQ(sys.Call, "JA1ABC");
    EXPECT_EQ(sys.TSize, 1);
    EXPECT_EQ(sys.ContestName, "KIRPA SSTV activity contest");
    EXPECT_NE(sys.Year, 0);
    EXPECT_EQ(filterIndex, 1);
}

} // namespace
