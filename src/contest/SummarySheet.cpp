// SPDX-License-Identifier: GPL-3.0-or-later
// The summary sheet: the entrant's particulars, the QSO counts per points
// class, the multipliers, the score, the declaration and the date, in
// English or in Japanese as the interface language says. The Japanese texts
// are CP932 bytes, written as escapes so that the source stays ASCII.

#include "contest/internal/SummarySheet.h"

#include "contest/CDocWriter.h"
#include "contest/CDocumentSet.h"
#include "contest/RunSettings.h"

namespace {

// Indexed by Entrant.TSize. The start-up default TSize 2 prints "L" and 3 prints "LL". Indices 4
// and 5 print "?", the same as a value outside the table.
const char* const kSizeNames[] = {"S", "M", "L", "LL", "?", "?"};
// Counted from the table itself (6 here), so SizeText's bound stays in step if a name is added or
// removed.
constexpr int kSizeCount = sizeof kSizeNames / sizeof kSizeNames[0];

// Any non-zero Category prints "S" and only 0 prints "J". ApplyStartupDefaults sets Category 0 for
// a Japanese locale and 1 otherwise, so before a settings file is read a Japanese user's sheet
// says "J".
const char* SectionText(const SYSSET& entrant)
{
    return entrant.Category != 0 ? "S" : "J";
}

// Sexual is never set by the start-up defaults, so the sheet shows whatever the settings file or
// the caller left there. Only 0 prints "OM".
const char* SexText(const SYSSET& entrant)
{
    return entrant.Sexual != 0 ? "YL/XYL" : "OM";
}

// The settings file may hold any number: a size outside the table prints
// like the nameless sizes in it.
const char* SizeText(const SYSSET& entrant)
{
    // The lower bound matters because TSize is signed and the file may hold a negative number. For
    // example, TSize -1 or 7 prints "?" instead of reading outside the table.
    return entrant.TSize >= 0 && entrant.TSize < kSizeCount ? kSizeNames[entrant.TSize] : "?";
}

// Each line's points are worked out here from the three counts at 1, 2 and 3 points a QSO. The
// totals, multiplier and score, however, come from `run` as the scoring pass left them, and
// nothing here checks that the two agree.
void WriteEnglish(CDocWriter& out, const RunSettings& settings, const RunTotals& run)
{
    const SYSSET& entrant = settings.Entrant;
    const LOCALTIME& date = settings.StartTime;
    // The year is cast to unsigned to match %u and padded to four digits. It is the contest year
    // from the settings, which may differ from the year in the date line at the foot.
    out.Printf("\n%04u KIRPA SSTV CONTEST SUMMARY SHEET\n\n", static_cast<unsigned>(entrant.Year));
    out.Printf("1. Contest Name      : %s\n", entrant.ContestName.c_str());
    out.Printf("2. Entry Section     : %s\n", SectionText(entrant));
    out.Printf("3. First time entry  : %s\n", entrant.First != 0 ? "Yes" : "No");
    out.Printf("4. OM or YL(XYL)     : %s\n", SexText(entrant));
    out.Printf("5. Size of T-shirts  : %s (for an Activity Premium)\n", SizeText(entrant));
    out.Printf("6. Callsign          : %s\n", entrant.Call.c_str());
    out.Printf("7. Address           : Postal Zip Code %s\n", entrant.Zip.c_str());
    out.Printf("                     : %s\n", entrant.Adr.c_str());
    out.Printf("    e-mail           : %s\n", entrant.Mail.c_str());
    out.Printf("8. Name              : %s\n", entrant.Name.c_str());
    out.Printf("9. Licensed Class    : %s\n", entrant.License.c_str());
    out.Printf("10.Output Power      : %s\n", entrant.Power.c_str());
    out.Printf("11.Result\n");
    // With HfCount 12 this prints "12 x 1 = 12 points"; the count itself is the point total for
    // this class.
    out.Printf(" (1)Confirmed QSO number of 3.5-28MHz       %5u x 1 = %u points\n", run.HfCount, run.HfCount);
    // With VuCount 5 this prints "5 x 2 = 10 points". The products are computed in unsigned
    // arithmetic.
    out.Printf(" (2)Confirmed QSO number of 50-430MHz       %5u x 2 = %u points\n", run.VuCount, run.VuCount * 2);
    out.Printf(" (3)Confirmed QSO number of 1200MHz&UP      %5u x 3 = %u points\n", run.ShfCount, run.ShfCount * 3);
    out.Printf("\n\n");
    // The three bracketed terms repeat the products printed above. The sum after "=" is
    // run.TotalPoints, not the sum of those terms.
    out.Printf("            Total QSO points : (%u)+(%u)+(%u) = %u\n", run.HfCount, run.VuCount * 2, run.ShfCount * 3,
               run.TotalPoints);
    out.Printf("\n");
    // The three multiplier parts are printed one to a line, then summed again on the "Total Multi"
    // line with run.Multiplier as its result.
    out.Printf(" (4)Total Areas of JA's                = %u\n", run.JaTotal);
    out.Printf(" (5)Total Entity of DXCC except JA     = %u\n", run.DxTotal);
    out.Printf(" (6)Total Worked Days(Maximum 10 days) = %u\n", run.DaysCounted);
    out.Printf("\n");
    // The colon is the full-width one, also on the English sheet.
    out.Printf("            Total Multi      \x81\x46 (%u)+(%u)+(%u) = %u\n", run.JaTotal, run.DxTotal, run.DaysCounted,
               run.Multiplier);
    out.Printf("\n\n");
    // With TotalPoints 42 and Multiplier 15, the line reads "42 x 15 = " followed by run.Score,
    // which is taken as the scoring pass stored it.
    out.Printf("   Total Points : %u x %u = %u points\n", run.TotalPoints, run.Multiplier, run.Score);
    out.Printf("\n");
    out.Printf("I declare my honor that in this contest I have operated\n");
    out.Printf("my station within the limitations of my license and have\n");
    out.Printf("observed fully the rules and regulations of the contest.\n");
    out.Printf("\n");
    // The date is StartTime, the moment the program started as set by ApplyStartupDefaults, not
    // the time of any QSO. Month 3 and day 7 print as "03" and "07".
    out.Printf("      %04u.%02u.%02u\n", static_cast<unsigned>(date.wYear), static_cast<unsigned>(date.wMonth),
               static_cast<unsigned>(date.wDay));
    out.Printf("      Singnature _________________\n");
    out.Printf("\n");
    out.Printf("***************************************************************************\n");
    out.Printf("(Remarks)\n\n\n");
    out.Printf("---------------------------------------------------------------------------\n");
}

// Follows the same eleven items in the same order as WriteEnglish, with CP932 labels in place of
// the English ones. The section, sex and size values come from the same helpers and stay ASCII.
void WriteJapanese(CDocWriter& out, const RunSettings& settings, const RunTotals& run)
{
    const SYSSET& entrant = settings.Entrant;
    const LOCALTIME& date = settings.StartTime;
    // KIRPA SSTV contest summary sheet (form AS); no year in this title.
    out.Printf("\n\x82\x6A\x82\x68\x82\x71\x82\x6F\x82\x60 \x8E\xE5\x8D\xC3\x82\x72\x82\x72\x82\x73\x82\x75"
               "\x83\x52\x83\x93\x83\x65\x83\x58\x83\x67\x83\x54\x83\x7D\x83\x8A\x81\x5B\x83\x56\x81\x5B\x83\x67"
               "(\x97\x6C\x8E\xAE\x82\x60\x82\x72\x81\x6A\n\n");
    // 1. contest name
    out.Printf("\x82\x50\x81\x44\x83\x52\x83\x93\x83\x65\x83\x58\x83\x67\x96\xBC\x8F\xCC   : %s\n",
               entrant.ContestName.c_str());
    // 2. entry section
    out.Printf("\x82\x51\x81\x44\x8E\x51\x89\xC1\x95\x94\x96\xE5         : %s\n", SectionText(entrant));
    // 3. first entry: "first entry" or "took part before"
    out.Printf("\x82\x52\x81\x44\x8F\x89\x8E\x51\x89\xC1\x82\xCC\x8B\xE6\x95\xCA     : %s\n",
               entrant.First != 0 ? "\x8F\x89\x8E\x51\x89\xC1"
                                  : "\x89\xDF\x8B\x8E\x82\xC9\x82\xE0\x8E\x51\x89\xC1\x82\xB5\x82\xBD");
    // 4. sex
    out.Printf("\x82\x53\x81\x44\x90\xAB\x95\xCA             : %s\n", SexText(entrant));
    // 5. T-shirt size (for the activity prize)
    out.Printf("\x82\x54. \x82\x73\x83\x56\x83\x83\x83\x63\x82\xCC\x83\x54\x83\x43\x83\x59 : %s "
               "(\x83\x41\x83\x4E\x83\x65\x83\x42\x83\x75\x8F\xDC\x93\x96\x91\x49\x8E\x9E\x97\x70)\n",
               SizeText(entrant));
    // 6. call sign
    out.Printf("\x82\x55\x81\x44\x83\x52\x81\x5B\x83\x8B\x83\x54\x83\x43\x83\x93     : %s\n", entrant.Call.c_str());
    // 7. address, with the postal mark
    out.Printf("\x82\x56\x81\x44\x8F\x5A\x8F\x8A             : \x81\xA7%s\n", entrant.Zip.c_str());
    // The address continuation and e-mail lines are identical on both sheets, so their columns
    // line up under the labels above only as far as the padding of each label allows.
    out.Printf("                     : %s\n", entrant.Adr.c_str());
    out.Printf("    e-mail           : %s\n", entrant.Mail.c_str());
    // 8. name, 9. licence class, 10. antenna power, 11. result
    out.Printf("\x82\x57. \x8E\x81\x96\xBC             : %s\n", entrant.Name.c_str());
    out.Printf("\x82\x58. \x96\xB3\x90\xFC\x8F\x5D\x8E\x96\x8E\xD2\x82\xCC\x8E\x91\x8A\x69 : %s\n",
               entrant.License.c_str());
    out.Printf("10. \x8B\xF3\x92\x86\x90\xFC\x93\x64\x97\xCD       : %s\n", entrant.Power.c_str());
    out.Printf("11. \x8C\x8B\x89\xCA\n");
    // QSOs per band class, "x points"
    out.Printf(" (1) 3.5\x81\x60"
               "28MHz\x91\xD1\x82\xC5\x82\xCC\x8C\xF0\x90\x4D\x8B\xC7\x90\x94       %5u x 1 = %u \x93\x5F\n",
               run.HfCount, run.HfCount);
    // The literal is split after the escape so that the following "28"/"430" digits are not read
    // as part of the hex escape.
    out.Printf(" (2) 50\x81\x60"
               "430MHz\x91\xD1\x82\xC5\x82\xCC\x8C\xF0\x90\x4D\x8B\xC7\x90\x94       %5u x 2 = %u \x93\x5F\n",
               run.VuCount, run.VuCount * 2);
    out.Printf(
        " (3) 1200MHz\x91\xD1\x88\xC8\x8F\xE3\x82\xC5\x82\xCC\x8C\xF0\x90\x4D\x8B\xC7\x90\x94      %5u x 3 = %u \x93\x5F\n",
        run.ShfCount, run.ShfCount * 3);
    out.Printf("\n\n");
    // QSO points
    out.Printf("                        \x8C\xF0\x90\x4D\x93\x5F\x90\x94\x81\x46(%u)+(%u)+(%u) = %u\n", run.HfCount,
               run.VuCount * 2, run.ShfCount * 3, run.TotalPoints);
    out.Printf("\n");
    // JA areas, DXCC entities except JA, operating days (at most 10)
    out.Printf(
        " (4) \x8C\xF0\x90\x4D\x82\xB5\x82\xBDJA\x82\xCC\x83\x47\x83\x8A\x83\x41\x90\x94                  = %u\n",
        run.JaTotal);
    // The literal is split before "DXCC" for the same reason: a hex escape would otherwise swallow
    // the letters "D" and "C" that follow it.
    out.Printf(" (5) \x8C\xF0\x90\x4D\x82\xB5\x82\xBD"
               "DXCC\x83\x47\x83\x93\x83\x65\x83\x42\x83\x65\x83\x42\x90\x94"
               "\x81\x69JA\x82\xF0\x8F\x9C\x82\xAD\x81\x6A= %u\n",
               run.DxTotal);
    // DaysCounted is printed as the pass stored it; any limit on counted days is applied before
    // this point, not here.
    out.Printf(
        " (6) \x89\x5E\x97\x70\x93\xFA\x90\x94\x81\x69\x8D\xC5\x91\xE5\x82\x50\x82\x4F\x81\x6A                  = %u\n",
        run.DaysCounted);
    out.Printf("\n");
    // multiplier
    out.Printf("                        \x83\x7D\x83\x8B\x83\x60\x81\x46(%u)+(%u)+(%u) = %u\n", run.JaTotal,
               run.DxTotal, run.DaysCounted, run.Multiplier);
    out.Printf("\n\n");
    // total score: QSO points x multiplier
    out.Printf("   \x91\x8D\x93\xBE\x93\x5F\x81\x46\x8C\xF0\x90\x4D\x93\x5F\x90\x94\x81\x7E\x83\x7D\x83\x8B\x83\x60"
               " = %u \x81\x7E %u = %u \x93\x5F\n",
               run.TotalPoints, run.Multiplier, run.Score);
    out.Printf("\n");
    // the declaration
    out.Printf("  \x88\xC8\x8F\xE3\x81\x41\x82\xB1\x82\xB1\x82\xC9\x92\xF1\x8F\x6F\x82\xB7\x82\xE9\x83\x54\x83\x7D"
               "\x83\x8A\x81\x5B\x82\xCD\x89\x5E\x97\x70\x82\xB5\x82\xBD\x8E\x96\x8E\xC0\x82\xC6\x91\x8A\x88\xE1"
               "\x82\xC8\x82\xA2\x8E\x96\x82\xF0\x90\xBE\x82\xA2\x82\xDC\x82\xB7\x81\x42\n");
    out.Printf("\n");
    // date: year, month, day
    out.Printf("      %04u\x94\x4E %02u\x8C\x8E %02u\x93\xFA\n", static_cast<unsigned>(date.wYear),
               static_cast<unsigned>(date.wMonth), static_cast<unsigned>(date.wDay));
    out.Printf("\n");
    out.Printf("***************************************************************************\n");
    // "(please write any comments here)"
    out.Printf("\x81\x69\x88\xD3\x8C\xA9\x93\x99\x82\xA0\x82\xEA\x82\xCE\x82\xB1\x82\xCC\x97\x93\x82\xC9\x8B\x4C"
               "\x93\xFC\x89\xBA\x82\xB3\x82\xA2\x81\x42\x81\x6A\n\n\n");
    out.Printf("---------------------------------------------------------------------------\n");
}

} // namespace

// Hands the document set a writer for SummaryPath rather than writing a file directly. The lambda
// captures settings and totals by reference, so both must stay alive for as long as the set may
// call it.
void WriteSummary(const RunSettings& settings, const RunTotals& totals, CDocumentSet& documents)
{
    documents.Write(totals.SummaryPath, [&settings, &totals](CDocWriter& out) {
        // The language is chosen from settings.English() when the writer runs, not from the
        // locale. A settings file with any non-zero Language/English value therefore gets the
        // English sheet.
        if (settings.English())
            WriteEnglish(out, settings, totals);
        else
            WriteJapanese(out, settings, totals);
    });
}
