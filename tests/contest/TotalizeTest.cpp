// SPDX-License-Identifier: GPL-3.0-or-later
// The scoring pass: the log sheet and status text of whole runs (golden
// files), duplicates, warnings and the grid, documents that cannot be
// written, and how a run's end is decided.
#include "contest/TotalizerFixture.h"
#include "util/Texts.h"
#include "support/AsOrdinaryUser.h"
#include "support/Portable.h"

#include <algorithm>
#include <map>

namespace {

// The status text names the scratch folder; the golden files say FOLDER/.
std::string Portable(std::string text, const std::string& folder)
{
    for (size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "FOLDER/");
    return text;
}

// Every kind of warning, JA areas and DX entities, 11 UTC days, both month
// ends, and QSOs that do not count for the contest. Times in Japan time.
std::vector<QSOREC> MixedLog()
{
    return {
        Qso(8, 1, 8, 30, "JA1OUT"),                        // 31 July UTC: not taken
        Qso(8, 1, 10, 5, "JA1ABC").Band(4),                // day 1
        Qso(8, 1, 10, 20, "7K1XYZ").Band(12).His("59902"), // JA1 again
        Qso(8, 1, 11, 0, "JA1ABC").Band(12),               // same UTC day: *DUP*
        Qso(8, 1, 11, 30, "JA1ABC/2").Band(13),            // another call: JA2
        Qso(8, 2, 9, 15, "JA1ABC").Band(6),                // next day: counts again
        Qso(8, 2, 21, 40, "K1ABC").Band(12),               // DX on 144 MHz
        Qso(8, 3, 22, 0, "DL1AA").Band(8).My("59905"),
        Qso(8, 4, 23, 59, "VK2AB").Band(10).Rem("nice pic, NOF"), // *NOF*
        Qso(8, 5, 12, 0, "ZS6AB").Band(11),                       // DX on 50 MHz: no warning
        Qso(8, 6, 13, 0, "VP2MAA").Band(6),                       // entity unknown (empty)
        Qso(8, 7, 14, 0, "ZZ9ZZ").Band(6).Multi("12"),            // entity unknown (digits)
        Qso(8, 8, 15, 0, "JA").Band(6),                           // area unknown: bare JA
        Qso(8, 9, 16, 0, "JH3XYZ").Band(14).My("595"),            // *INV*
        Qso(8, 10, 17, 0, "JR6AAA").Band(2),
        Qso(8, 10, 18, 0, "JA0BBB").Band(25),        // 220 MHz: 3 points
        Qso(8, 12, 8, 0, "JF2CCC").Band(26).Mode(2), // SSB: not taken
        Qso(8, 12, 9, 0, "JF2DDD").Band(1),          // 1.9 MHz: not taken
        Qso(8, 12, 10, 0, "JF2EEE").Year(8),         // 2008: not taken
        Qso(9, 1, 5, 0, "W6XYZ").Band(15),           // 31 August 20:00 UTC
        Qso(9, 1, 9, 0, "W7XYZ"),                    // 1 September UTC: not taken
    };
}

TEST_F(TotalizerTest, MixedLogSheetAndStatusText)
{
    ASSERT_EQ(Load(MakeLog("mixed.lgd", MixedLog())), 1);
    ExpectGolden("totalize-mixed", "JA1ZZZ.txt", ReadFile(dir_ / "JA1ZZZ.txt"));
    ExpectGolden("totalize-mixed", "status.txt", Portable(view_.Status, dir_.Path()));
    EXPECT_EQ(run_.Totals().DayCount, 11u);
    EXPECT_EQ(run_.Totals().DaysCounted, 10u);
    EXPECT_EQ(run_.Totals().Score, run_.Totals().TotalPoints * run_.Totals().Multiplier);
    // The first unknown-entity or 144 MHz warning chose its grid row.
    ASSERT_EQ(view_.Selected.size(), 1u);
    EXPECT_EQ(view_.Selected[0], 5);
}

// The names of the files in `folder` with their bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
}

