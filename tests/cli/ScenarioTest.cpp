// SPDX-License-Identifier: GPL-3.0-or-later
// The table of scenarios, run through velkora-cli: the same decisions the
// window and the page take for the same rows.
#include "support/CliRunner.h"
#include "support/Scenarios.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The documents of the sample's run and the settings file.
const char* const kKeptFiles[] = {"JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana", "VELKORA.ini"};

// Each scenario gets a fresh folder holding a finished run of the sample, then takes its one
// action; the test checks the exit code, the message and whether any kept file changed.
TEST(ScenarioTest, VelkoraCliTakesTheTablesDecisions)
{
    const std::vector<Scenario> table = ReadScenarios();
    ASSERT_FALSE(table.empty());
    for (const Scenario& s : table) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        ASSERT_TRUE(dir.Ok());
        WriteFile(dir / "ARRL.DX", ReadFile(VELKORA_SOURCE_DIR "/data/ARRL.DX"));
        const std::vector<std::string> folder = {"--folder", dir.Path()};
        // The folder pair goes in right after the command word, so {"setup", "--call", ...} runs
        // as {"setup", "--folder", dir, "--call", ...}.
        auto run = [&](std::vector<std::string> args) {
            args.insert(args.begin() + 1, folder.begin(), folder.end());
            return RunCli(dir, args);
        };
        // setup writes VELKORA.ini with the call, and the 2026 run of the sample makes the three
        // documents, so the snapshot below holds a real run to compare against.
        ASSERT_EQ(run({"setup", "--call", "JA1ZZZ", "--lang", "en"}).exitCode, 0);
        const std::string sample = dir / "SAMPLE.LGD";
        WriteFile(sample, ReadFile(VELKORA_SOURCE_DIR "/data/SAMPLE.LGD"));
        ASSERT_EQ(run({"totalize", "--year", "2026", sample}).exitCode, 0);
        std::map<std::string, std::string> before;
        for (const char* name : kKeptFiles)
            before[name] = ReadFile(dir / name);

        // The scenario's log is the user's own copy: a correction writes it.
        const std::string log = s.log.empty() ? std::string() : dir / s.log;
        // A scenario without a log passes an empty path to its command.
        if (!s.log.empty())
            WriteFile(log, ReadFile(s.LogPath()));
        CliRun result{};
        if (s.action == "totalize") {
            result = run({"totalize", "--year", s.args.at(0), log});
        } else if (s.action == "correct") {
            result = run({"correct", "--year", "2026", log, s.args.at(0), s.args.at(1)});
        } else {
            // A setting written as "name=value" becomes the option "--name" followed by "value".
            const std::string& setting = s.args.at(0);
            const size_t equals = setting.find('=');
            result = run({"setup", "--" + setting.substr(0, equals), setting.substr(equals + 1)});
        }

        EXPECT_EQ(result.exitCode, s.exitCode) << result.err;
        if (!s.message.empty()) {
            // The words are looked for in stdout and stderr together, so a message may come on
            // either stream.
            const std::string words = ScenarioWords(s.message);
            EXPECT_NE((result.out + result.err).find(words), std::string::npos)
                << "'" << words << "' not in:\n" << result.err;
        }
        // A change to any one of the four kept files counts as documents written.
        bool changed = false;
        for (const auto& [name, bytes] : before)
            changed = changed || ReadFile(dir / name) != bytes;
        EXPECT_EQ(changed, s.documentsWritten);
    }
}

} // namespace
