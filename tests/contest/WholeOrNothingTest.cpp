// SPDX-License-Identifier: GPL-3.0-or-later
// The user's files are whole, old or new, whatever step of their writing
// fails: a correction of the loaded log and the three documents, walked
// through every write, flush, rename and close with the fault seam; and a
// working log left broken by a run that died.
#include "contest/TotalizerFixture.h"
#include "support/AsOrdinaryUser.h"
#include "support/Portable.h"

#include "util/FileSystem.h"
#include "util/IoFault.h"
#include "util/ProgramFolder.h"

#include <cerrno>
#include <set>

namespace {

struct FaultAt {
    FaultAt(long step, bool dies) { ArmIoFault(step, dies); }
    ~FaultAt() { ArmIoFault(0, false); }
};

// 400 QSOs, every 25th with K1ABC (16 of them, spread over the file).
std::vector<QSOREC> ManyQsos()
{
    std::vector<QSOREC> records;
    for (int i = 0; i < 400; ++i) {
        char call[16];
        std::snprintf(call, sizeof call, i % 25 == 3 ? "K1ABC" : "JA1A%c%c", 'A' + i % 26, 'A' + i / 26);
        records.push_back(Qso(8, 1 + i / 40, 9 + i % 12, i % 60, call));
    }
    return records;
}

class WholeOrNothingTest : public TotalizerTest {
protected:
    // Loads the log (unless told not to) and corrects the multiplier of
    // K1ABC: 1 when written, 2 when unchanged, 3 when refused as decided by
    // the run, 0 when not written, -1 when there was nothing to correct.
    int Correct(const std::string& log, const char* multi, bool load = true)
    {
        if (load && Load(log) != 1)
            return -1;
        for (int n = 0; n < run_.QsoCount(); ++n) {
            QSOREC before;
            run_.ReadForEdit(n, before);
            if (std::strcmp(before.call, "K1ABC") != 0)
                continue;
            QSOREC edited = before;
            CTotalizer::StoreEditTexts(edited, multi, "NA");
            shown_.Clear();
            switch (WriteCorrection(before, edited)) {
            case CTotalizer::Correction::Written: return 1;
            case CTotalizer::Correction::Unchanged: return 2;
            case CTotalizer::Correction::RunDecided: return 3;
            case CTotalizer::Correction::Failed: return 0;
            }
            return 0;
        }
        return -1;
    }

    // The files in the folder.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FsPath(dir_.Path())))
            names.insert(Utf8Path(entry.path().filename()));
        return names;
    }

    // The log a correction of every K1ABC QSO in place, record by record,
    // makes of `original`.
    std::string CorrectedInPlace(const std::string& original, const char* multi)
    {
        const std::string path = dir_ / "in-place.lgd";
        WriteFile(path, original);
        CLogFile log;
        EXPECT_EQ(log.OpenLog(path.c_str(), true), 1);
        for (int i = 0; i < log.RecordCount(); ++i) {
            if (std::strncmp(log.IndexCall(i), "K1ABC", 16) != 0)
                continue;
            QSOREC record;
            log.ReadRecord(i, record);
            std::memset(record.opt1, 0, sizeof record.opt1);
            std::memset(record.opt2, 0, sizeof record.opt2);
            std::strcpy(record.opt1, multi);
            std::strcpy(record.opt2, "NA");
            record.opt1[std::strlen(multi) + 1] = 1;
            record.opt2[3] = 1;
            log.WriteRecord(i, record);
        }
        EXPECT_EQ(log.CloseLog(), 1);
        return ReadFile(path);
    }
};