// A log of which no QSO counts (most often the log of another year) ends the
// run without a document: an entrant's documents are never replaced by ones
// that score nothing, and none are made where there were none. The result
// names the contest year, and the year whose August holds the log's SSTV
// QSOs when that is another.
TEST_F(TotalizerTest, RunCountingNothingWritesNoDocumentAndKeepsThePreviousOnes)
{
    struct Case {
        const char* what;
        std::vector<QSOREC> log;
        int32_t otherYear;
    };
    const Case cases[] = {
        {"no SSTV QSO", {Qso(8, 10, 12, 0, "JA1ABC").Mode(2)}, 0},
        {"the log of the 2008 contest",
         {Qso(8, 10, 12, 0, "JA1ABC").Year(8), Qso(8, 11, 12, 0, "K1ABC").Year(8), Qso(7, 10, 12, 0, "JA2ABC")},
         2008},
        {"August 2009, but no valid sent exchange", {Qso(8, 10, 12, 0, "JA1ABC").His("595")}, 0},
    };
    const char* const kDocs[] = {"JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana"};
    for (bool documentsBefore : {false, true}) {
        SCOPED_TRACE(documentsBefore ? "after a run that counted" : "no documents before");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string log = MakeLog("nothing.lgd", c.log);
            if (documentsBefore) {
                ASSERT_EQ(Load(MakeLog("good.lgd", {Qso(8, 10, 12, 0, "JA1ABC"), Qso(8, 10, 13, 0, "K1ABC")})), 1);
                ASSERT_EQ(last_.outcome, RunResult::Outcome::Totalized);
            } else {
                for (const char* name : kDocs)
                    std::filesystem::remove(dir_ / name);
            }
            const std::map<std::string, std::string> before = FolderContents(dir_.Path());
            const int statusSets = view_.StatusSets;
            shown_.Clear();

            ASSERT_EQ(Load(log), 1) << "a run that counts nothing still ran";
            EXPECT_EQ(last_.outcome, RunResult::Outcome::NothingCounted);
            EXPECT_TRUE(last_.documents.empty());
            EXPECT_FALSE(last_.ShowsDocuments());
            EXPECT_FALSE(last_.AsksForCorrection());
            EXPECT_EQ(last_.writeFailures, 0);
            EXPECT_EQ(last_.contestYear, 2009);
            EXPECT_EQ(last_.otherYear, c.otherYear);
            EXPECT_EQ(run_.Report().taken, 0);
            EXPECT_TRUE(shown_.Empty()) << shown_[0].utf8;
            // An empty working log, grid and status text.
            EXPECT_EQ(run_.QsoCount(), 0);
            EXPECT_EQ(view_.QsoCount, 0);
            EXPECT_EQ(view_.Status, "");
            EXPECT_GT(view_.StatusSets, statusSets) << "the status of the run before is left showing";
            EXPECT_EQ(run_.StatusText(), "");
            EXPECT_TRUE(view_.Selected.empty());

            // Every file of the program folder as it was, byte for byte, and
            // no document made: the working log aside, which the load fills.
            std::map<std::string, std::string> after = FolderContents(dir_.Path());
            after.erase("nothing.lgd");
            std::map<std::string, std::string> expected = before;
            expected.erase("nothing.lgd");
            after.erase("KIRPA.$$$");
            expected.erase("KIRPA.$$$");
            EXPECT_TRUE(after == expected) << "the program folder changed";
            for (const char* name : kDocs)
                EXPECT_EQ(std::filesystem::exists(dir_ / name), documentsBefore) << name;
        }
    }
}

