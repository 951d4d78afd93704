// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"

#include <cstring>
#include <string>

namespace {

// The options of the commands that totalise, as their synopses write them.
#define VELKORA_RUN_OPTIONS                                                                                            \
    "[--folder DIR] [--year YYYY] [--call CALL] [--lang en|ja]\n"                                                      \
    "[--date YYYY-MM-DD] [--encoding auto|cp932|utf-8]"

// What they mean, after the text of such a command.
#define VELKORA_RUN_OPTIONS_TEXT                                                                                       \
    "Settings not given come from VELKORA.ini in the folder (default: the program's folder); options are\n"            \
    "not saved. --year is the contest year, --call the entrant's call, --lang the language of the messages\n"          \
    "and the summary sheet, --date the summary sheet's date (default: today) and the board's day,\n"                   \
    "--encoding that of an ADIF log's texts (default: decided from the file; .adx is UTF-8).\n"

// Every lookup and usage text reads this table. PrintTopUsage lists commands in this order,
// FindCliCommand returns the first exact name match, and a line break inside a synopsis becomes a
// continuation line that PrintSynopsis indents.
const CliCommand kCommands[] = {
    {"totalize", RunTotalize, "totalize [--watch] [--board] " VELKORA_RUN_OPTIONS " LOG",
     "Totalises the contest QSOs of LOG (.lgd, or .adi/.adif/.adx/.l2/.dbs converted first) and writes\n"
     "CALL.txt, CALL.sum and CALL.ana into the folder.\n"
     "--watch totalises again a second after each change of LOG on disk, until Ctrl+C.\n"
     "--board prints the multiplier board after the totals.\n"
     "Exit 0 when QSOs counted and the documents were written (with --watch: on Ctrl+C); a log of which\n"
     "no QSO counts writes no document (those of an earlier run stay) and exits 1.\n" VELKORA_RUN_OPTIONS_TEXT},
    {"board", RunBoard, "board " VELKORA_RUN_OPTIONS " LOG",
     "Totalises LOG as totalize does and prints the multiplier board: the JA areas, DXCC entities,\n"
     "continents and days worked and still open, and the QSOs whose multiplier is unknown.\n" VELKORA_RUN_OPTIONS_TEXT},
    {"correct", RunCorrect, "correct " VELKORA_RUN_OPTIONS " LOG CALL MULTI [CONT]",
     "Sets the multiplier MULTI (and the continent CONT) of every QSO of CALL in LOG and in\n"
     "the working log, marked as a hand correction that later loads keep for foreign calls,\n"
     "then totalises again. LOG itself is changed. For a foreign log (.adi, .adx, .l2, .dbs) the\n"
     "correction goes into the converted log VELKORA.LGD and is kept in VELKORA.COR in the folder,\n"
     "which every later conversion of LOG applies again (see velkora-cli corrections).\n"
     "QSOs the run marked *DUP*, *INV* or *NOF* keep their mark: every run puts it back.\n" VELKORA_RUN_OPTIONS_TEXT},
    {"corrections", RunCorrections, "corrections [--folder DIR] [LOG [--remove CALL]]",
     "Lists the hand corrections kept for the foreign log LOG (.adi, .adx, .l2, .dbs), one a line:\n"
     "call, multiplier, continent and when it was made (UTC), separated by tabs; without LOG, those\n"
     "of every log, the log first. Each conversion of LOG writes them into the converted log again.\n"
     "--remove CALL takes the correction of CALL back: the next totalising of LOG converts it\n"
     "without it.\n"},
    {"convert", RunConvert, "convert [--force] [--encoding auto|cp932|utf-8] FOREIGN OUT.lgd",
     "Converts the SSTV QSOs on 3.5 MHz and up of FOREIGN, an ADIF (.adi, .adif, .adx), LOG200 (.l2)\n"
     "or Turbo HAMLOG (.dbs) log, into the TARNO log OUT.lgd.\n"
     "--force replaces OUT.lgd when it exists (only by a log that holds a QSO).\n"
     "--encoding is that of an .adi log's texts (default: decided from the file; .adx is UTF-8).\n"},
    {"classify", RunClassify, "classify [--folder DIR] [CALL...]",
     "Prints CALL, its multiplier and its continent, TAB-separated, as loading a log gives\n"
     "them, for each CALL or each line of standard input, in upper case as logs hold them.\n"},
    {"dxcc-build", RunDxccBuild, "dxcc-build CTY.DAT > ARRL.DX",
     "Writes to standard output a DXCC list in the format of ARRL.DX built from the Country Files\n"
     "list CTY.DAT, and its figures to standard error.\n"},
    {"dump", RunDump, "dump LOG",
     "Prints every record of the TARNO log LOG as one TAB-separated line under a heading line, texts\n"
     "in UTF-8 (TAB, line feed and backslash as \\t, \\n and \\\\), numbers as the log codes them.\n"},
    {"setup", RunSetup,
     "setup [--folder DIR] [--call CALL] [--name NAME] [--zip ZIP] [--address ADDRESS] [--mail MAIL]\n"
     "[--license LICENSE] [--power POWER] [--section J|S] [--first yes|no] [--sex om|yl]\n"
     "[--tshirt S|M|L|LL] [--lang en|ja]",
     "Shows the entrant's details that the summary sheet prints and sets the ones given, in\n"
     "VELKORA.ini of the folder (default: the program's folder).\n"},
};

// The synopsis with each line after the first indented by `indent`.
void PrintSynopsis(std::FILE* out, const char* synopsis, const char* indent)
{
    // Built one character at a time: each line break is copied and then followed by the indent. A
    // two-line synopsis such as setup's comes out with its second line shifted right, and one
    // without a break is copied unchanged.
    std::string text;
    for (const char* c = synopsis; *c; ++c) {
        text += *c;
        if (*c == '\n')
            text += indent;
    }
    // One line break ends the synopsis; a command's text, when printed, follows it.
    Print(out, "%s\n", text.c_str());
}

} // namespace

