// SPDX-License-Identifier: GPL-3.0-or-later
// A message is a value the core returns: its kind, its text of the
// catalogue and the text's arguments, and the lines that follow (the
// system's reason, a folder that takes no new file). These tests word it as
// the front ends do, in both languages.
#include "util/Cp932.h"
#include "util/FileError.h"
#include "util/Message.h"
#include "util/ProgramFolder.h"
#include "util/Texts.h"

#include "support/Portable.h"
#include "support/ShownMessages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Advice handed to the wording functions, which end the folder-refused line with it, so the tests
// can see where the caller's advice lands.
const char kAdvice[] = "ask the administrator";

// Words a message as UTF-8 text without its title, in the language chosen by english, with kAdvice
// as the advice.
std::string Worded(const Message& message, bool english)
{
    return MessageUtf8(message, LanguageOf(english), kAdvice);
}

// The expected titles are CP932 bytes, so the UTF-8 title is converted before comparing. Info has
// one title in both languages, while Error and Warning differ.
TEST(MessageTest, TitleOfEachKindInEachLanguage)
{
    struct Case {
        bool english;
        MessageKind kind;
        const char* title; // CP932, as the boxes were titled
    };
    const Case cases[] = {
        {true, MessageKind::Info, "VELKORA"},    {false, MessageKind::Info, "VELKORA"},
        {true, MessageKind::Error, "Error"},     {false, MessageKind::Error, "\xb4\xd7\xb0"},
        {true, MessageKind::Warning, "Warning"}, {false, MessageKind::Warning, "\x8c\x78\x8d\x90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << (c.english ? " en" : " ja"));
        // The message's text id and arguments play no part here: the title follows the kind alone.
        EXPECT_EQ(Utf8ToCp932(MessageTitleUtf8(c.kind, LanguageOf(c.english))), c.title);
        // The shown form takes the same title.
        EXPECT_EQ(Shown(Message{c.kind, TextId::IniNotUpdated, {}, {}, {}, false}, c.english).title, c.title);
    }
}

// The maker chosen sets the kind, and each argument becomes text in the order given. std::string
// "b.lgd", int 3 and unsigned 10 give "b.lgd", "3" and "10", and none of them carries a text id. A
// new message is not Japanese-only and has no reason and no refusing folder.
TEST(MessageTest, KindComesFromTheMakerAndArgumentsKeepTheirOrder)
{
    const Message error = Message::Error(TextId::CannotOpen, "a.lgd");
    const Message warning = Message::Warning(TextId::LogCutShort, std::string("b.lgd"), 3, 10u);
    const Message info = Message::Info(TextId::NoSstv, "c.adi");
    EXPECT_EQ(error.kind, MessageKind::Error);
    EXPECT_EQ(warning.kind, MessageKind::Warning);
    EXPECT_EQ(info.kind, MessageKind::Info);
    EXPECT_EQ(warning.text, TextId::LogCutShort);
    ASSERT_EQ(warning.args.size(), 3u);
    EXPECT_EQ(warning.args[0].text, "b.lgd");
    EXPECT_EQ(warning.args[1].text, "3");
    EXPECT_EQ(warning.args[2].text, "10");
    EXPECT_FALSE(warning.args[0].textId.has_value());
    EXPECT_FALSE(error.japaneseOnly);
    EXPECT_TRUE(error.reason.empty());
    EXPECT_TRUE(error.refusingFolder.empty());
    // A null text is an empty argument, not a crash.
    EXPECT_EQ(Message::Arg(static_cast<const char*>(nullptr)).text, "");
    EXPECT_EQ(Message::Arg(-7).text, "-7");
    // 4294967296 is 2^32, so a 64-bit value is written out whole, not wrapped into 32 bits.
    EXPECT_EQ(Message::Arg(4294967296ULL).text, "4294967296");
}

// The arguments are already text, yet each conversion keeps its width and flags. "%5u" with "42"
// pads on the left to five characters, "%-5u" pads on the right, and "%x" turns "255" into "ff",
// so the text is read back as a number. "%%" gives a single "%".
TEST(MessageTest, FillPlaceholdersKeepsEachConversionsWidthAndFlags)
{
    struct Case {
        const char* format;
        std::vector<std::string> args;
        std::string filled;
    };
    const Case cases[] = {
        {"n=%d %s", {"3", "x"}, "n=3 x"},
        {"%04u-%02u-%02u", {"2009", "8", "5"}, "2009-08-05"},
        {"%02u", {"123"}, "123"}, // a width is the least, never a cut
        {"line %lu, column %lu", {"4294967296", "7"}, "line 4294967296, column 7"},
        {"%d of %d", {"-5", "0"}, "-5 of 0"},
        {"%i", {"42"}, "42"},
        {"%x %X", {"255", "255"}, "ff FF"},
        {"%5u|%-5u|", {"42", "42"}, "   42|42   |"},
        {"100%% of %s", {"x"}, "100% of x"},
        // An argument is put in as it is, never read as a format.
        {"'%s'", {"a%sb%d%%"}, "'a%sb%d%%'"},
        {"no placeholder", {}, "no placeholder"},
        {"%s%s", {"", "y"}, "y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPlaceholders(c.format, c.args), c.filled) << c.format;
}

// %N takes the Nth argument, counting from 1, and may appear more than once. %0, %%, %s, a
// trailing % and a number beyond the arguments are all left as written. Text put in for a
// placeholder is not scanned again, so "%2" as an argument stays "%2".
TEST(MessageTest, FillNumberedPutsEachArgumentWhereItsNumberStands)
{
    struct Case {
        const char* format;
        std::vector<std::string> args;
        std::string filled;
    };
    const Case cases[] = {
        {"%2 %1", {"2009", "August"}, "August 2009"},
        {"%1年%2月", {"2009", "8"}, "2009年8月"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%1 %3", {"a", "b"}, "a %3"}, // no third argument: left as it is
        {"%0 %% %s", {"a"}, "%0 %% %s"},
        {"%1", {"%2"}, "%2"}, // an argument is not filled in again
        {"100%", {}, "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillNumbered(c.format, c.args), c.filled) << c.format;
}

// Each case is checked three ways: the worded UTF-8, the shown form's UTF-8, and the shown form's
// CP932 text, which must equal the CP932 conversion of the same words. An argument that is a text
// id is worded in the message's language. A message made InJapanese stays Japanese when English is
// asked for, a text with no English form falls back to its Japanese, and an English-only text
// stays English for a Japanese reader.
TEST(MessageTest, TextIsWordedInTheLanguageAskedFor)
{
    // The path holds non-ASCII UTF-8 to show that an argument passes through unchanged in both
    // languages.
    const std::string path = "/tmp/ログ/a.adi"; // a path as the caller gave it (UTF-8)
    struct Case {
        const char* what;
        Message message;
        bool english;
        std::string text;
    };
    const Case cases[] = {
        {"path", Message::Error(TextId::CannotOpen, path), true, "Can't open '" + path + "'"},
        {"path", Message::Error(TextId::CannotOpen, path), false, "'" + path + "'がオープンできません."},
        {"numbers", Message::Warning(TextId::LogCutShort, "x.lgd", 3, 10), true,
         "'x.lgd' is cut short: 3 of its 10 records were read."},
        {"no argument", Message::Error(TextId::IniNotUpdated), false, "VELKORA.INIを更新できません."},
        // An argument that is a text of the catalogue is worded with the rest.
        {"text argument", Message::Error(TextId::AdxFault, "a.adx", 2ul, 40ul, TextId::AdxCut), true,
         "'a.adx' line 2, column 40: the file ends before its last element is closed. Nothing was converted."},
        {"text argument", Message::Error(TextId::AdxFault, "a.adx", 2ul, 40ul, TextId::AdxCut), false,
         "'a.adx' 2行 40桁: ファイルが途中で終わっています. 何も変換していません."},
        // The readers' Japanese-only messages stay Japanese, their text
        // arguments too.
        {"japanese only", Message::Error(TextId::CannotOpen, path).InJapanese(), true,
         "'" + path + "'がオープンできません."},
        {"japanese only", Message::Error(TextId::AdxFault, "a.adx", 1, 1, TextId::AdxMalformed).InJapanese(), true,
         "'a.adx' 1行 1桁: XMLとして正しくありません. 何も変換していません."},
        // A text without an English form says its Japanese in English too.
        {"no english form", Message::Error(TextId::HamlogNoFirstRecord), true, "最初のレコードが見つかりません."},
        // English-only texts stay English for a Japanese reader.
        {"english only", Message::Error(TextId::LogBadFormat, "b.lgd"), false, "'b.lgd' is not a correct format."},
        {"held open", Message::HeldOpen("J.sum", "J-new.sum"), true,
         "'J.sum' is open in another program and could not be replaced, so the documents were left as they were. "
         "The new ones are 'J-new.sum'."},
        // A CP932 text of the core (an entity name) as an argument.
        {"cp932 argument", Message::Error(TextId::CannotOpen, Cp932Arg("\x83\x8d\x83\x4f")), true, "Can't open 'ログ'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << (c.english ? " en" : " ja"));
        EXPECT_EQ(Worded(c.message, c.english), c.text);
        const ShownMessage shown = Shown(c.message, c.english);
        EXPECT_EQ(shown.kind, c.message.kind);
        EXPECT_EQ(shown.utf8, c.text);
        EXPECT_EQ(shown.text, Utf8ToCp932(c.text.c_str()));
    }
}

// A 5000-byte argument is kept whole in the worded text, unlike a formatted box, which is cut at
// 1023 bytes.
TEST(MessageTest, LongArgumentIsKeptWhole)
{
    const std::string path(5000, 'x');
    EXPECT_EQ(Worded(Message::Error(TextId::LogCannotOpen, path), true), "Cannot open '" + path + "'.");
}

// The reason and the folder line each start after "\r\n", in that order, and the folder line ends
// with the caller's advice. Both languages carry the same reason, since it comes from strerror.
TEST(MessageTest, ReasonAndRefusingFolderFollowOnLinesOfTheirOwn)
{
    Message message = Message::Error(TextId::CouldNotUpdate, "J.txt");
    message.reason = std::strerror(ENOSPC);
    EXPECT_EQ(Worded(message, true), "Could not update 'J.txt'\r\n" + std::string(std::strerror(ENOSPC)));

    message.refusingFolder = "/docs";
    EXPECT_EQ(Worded(message, true), "Could not update 'J.txt'\r\n" + std::string(std::strerror(ENOSPC)) +
                                         "\r\nNo new file can be made in the folder '/docs'. Make it writable, or " +
                                         kAdvice);
    EXPECT_EQ(Worded(message, false),
              "Could not update 'J.txt'\r\n" + std::string(std::strerror(ENOSPC)) +
                  "\r\nフォルダ '/docs' に新しいファイルを作れません. フォルダを書き込み可能にするか, " + kAdvice);
    // Without a reason the folder line follows the text directly.
    message.reason.clear();
    EXPECT_EQ(Worded(message, true), "Could not update 'J.txt'\r\nNo new file can be made in the folder '/docs'. "
                                     "Make it writable, or " +
                                         std::string(kAdvice));
}

// FolderRefused puts the folder and what to do first, then the system's reason from strerror. With
// error 0 there is no reason and no line for it.
TEST(MessageTest, FolderRefusedSaysWhatToDoThenWhy)
{
    struct Case {
        int error;
        bool english;
        std::string text;
    };
    const std::string en = "No new file can be made in the folder '/prog'. Make it writable, or ";
    const std::string ja = "フォルダ '/prog' に新しいファイルを作れません. フォルダを書き込み可能にするか, ";
    const Case cases[] = {
        {EACCES, true, en + kAdvice + "\r\n" + std::strerror(EACCES)},
        {EROFS, false, ja + kAdvice + "\r\n" + std::strerror(EROFS)},
        {0, true, en + kAdvice}, // no reason given: no line for it
    };
    for (const Case& c : cases) {
        const Message message = Message::FolderRefused("/prog", c.error);
        EXPECT_EQ(message.kind, MessageKind::Error);
        EXPECT_EQ(message.refusingFolder, "/prog");
        EXPECT_EQ(Worded(message, c.english), c.text) << c.error;
    }
    // velkora-cli's advice names its option and the per-user folder.
    EXPECT_EQ(Shown(Message::FolderRefused("/prog", 0), true).utf8,
              en + "use another folder (velkora-cli --folder DIR, or the per-user folder " + kUserFolderShown + ").");
}

// UpdateFailed picks ReadOnlyNotUpdated only for an existing file without write permission, and
// CouldNotUpdate otherwise, including for a missing file. The expected texts are CP932, compared
// with the shown form's text.
TEST(MessageTest, UpdateFailedTellsReadOnlyFromOtherFailures)
{
    TempDir dir;
    ASSERT_TRUE(dir.Ok());
    std::string path = dir / "VELKORA.LGD";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::string missing = dir / "missing.lgd";

    struct Case {
        bool english;
        bool readOnly;
        const std::string* file;
        std::string text; // CP932, as the boxes said it
    };
    const Case cases[] = {
        {true, true, &path, "'" + path + "' is read-only (fail to update)."},
        {false, true, &path,
         "'" + path +
             "'\x82\xaa \x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97p \x82\xc9\x90\xdd\x92\xe8\x82\xb3\x82\xea\x82\xc4"
             "\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x8dX\x90V\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc\x82\xb5\x82\xbd."},
        {true, false, &path, "Could not update '" + path + "'"},
        {false, false, &path, "Could not update '" + path + "'"},
        {true, false, &missing, "Could not update '" + missing + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.file + (c.readOnly ? " read-only" : "") + (c.english ? " en" : " ja"));
        chmod(path.c_str(), c.readOnly ? 0444 : 0644);
        const Message message = Message::UpdateFailed(FileError{*c.file});
        EXPECT_EQ(message.kind, MessageKind::Error);
        EXPECT_EQ(message.text, c.readOnly ? TextId::ReadOnlyNotUpdated : TextId::CouldNotUpdate);
        EXPECT_EQ(Shown(message, c.english).text, c.text);
    }
    chmod(path.c_str(), 0644);

    // The system's reason and the folder that refused come along.
    const Message full = Message::UpdateFailed(FileError{missing, EACCES, dir.Path()});
    EXPECT_EQ(full.reason, std::strerror(EACCES));
    EXPECT_EQ(full.refusingFolder, dir.Path());
    EXPECT_EQ(Worded(full, true), "Could not update '" + missing + "'\r\n" + std::strerror(EACCES) +
                                      "\r\nNo new file can be made in the folder '" + dir.Path() +
                                      "'. Make it writable, or " + kAdvice);
}

// Append moves the messages of more onto the end of list in their order and leaves more empty. The
// second message keeps Warning as its kind although its text id is CannotOpen, so the kind never
// follows from the text.
TEST(MessageTest, AppendKeepsTheOrderMet)
{
    MessageList list{Message::Error(TextId::CannotOpen, "1")};
    MessageList more{Message::Warning(TextId::CannotOpen, "2"), Message::Info(TextId::NoSstv, "3")};
    Append(list, std::move(more));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].args[0].text, "1");
    EXPECT_EQ(list[1].args[0].text, "2");
    EXPECT_EQ(list[1].kind, MessageKind::Warning);
    EXPECT_EQ(list[2].args[0].text, "3");
    EXPECT_TRUE(more.empty());
}

} // namespace