TEST_F(TotalizerTest, MoreThan99WarningsAreCountedButNotListed)
{
    // 150 problem QSOs of each kind in turn, one UTC day each hour.
    std::vector<QSOREC> records;
    for (int k = 0; k < 150; ++k) {
        char call[16];
        std::snprintf(call, sizeof call, "K%dA%c%c", k % 10, 'A' + k / 26 % 26, 'A' + k % 26);
        Qso q(8, 2 + k / 24, k % 24, k % 60, call);
        switch (k % 5) {
        case 0: q.Band(12); break;                   // DX on 144 MHz
        case 1: q.My("59"); break;                   // *INV*
        case 2: q.Rem("NOF"); break;                 // *NOF*
        case 3: q.Multi("9").r.call[0] = 'Z'; break; // unknown entity
        default: break;                              // a fine QSO...
        }
        records.push_back(q);
        if (k % 5 == 4)
            records.push_back(q); // ...worked twice: *DUP*
    }
    ASSERT_EQ(Load(MakeLog("many.lgd", records)), 1);
    ExpectGolden("totalize-many-warnings", "status.txt", Portable(view_.Status, dir_.Path()));
    EXPECT_EQ(run_.Totals().WarningLines, 150u);
    const RunTotals& t = run_.Totals();
    EXPECT_EQ(t.Dx2mCount + t.InvalidCount + t.NoFaceCount + t.UnknownCount + t.DupCount, 150u);

    // 99 warning lines, each starting with its QSO number, then the limit.
    int warningLines = 0;
    size_t start = 0;
    std::string lastListed;
    std::vector<int32_t> numbers;
    while (start < view_.Status.size()) {
        size_t end = view_.Status.find("\r\n", start);
        std::string line = view_.Status.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            ++warningLines;
            lastListed = line;
            numbers.push_back(std::stoi(line));
        }
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    EXPECT_EQ(warningLines, 99);
    EXPECT_NE(view_.Status.find("Too many Warnings\r\n"), std::string::npos);
    // Each listed line leads to the QSO it names; the limit line to none.
    for (int32_t line = 0; line < 99; ++line)
        EXPECT_EQ(run_.StatusLineRecord(line), numbers[static_cast<size_t>(line)] - 1) << "line " << line;
    EXPECT_EQ(run_.StatusLineRecord(99), -1);
}