TEST_F(WholeOrNothingTest, CorrectionGivesTheBytesOfTheInPlaceWriteAndKeepsModeAndLink)
{
    SKIP_ON_WINDOWS(kNoSymlinks);
    const std::string real = MakeLog("real.lgd", ManyQsos());
    const std::string link = dir_ / "link.lgd";
    std::filesystem::create_symlink(real, link);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    const std::string expected = CorrectedInPlace(ReadFile(real), "KX");

    ASSERT_EQ(Correct(link, "KX"), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(ReadFile(real) == expected) << "not the bytes of the in-place correction";
    struct stat st {};
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(shown_.Count(), 0u);
    // No copy is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
        files += entry.path().filename().string().rfind("real.lgd", 0) == 0;
    EXPECT_EQ(files, 1);
}

// Walks every step of a correction: a failure there, once (a full disk) or
// for good (the process dies), leaves the log old or new, never between;
// the message names the user's log and says why; and the same correction
// run again finishes the job.
TEST_F(WholeOrNothingTest, CorrectionFailingAtAnyStepLeavesTheLogOldOrNew)
{
    const std::string log = MakeLog("user.lgd", ManyQsos());
    const std::string original = ReadFile(log);
    const std::string expected = CorrectedInPlace(original, "KX");

    long steps = 0;
    {
        ASSERT_EQ(Load(log), 1);
        ArmIoFault(0, false);
        ASSERT_EQ(Correct(log, "KX", false), 1);
        steps = IoStepsCounted();
        ASSERT_EQ(ReadFile(log), expected);
    }
    ASSERT_GT(steps, 4);

    for (bool dies : {false, true}) {
        for (long step = 1; step <= steps; ++step) {
            SCOPED_TRACE(testing::Message() << (dies ? "dies" : "fails once") << " at step " << step);
            WriteFile(log, original);
            ASSERT_EQ(Load(log), 1);
            int result = 0;
            {
                FaultAt fault(step, dies);
                result = Correct(log, "KX", false);
            }
            const std::string now = ReadFile(log);
            ASSERT_TRUE(now == original || now == expected) << "half-corrected log";
            if (now == original) {
                EXPECT_EQ(result, 0);
                ASSERT_GE(shown_.Count(), 1u);
                EXPECT_EQ(shown_[0].text.rfind("Could not update '" + log + "'\r\n", 0), 0u) << shown_[0].text;
                EXPECT_FALSE(run_.CanRetotalize());
                // Run again, the correction is made in full.
                ASSERT_EQ(Correct(log, "KX"), 1);
                EXPECT_TRUE(ReadFile(log) == expected);
            }
        }
    }
}

TEST_F(WholeOrNothingTest, DocumentFailingAtAnyStepKeepsThePreviousSet)
{
    std::vector<QSOREC> qsos = ManyQsos();
    qsos.resize(30);
    const std::string log = MakeLog("docs.lgd", qsos);
    ASSERT_EQ(Load(log), 1);
    const char* const kDocs[] = {"JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana"};
    std::vector<std::string> good;
    for (const char* name : kDocs)
        good.push_back(ReadFile(dir_ / name));
    // A run whose documents all differ from the ones on disk.
    settings_.Entrant.Call = "JA1ZZZ/1";
    ArmIoFault(0, false);
    Totalize("JA1ZZZ");
    const long steps = IoStepsCounted();
    std::vector<std::string> changed;
    for (const char* name : kDocs)
        changed.push_back(ReadFile(dir_ / name));
    ASSERT_GT(steps, 6);
    const std::set<std::string> names = Names();

    for (long step = 1; step <= steps; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        for (size_t k = 0; k < 3; ++k)
            WriteFile(dir_ / kDocs[k], good[k]);
        shown_.Clear();
        {
            FaultAt fault(step, false);
            Totalize("JA1ZZZ");
        }
        int old = 0;
        for (size_t k = 0; k < 3; ++k) {
            const std::string now = ReadFile(dir_ / kDocs[k]);
            ASSERT_TRUE(now == good[k] || now == changed[k]) << kDocs[k] << " is neither";
            old += now == good[k];
        }
        EXPECT_EQ(old, 3) << "the documents are no longer one run's";
        EXPECT_EQ(run_.Totals().WriteFailures, 1);
        EXPECT_EQ(Names(), names) << "a new or moved-aside file was left behind";
        ASSERT_GE(shown_.Count(), 1u);
        const std::string& text = shown_[0].text;
        EXPECT_TRUE(text.find("\r\n" + std::string(std::strerror(ENOSPC))) != std::string::npos ||
                    text.find("\r\n" + std::string(std::strerror(EIO))) != std::string::npos)
            << "no reason given: " << text;
    }
}

// An editor or a mail program holding the summary sheet open: none of the
// documents is replaced, the new set is kept beside them under names the
// user is told once, and the next run that can replace them takes that set
// away. A read-only document stays read-only through it all.
TEST_F(WholeOrNothingTest, DocumentHeldOpenElsewhereLeavesTheSetAndKeepsTheNewOneBeside)
{
#ifndef _WIN32
    GTEST_SKIP() << "only Windows refuses to replace a file that another program holds open";
#else
    std::vector<QSOREC> qsos = ManyQsos();
    qsos.resize(30);
    const std::string log = MakeLog("docs.lgd", qsos);
    ASSERT_EQ(Load(log), 1);
    const char* const kDocs[] = {"JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana"};
    std::vector<std::string> old;
    for (const char* name : kDocs)
        old.push_back(ReadFile(dir_ / name));
    MarkReadOnly((dir_ / "JA1ZZZ.ana").c_str(), true);
    std::FILE* held = OpenFile((dir_ / "JA1ZZZ.sum").c_str(), "rb");
    ASSERT_NE(held, nullptr);
    settings_.Entrant.Call = "JA1ZZZ/1"; // every document changes
    shown_.Clear();
    const RunResult run = Totalize("JA1ZZZ");
    std::fclose(held);

    EXPECT_EQ(run_.Totals().WriteFailures, 1);
    EXPECT_TRUE(run.documents.empty()) << "documents listed as written";
    ASSERT_EQ(shown_.Count(), 1u);
    EXPECT_EQ(shown_[0].text, "'" + (dir_ / "JA1ZZZ.sum") +
                                  "' is open in another program and could not be replaced, so the documents were "
                                  "left as they were. The new ones are '" +
                                  (dir_ / "JA1ZZZ-new.txt") + "', '" + (dir_ / "JA1ZZZ-new.sum") + "', '" +
                                  (dir_ / "JA1ZZZ-new.ana") + "'.");
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(ReadFile(dir_ / kDocs[k]), old[k]) << kDocs[k];
        std::string kept = kDocs[k];
        kept.insert(kept.find('.'), "-new");
        EXPECT_TRUE(InfoOf((dir_ / kept).c_str()).exists) << kept;
        // The analysis does not show the call sign; the sheets do.
        if (k < 2) {
            EXPECT_NE(ReadFile(dir_ / kept), old[k]) << kept << " is not the new one";
        }
    }

    // Let go of, the set is replaced and the kept one goes.
    shown_.Clear();
    const RunResult again = Totalize("JA1ZZZ");
    EXPECT_EQ(shown_.Count(), 0u);
    EXPECT_EQ(again.documents.size(), 3u);
    for (const char* name : {"JA1ZZZ-new.txt", "JA1ZZZ-new.sum", "JA1ZZZ-new.ana"})
        EXPECT_FALSE(InfoOf((dir_ / name).c_str()).exists) << name << " was left behind";
    EXPECT_NE(ReadFile(dir_ / "JA1ZZZ.sum"), old[1]);
    EXPECT_FALSE(InfoOf((dir_ / "JA1ZZZ.ana").c_str()).writeBit) << "the read-only attribute was lost";
    EXPECT_TRUE(InfoOf((dir_ / "JA1ZZZ.txt").c_str()).writeBit);
    MarkReadOnly((dir_ / "JA1ZZZ.ana").c_str(), false);
#endif
}

