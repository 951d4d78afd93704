// SPDX-License-Identifier: GPL-3.0-or-later
// Logs that no logging program would write: the run must finish, write its
// documents and keep every text inside its buffer.
#include "contest/internal/StrText.h"
#include "contest/TotalizerFixture.h"

#include <random>

namespace {

// Capacity 16 leaves room for 15 characters and the terminator; Printf appends to what is there
// and returns only the piece it just added, cut to the room left.
TEST(StrTextTest, AppendsAndNeverOverrunsItsCapacity)
{
    struct Guarded {
        StrText text{16};
    } g;
    const char* piece = g.text.Printf("%s-%u", "ab", 12u);
    EXPECT_STREQ(piece, "ab-12");
    EXPECT_EQ(g.text.Length(), 5u);
    // After "ab-12" 5 characters are used, so 16 - 1 - 5 = 10 characters fit, and the 16-character
    // argument keeps only "0123456789".
    piece = g.text.Printf("%s", "0123456789ABCDEF");
    EXPECT_STREQ(piece, "0123456789");
    EXPECT_STREQ(g.text.Text(), "ab-120123456789");
    EXPECT_EQ(g.text.Length(), 15u);
    // The text is full at 15 characters, so a further Printf adds nothing.
    g.text.Printf("more");
    EXPECT_EQ(g.text.Length(), 15u);
}

// Record bytes after a valid header replaced: half of the records random,
// half shaped to pass the contest tests (SSTV, August 2009, band from 2)
// with every text slot filled to its last byte.
TEST_F(TotalizerTest, GarbageRecordsAfterAValidHeader)
{
    // 400 placeholder QSOs give a log with a valid header; the loop then overwrites each 256-byte
    // record that follows the 256-byte header.
    std::vector<QSOREC> placeholders(400, Qso(8, 10, 12, 0, "JA1ABC"));
    const std::string log = MakeLog("garbage.lgd", placeholders);
    std::string bytes = ReadFile(log);
    // A fixed seed makes the same garbage on every run.
    std::mt19937 random(20090801);
    for (size_t k = 0; k < placeholders.size(); ++k) {
        unsigned char* r = reinterpret_cast<unsigned char*>(&bytes[256 + k * 256]);
        for (int b = 0; b < 256; ++b)
            r[b] = static_cast<unsigned char>(random());
        // Even records stay fully random; odd ones get fields set to pass the contest tests.
        if (k % 2 == 0)
            continue;
        QSOREC* q = reinterpret_cast<QSOREC*>(r);
        q->year = 9;
        q->date = static_cast<uint16_t>(801 + random() % 31);
        q->time_on = static_cast<uint16_t>(9 * 1800 + random() % (15 * 1800));
        q->mode = 8;
        // Band codes from 2 up to 255.
        q->band = static_cast<uint8_t>(2 + random() % 254);
        std::memset(q->his, '5', sizeof q->his); // 21 digits, no NUL
        // Every second shaped record also fills its own exchange to the last byte.
        if (k % 4 == 1)
            std::memset(q->my, '9', sizeof q->my);
    }
    WriteFile(log, bytes);

    ASSERT_EQ(Load(log), 1);
    EXPECT_GT(run_.QsoCount(), 100);
    // The status text must stay bounded however many records are bad.
    EXPECT_LT(view_.Status.size(), 32768u);
    EXPECT_EQ(run_.Totals().WriteFailures, 0);
    for (const char* ext : {".txt", ".sum", ".ana"})
        EXPECT_FALSE(ReadFile(dir_ / (std::string("JA1ZZZ") + ext)).empty()) << ext;
    // Every stored text ends inside its slot.
    for (int n = 0; n < run_.QsoCount(); ++n) {
        QSOREC r = Work(n);
        EXPECT_LT(strnlen(r.call, sizeof r.call), sizeof r.call);
        EXPECT_LT(strnlen(r.opt1, sizeof r.opt1), sizeof r.opt1);
        EXPECT_LT(strnlen(r.qsl, sizeof r.qsl), sizeof r.qsl);
    }
}

// Each call is logged twice on one day on two bands, so each yields exactly one duplicate,
// including the empty call.
TEST_F(TotalizerTest, CallsOfShiftJisControlAndFormatBytes)
{
    const char* const calls[] = {
        "\x83\x65\x83\x58\x83\x67\x8b\xc7", // katakana and kanji
        "\x81",                             // a lone lead byte
        "JA1\x01\x02\x1b[31m",
        "%s%n%s%n%x",
        "JA1ABC\t\t",
        "\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc\xfc",
        "",
    };
    std::vector<QSOREC> records;
    int minute = 0;
    for (const char* call : calls) {
        records.push_back(Qso(8, 10, 12, minute++, call));
        records.push_back(Qso(8, 10, 13, minute++, call).Band(12));
    }
    ASSERT_EQ(Load(MakeLog("calls.lgd", records)), 1);
    EXPECT_EQ(run_.QsoCount(), static_cast<int>(records.size()));
    EXPECT_EQ(run_.Totals().WriteFailures, 0);
    EXPECT_EQ(run_.Totals().DupCount, std::size(calls)) << "every call worked twice on one day";
    // The format-like call must appear in the status as literal text.
    EXPECT_NE(view_.Status.find("%s%n%s%n%x"), std::string::npos);
}

// The expected texts show a long zero-padded exchange stored in its short form, while the other
// exchange of each QSO stays whole and reaches the sheet.
TEST_F(TotalizerTest, TwentyDigitExchanges)
{
    ASSERT_EQ(Load(MakeLog("long.lgd",
                           {
                               Qso(8, 10, 12, 0, "JA1ABC").His("59900000000000000001").My("59999999999999999999"),
                               Qso(8, 10, 12, 1, "JA2ABC").His("59942949672960000001").My("59900000000000000002"),
                           })),
              1);
    ASSERT_EQ(run_.QsoCount(), 2);
    EXPECT_STREQ(Work(0).his, "599001");
    EXPECT_STREQ(Work(0).my, "59999999999999999999");
    EXPECT_STREQ(Work(1).his, "59942949672960000001");
    EXPECT_STREQ(Work(1).my, "599002");
    const std::string sheet = ReadFile(dir_ / "JA1ZZZ.txt");
    EXPECT_NE(sheet.find("59942949672960000001"), std::string::npos);
}

} // namespace