// Line k of the status text leads to the k-th warning up to the limit;
// the line after them (the limit's or the summary's) and the lines past
// the text lead nowhere. The body is the text without its documents line.
TEST_F(TotalizerTest, StatusLinesLeadToTheListedWarnings)
{
    struct Case {
        int warnings;
        const char* lineAfter; // the line after the listed warnings
    };
    const Case cases[] = {{99, "Warning\tDXCC Unknown(99)\t"}, {100, "Too many Warnings"}, {101, "Too many Warnings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.warnings << " warnings");
        std::vector<QSOREC> records;
        for (int k = 0; k < c.warnings; ++k) {
            char call[16];
            std::snprintf(call, sizeof call, "ZZ%dAA", k); // no entity of the list
            records.push_back(Qso(8, 10, 12 + k / 60, k % 60, call));
        }
        ASSERT_EQ(Load(MakeLog("unknown.lgd", records)), 1);
        const int32_t listed = std::min(c.warnings, 99);
        for (int32_t line = 0; line < listed; ++line)
            EXPECT_EQ(run_.StatusLineRecord(line), line) << "line " << line;
        for (int32_t line : {listed, listed + 1, listed + 6, 100000})
            EXPECT_EQ(run_.StatusLineRecord(line), -1) << "line " << line;

        const std::string& body = run_.StatusBody();
        EXPECT_EQ(run_.StatusText(),
                  body + "\r\nOutput\t" + run_.Totals().LogSheetPath + "   " + run_.Totals().SummaryPath);
        EXPECT_EQ(view_.Status, run_.StatusText());
        std::vector<std::string> lines;
        for (size_t start = 0;;) {
            const size_t end = body.find("\r\n", start);
            lines.push_back(body.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
        ASSERT_GT(lines.size(), static_cast<size_t>(listed));
        EXPECT_EQ(lines[static_cast<size_t>(listed)], c.lineAfter);
        EXPECT_EQ(lines.back().rfind("Total\t", 0), 0u) << "the body ends with the total";
    }
}

TEST_F(TotalizerTest, DuplicatesAreMarkedPerUtcDayAndWrittenBack)
{
    ASSERT_EQ(Load(MakeLog("dups.lgd",
                           {
                               Qso(8, 10, 12, 0, "JA1ABC ").Band(4),
                               Qso(8, 10, 13, 0, "JA1ABC").Band(12),  // trailing blank ignored: dup
                               Qso(8, 10, 14, 0, "ja1abc").Band(4),   // case differs: not a dup
                               Qso(8, 10, 15, 0, "JA1ABC/P").Band(4), // suffix differs: not a dup
                               Qso(8, 11, 12, 0, "JA1ABC").Band(4),   // next UTC day: counts
                           })),
              1);
    const QSOREC dup = Work(1);
    EXPECT_STREQ(dup.qsl, "0");
    EXPECT_STREQ(dup.opt1, "*DUP*");
    EXPECT_STREQ(Work(2).opt1, ""); // lower case is no JA call
    EXPECT_STREQ(Work(4).opt1, "JA1");
    EXPECT_EQ(run_.Totals().DupCount, 1u);
    EXPECT_EQ(run_.Totals().HfCount, 4u);
    EXPECT_EQ(run_.Totals().VuCount, 0u);
    // The unknown entity of ja1abc moved the grid; nothing else did.
    EXPECT_EQ(view_.Selected, std::vector<int32_t>{2});
}

TEST_F(TotalizerTest, MarksAloneDoNotMoveTheGrid)
{
    ASSERT_EQ(Load(MakeLog("marks.lgd",
                           {
                               Qso(8, 10, 12, 0, "JA1ABC").My("5"),
                               Qso(8, 10, 13, 0, "JA2ABC").Rem("NOF"),
                               Qso(8, 10, 14, 0, "JA2ABC"),
                               Qso(8, 10, 15, 0, "JA2ABC"),
                           })),
              1);
    EXPECT_TRUE(view_.Selected.empty());
    EXPECT_EQ(run_.Totals().WarningLines, 3u);
}

TEST_F(TotalizerTest, OnlyQsoMarkedNoFace)
{
    ASSERT_EQ(Load(MakeLog("nof.lgd", {Qso(8, 10, 12, 0, "JA1ABC").Rem("NOF")})), 1);
    EXPECT_EQ(run_.Totals().TotalPoints, 0u);
    EXPECT_EQ(run_.Totals().Multiplier, 1u);
    EXPECT_EQ(run_.Totals().Score, 0u);
    const std::string sheet = ReadFile(dir_ / "JA1ZZZ.txt");
    EXPECT_NE(sheet.find("\r\n[Note]\r\n*NOF* : Nothing his/her face in the received PIC\r\n"), std::string::npos);
    EXPECT_EQ(sheet.find("*DUP* :"), std::string::npos);
}

TEST_F(TotalizerTest, RunEndShowsDocumentsOrAsksForCorrection)
{
    ASSERT_EQ(Load(MakeLog("fine.lgd", {Qso(8, 10, 12, 0, "JA1ABC")})), 1);
    const std::vector<std::string> opened{dir_ / "JA1ZZZ.ana", dir_ / "JA1ZZZ.txt", dir_ / "JA1ZZZ.sum"};
    EXPECT_TRUE(last_.ShowsDocuments());
    EXPECT_FALSE(last_.AsksForCorrection());
    EXPECT_EQ(last_.documents, opened);

    // Unknown entities: the message in the language of the moment, no viewer.
    const std::string unknownLog = MakeLog("unknown.lgd", {Qso(8, 10, 12, 0, "ZZ1ABC"), Qso(8, 10, 13, 0, "ZZ2ABC")});
    const char* const messages[] = {
        // "未確定のDXCCエンティティが存在します.\r\n「DXCC Unknown」をダブルクリックし修正して下さい."
        "\x96\xa2\x8am\x92\xe8\x82\xcc"
        "DXCC\x83G\x83\x93\x83"
        "e\x83"
        "B\x83"
        "e\x83"
        "B\x82\xaa\x91\xb6\x8d\xdd\x82"
        "\xb5\x82\xdc\x82\xb7.\r\n\x81uDXCC Unknown\x81v\x82\xf0\x83_\x83u\x83\x8b\x83N\x83\x8a\x83"
        "b\x83N\x82\xb5\x8f"
        "C\x90\xb3\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2.",
        "There are unknown DXCC entities.\r\nDouble click on [DXCC Unknown] in the status window, and then edit the "
        "multi.",
    };
    for (int english : {0, 1}) {
        shown_.Clear();
        settings_.Interface = LanguageOf(english);
        ASSERT_EQ(Load(unknownLog), 1);
        EXPECT_FALSE(last_.ShowsDocuments());
        EXPECT_TRUE(last_.AsksForCorrection());
        EXPECT_EQ(last_.unknownEntities, 2u);
        // The run itself raises no box: the front end shows the message.
        EXPECT_EQ(shown_.Count(), 0u);
        EXPECT_STREQ(TextCp932(TextId::UnknownEntities, english != 0), messages[english]);
    }
}

TEST_F(TotalizerTest, DocumentsThatCannotBeWrittenAreReportedAndTheRunGoesOn)
{
    const std::string log = MakeLog("fine.lgd", {Qso(8, 10, 12, 0, "JA1ABC")});
    // A directory where the log sheet and the analysis file should go.
    std::filesystem::create_directory(dir_ / "JA1ZZZ.txt");
    std::filesystem::create_directory(dir_ / "JA1ZZZ.ana");
    shown_.Clear();
    ASSERT_EQ(Load(log), 1);
    EXPECT_EQ(run_.Totals().WriteFailures, 2);
    EXPECT_EQ(last_.writeFailures, 2);
    ASSERT_EQ(shown_.Count(), 3u);
    EXPECT_EQ(shown_[0].kind, MessageKind::Error);
    EXPECT_NE(shown_[0].text.find("JA1ZZZ.txt"), std::string::npos);
    EXPECT_NE(shown_[1].text.find("JA1ZZZ.ana"), std::string::npos);
    // The summary sheet was made, but alone it would belong to another run
    // than the documents beside it.
    EXPECT_EQ(shown_[2].text, "So that the documents stay one run's, none of them was replaced.");
    EXPECT_TRUE(last_.documents.empty());
    // The log sheet is refused as it is made, before the pass that sets the
    // status text; the analysis file after it.
    EXPECT_EQ(last_.messagesBeforeStatus, 1u);
    EXPECT_NE(view_.Status.find("Total\t1 x 2 = 2\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "JA1ZZZ.sum"));
}

TEST_F(TotalizerTest, ReadOnlyProgramFolderIsReportedWithoutCrash)
{
    SKIP_ON_WINDOWS(kNoFolderWriteBit);
    const std::string log = MakeLog("fine.lgd", {Qso(8, 10, 12, 0, "JA1ABC")});
    ASSERT_EQ(Load(log), 1);
    shown_.Clear();
    // The working log stays writable (it is open); the documents are new.
    std::filesystem::remove(dir_ / "JA1ZZZ.txt");
    std::filesystem::remove(dir_ / "JA1ZZZ.sum");
    std::filesystem::remove(dir_ / "JA1ZZZ.ana");
    chmod(dir_.Path().c_str(), 0555);
    RunAsOrdinaryUser([&] {
        Totalize("JA1ZZZ");
        const bool ok = run_.Totals().WriteFailures == 3 && shown_.Count() == 3u && !view_.Status.empty();
        EXPECT_EQ(run_.Totals().WriteFailures, 3);
        EXPECT_EQ(shown_.Count(), 3u);
        EXPECT_FALSE(view_.Status.empty());
        return ok;
    });
    chmod(dir_.Path().c_str(), 0755);
}

TEST_F(TotalizerTest, BandOutsideTheTablePrintsEmpty)
{
    Qso odd(8, 10, 12, 0, "JA1ABC");
    odd.Band(200);
    ASSERT_EQ(Load(MakeLog("band.lgd", {odd})), 1);
    EXPECT_STREQ(Work(0).qsl, "3");
    const std::string sheet = ReadFile(dir_ / "JA1ZZZ.txt");
    EXPECT_NE(sheet.find("8/10 03:00U              JA1ABC"), std::string::npos) << sheet;
    QsoRowText texts;
    ASSERT_TRUE(run_.QsoRowTexts(0, texts));
    EXPECT_EQ(texts[QsoColumn::Band], "");
}

} // namespace