TEST_F(WholeOrNothingTest, FolderThatTakesNoNewFileIsNamedAndNothingIsHalfWritten)
{
    SKIP_ON_WINDOWS(kNoFolderWriteBit);
    const std::string log = MakeLog("fine.lgd", ManyQsos());
    ASSERT_EQ(Load(log), 1);
    const std::string sheet = ReadFile(dir_ / "JA1ZZZ.txt");
    const std::string before = ReadFile(log);
    chmod(dir_.Path().c_str(), 0555);
    RunAsOrdinaryUser([&] {
        shown_.Clear();
        settings_.Entrant.Call = "JA1ZZZ/1";
        Totalize("JA1ZZZ");
        const std::string folderLine =
            "No new file can be made in the folder '" + dir_.Path().substr(0, dir_.Path().size() - 1) + "'";
        bool ok = run_.Totals().WriteFailures == 3 && shown_.Count() == 3u && ReadFile(dir_ / "JA1ZZZ.txt") == sheet &&
                  shown_[0].text.find(folderLine) != std::string::npos &&
                  shown_[0].text.find(std::strerror(EACCES)) != std::string::npos;
        // A correction of the user's log in that folder: the same words.
        const int corrected = Correct(log, "KX", false);
        ok = ok && corrected == 0 && ReadFile(log) == before && shown_.Count() >= 1u &&
             shown_[0].text.rfind("Could not update '" + log + "'\r\n", 0) == 0 &&
             shown_[0].text.find(folderLine) != std::string::npos;
        EXPECT_TRUE(ok) << (shown_.Count() ? shown_[0].text : std::string("no box"));
        return ok;
    });
    chmod(dir_.Path().c_str(), 0755);
}

TEST_F(WholeOrNothingTest, ProgramFolderThatTakesNoWorkingLogIsNamed)
{
    SKIP_ON_WINDOWS(kNoFolderWriteBit);
    const std::string log = MakeLog("fine.lgd", {Qso(8, 10, 12, 0, "K1ABC")});
    std::filesystem::remove(dir_ / "KIRPA.$$$");
    chmod(dir_.Path().c_str(), 0555);
    RunAsOrdinaryUser([&] {
        shown_.Clear();
        const std::string expected = "No new file can be made in the folder '" + dir_.Path() +
                                     "'. Make it writable, or use another folder (velkora-cli --folder DIR, or the "
                                     "per-user folder " +
                                     kUserFolderShown + ").\r\n" + std::strerror(EACCES);
        const bool ok = Load(log) == 0 && shown_.Count() == 1u && shown_[0].text == expected;
        EXPECT_TRUE(ok) << (shown_.Count() ? shown_[0].text : std::string("no box"));
        return ok;
    });
    chmod(dir_.Path().c_str(), 0755);
}

TEST_F(WholeOrNothingTest, BrokenWorkingLogLeftByADeadRunIsMadeAnew)
{
    const std::string log = MakeLog("fine.lgd", {Qso(8, 10, 12, 0, "K1ABC")});
    const std::string work = dir_ / "KIRPA.$$$";
    // Our header, but a count of 5 records that are not there.
    std::string cut(256, '\0');
    std::memcpy(cut.data(), LogMagic, sizeof LogMagic);
    cut[28] = 5;
    for (const std::string& leftover : {std::string(), std::string(100, 'x'), std::string(300, '\0'), cut}) {
        WriteFile(work, leftover);
        shown_.Clear();
        EXPECT_EQ(Load(log), 1) << leftover.size();
        EXPECT_EQ(shown_.Count(), 0u) << (shown_.Count() ? shown_[0].text : "");
        EXPECT_EQ(run_.QsoCount(), 1);
        CloseWorkLog();
    }
}

} // namespace
