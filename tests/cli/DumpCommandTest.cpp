// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli dump, run as a program.
#include "logstore/CLogFile.h"
#include "logstore/QSOREC.h"

#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class DumpCommand : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Ok()); }

    CliRun Dump(const std::string& args) { return RunCli(dir_, "dump " + args); }

    TempDir dir_;
};

// Two records, one with edit marks in opt1 and opt2 and one without, both dumped as one
// tab-separated line each under a header.
TEST_F(DumpCommand, OneEscapedLinePerRecordWithEditMarks)
{
    const std::string path = dir_ / "LOG.LGD";
    QSOREC r;
    std::memset(&r, 0, sizeof r);
    r.year = 26;
    r.date = 815;
    r.time_on = 12345;
    r.time_off = 1;
    std::strcpy(r.call, "JA1ABC");
    std::strcpy(r.his, "595001");
    // The text written 12 bytes past the start of his appears in the dump's usr1 column.
    std::strcpy(r.his + 12, "U1");
    std::strcpy(r.my, "59912345678901"); // covers usr2's guard byte
    r.band = 12;
    // A negative frequency is printed as it is, signed.
    r.freq = -13;
    r.mode = 8;
    std::strcpy(r.name, "\x93\x8c\x8b\x9e"); // 東京 in CP932
    // Tab, newline and backslash are escaped in the dump as \t, \n and \\, so each record stays on
    // one line.
    std::strcpy(r.rem, "a\tb\nc\\d");
    r.qsl_sent = 'Y';
    r.env = 65535;
    std::strcpy(r.opt1, "JA1");
    // The byte after opt1's text marks it as edited; the dump prints 1 in opt1_edited.
    r.opt1[4] = 1; // edited
    r.opt2[2] = 1; // edited, empty text
    QSOREC plain = r;
    std::strcpy(plain.opt1, "ABCDEFGH"); // no room for a mark
    std::memset(plain.opt2, 0, sizeof plain.opt2);
    // Here opt1's text fills that byte and opt2's mark byte is clear, so both edited columns read
    // 0.
    plain.opt2[1] = 1; // not where the mark goes
    {
        CLogFile log;
        ASSERT_EQ(log.OpenLog(path.c_str(), true), 1);
        log.WriteRecord(0, r);
        log.WriteRecord(1, plain);
        // The scope closes the log before the program reads it.
        ASSERT_EQ(log.CloseLog(), 1);
    }
    const CliRun run = Dump("'" + path + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The fields shared by both lines; the CP932 name comes out as UTF-8.
    const std::string common =
        "26\t815\t12345\t1\tJA1ABC\t595001\t59912345678901\t12\t-13\t8\t\t東京\t\t\tY\t\t\t65535\t"
        "a\\tb\\nc\\\\d\t";
    EXPECT_EQ(run.out, "year\tdate\ttime_on\ttime_off\tcall\this\tmy\tband\tfreq\tmode\tpower\tname\tqth\tqsl\t"
                       "qsl_sent\tqsl_rcvd\tmark\tenv\trem\topt1\topt2\tusr1\tusr2\topt1_edited\topt2_edited\n" +
                           common + "JA1\t\tU1\t\t1\t1\n" + common + "ABCDEFGH\t\tU1\t\t0\t0\n");
}

// No argument gives 2 with a usage text; a file that is not a log gives 1, nothing on stdout, and
// leaves the file as it was.
TEST_F(DumpCommand, ExitCodes)
{
    CliRun run = Dump("");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage"), std::string::npos);

    const std::string bad = dir_ / "BAD.LGD";
    WriteFile(bad, "not a log");
    run = Dump("'" + bad + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("'" + bad + "' is not a correct format."), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(bad), "not a log");
}

} // namespace