std::span<const CliCommand> CliCommands()
{
    // The span covers the whole static table, so callers see all nine entries in table order and
    // may keep it for the program's life.
    return kCommands;
}

const CliCommand* FindCliCommand(const char* name)
{
    // This is a linear search with std::strcmp. Case matters and no prefix matches, so "Totalize"
    // or "tot" finds nothing.
    for (const CliCommand& c : kCommands) {
        if (!std::strcmp(c.name, name))
            return &c;
    }
    // Null is what callers test for an unknown command; CommandUsageError then prints nothing.
    return nullptr;
}

void PrintCommandUsage(std::FILE* out, const CliCommand& command)
{
    // The synopsis follows on this line with nine spaces before its continuation lines, and then
    // comes the text, which brings its own line ends.
    Print(out, "usage: velkora-cli ");
    PrintSynopsis(out, command.synopsis, "         ");
    Print(out, "%s", command.text);
}

void PrintTopUsage(std::FILE* out)
{
    // The fixed forms of a command line come first, and each command's synopsis follows under the
    // heading.
    Print(out, "usage: velkora-cli COMMAND [ARGS]\n"
               "       velkora-cli COMMAND -h|--help\n"
               "       velkora-cli -h|--help\n"
               "       velkora-cli --version\n\n"
               "commands:\n");
    // Here each command gets only its synopsis, with twenty spaces before continuation lines; the
    // longer text is shown by COMMAND --help.
    for (const CliCommand& c : kCommands) {
        Print(out, "  velkora-cli ");
        PrintSynopsis(out, c.synopsis, "                    ");
    }
    Print(out, "\n-h, --help: this text; after a command, that command's usage and what it does.\n");
}

int CommandUsageError(const char* name)
{
    // A name with no entry prints nothing but still yields kExitUsage, 2.
    const CliCommand* command = FindCliCommand(name);
    if (command != nullptr)
        PrintCommandUsage(stderr, *command);
    return kExitUsage;
}

bool AsksForHelp(int argc, char** argv)
{
    // The scan starts at 1 because argv[0] is the command name. It stops at the first "--", so in
    // "dump -- -h" the -h is an argument and not a request for help.
    for (int k = 1; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--"))
            return false;
        if (!std::strcmp(argv[k], "--help") || !std::strcmp(argv[k], "-h"))
            return true;
    }
    return false;
}
