// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Each command gets its own argv with the command name at argv[0] and
// returns the process exit code.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int RunTotalize(int argc, char** argv);
int RunBoard(int argc, char** argv);
int RunCorrect(int argc, char** argv);
int RunCorrections(int argc, char** argv);
int RunConvert(int argc, char** argv);
int RunClassify(int argc, char** argv);
int RunDxccBuild(int argc, char** argv);
int RunDump(int argc, char** argv);
int RunSetup(int argc, char** argv);
