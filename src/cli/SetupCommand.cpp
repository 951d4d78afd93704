// SPDX-License-Identifier: GPL-3.0-or-later
// velkora-cli setup: what the setup dialog keeps, shown and set from the
// command line and saved in VELKORA.ini by the program's own settings code.
#include "cli/CliCommand.h"
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "contest/EntrantText.h"
#include "contest/SettingsFile.h"
#include "util/Cp932.h"
#include "util/Globals.h"
#include "util/SYSSET.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The choices of a pick-from-list setting, by stored number.
struct Choice {
    const char* option;
    int32_t SYSSET::*field; // null: the interface language
    const char* const* names;
    int count;
    const char* expected;
};

const char* const kSections[] = {"J", "S"};
const char* const kFirst[] = {"no", "yes"};
const char* const kSex[] = {"om", "yl"};
const char* const kTShirt[] = {"S", "M", "L", "LL"};
const char* const kLanguages[] = {"ja", "en"};

const Choice kChoices[] = {
    {"--section", &SYSSET::Category, kSections, 2, "J (Japan) or S (overseas)"},
    {"--first", &SYSSET::First, kFirst, 2, "yes or no"},
    {"--sex", &SYSSET::Sexual, kSex, 2, "om or yl"},
    {"--tshirt", &SYSSET::TSize, kTShirt, 4, "S, M, L or LL"},
    {"--lang", nullptr, kLanguages, 2, "en or ja"},
};

struct TextOption {
    const char* option;
    const char* label;
    const EntrantText& text;
};

const TextOption kTexts[] = {
    {"--call", "call", EntrantText::kFields[0]},    {"--name", "name", EntrantText::kFields[1]},
    {"--zip", "zip", EntrantText::kFields[2]},       {"--address", "address", EntrantText::kFields[3]},
    {"--mail", "mail", EntrantText::kFields[4]},    {"--license", "license", EntrantText::kFields[5]},
    {"--power", "power", EntrantText::kFields[6]},
};

bool SameIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        const int x = *a >= 'a' && *a <= 'z' ? *a - 'a' + 'A' : *a;
        const int y = *b >= 'a' && *b <= 'z' ? *b - 'a' + 'A' : *b;
        if (x != y)
            return false;
    }
    return *a == *b;
}

// The stored number of a choice (the language: 1 English, 0 Japanese).
int32_t ChoiceValue(const RunSettings& settings, const Choice& c)
{
    return c.field != nullptr ? settings.Entrant.*c.field : (settings.English() ? 1 : 0);
}

void SetChoice(RunSettings& settings, const Choice& c, int32_t value)
{
    if (c.field != nullptr)
        settings.Entrant.*c.field = value;
    else
        settings.Interface = LanguageOf(value != 0);
}

// The stored number's name; "-" for nothing chosen (a number out of range).
const char* ChoiceName(const RunSettings& settings, const Choice& c)
{
    const int32_t value = ChoiceValue(settings, c);
    return value >= 0 && value < c.count ? c.names[value] : "-";
}

void Show(RunSettings& settings)
{
    Print(stdout, "settings in %sVELKORA.ini\n", settings.ProgramFolder.c_str());
    for (const TextOption& t : kTexts)
        Print(stdout, "  %-9s %s\n", t.label, Cp932ToUtf8((settings.Entrant.*t.text.field).c_str()).c_str());
    for (const Choice& c : kChoices)
        Print(stdout, "  %-9s %s\n", c.option + 2, ChoiceName(settings, c));
}

} // namespace

int RunSetup(int argc, char** argv)
{
    // Parse everything before anything is read or written: a bad value
    // leaves the file as it was.
    const char* folder = nullptr;
    const char* texts[std::size(kTexts)] = {};
    int choices[std::size(kChoices)];
    for (int& c : choices)
        c = -1;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        if (k + 1 >= argc)
            return CommandUsageError("setup");
        const char* value = argv[++k];
        if (!std::strcmp(arg, "--folder")) {
            folder = value;
            continue;
        }
        bool known = false;
        for (std::size_t t = 0; t < std::size(kTexts) && !known; ++t) {
            if (std::strcmp(arg, kTexts[t].option) != 0)
                continue;
            texts[t] = value;
            known = true;
        }
        for (std::size_t n = 0; n < std::size(kChoices) && !known; ++n) {
            const Choice& c = kChoices[n];
            if (std::strcmp(arg, c.option) != 0)
                continue;
            known = true;
            for (int i = 0; i < c.count; ++i)
                if (SameIgnoringCase(value, c.names[i]))
                    choices[n] = i;
            if (choices[n] < 0) {
                Print(stderr, "velkora-cli: %s %s: expected %s\n", arg, value, c.expected);
                return CommandUsageError("setup");
            }
        }
        if (!known)
            return CommandUsageError("setup");
    }

    // FilterIndex belongs to the file dialog: written back as it was read.
    RunSettings settings;
    if (!StartFolder(settings, folder, nullptr))
        return kExitFailed;

    // Every text is taken whole or the file is left as it was: a cut name
    // or a '?' for a letter would be printed on the summary sheet.
    bool changed = false;
    for (std::size_t t = 0; t < std::size(kTexts); ++t) {
        if (texts[t] == nullptr)
            continue;
        const EntrantText::Answer taken = kTexts[t].text.Take(texts[t]);
        if (taken.verdict != EntrantText::Verdict::Taken) {
            Print(stderr, "velkora-cli: %s refused; %s left as it was\n", kTexts[t].option,
                  settings.ProgramFile(kSettingsFile).c_str());
            PrintMessages(taken.messages, settings.Interface);
            return kExitUsage;
        }
        settings.Entrant.*kTexts[t].text.field = taken.cp932;
        changed = true;
    }
    for (std::size_t n = 0; n < std::size(kChoices); ++n) {
        if (choices[n] < 0)
            continue;
        SetChoice(settings, kChoices[n], choices[n]);
        changed = true;
    }
    MessageList messages;
    if (changed && !WriteSettings(settings, messages)) {
        PrintMessages(messages, settings.Interface);
        return kExitFailed;
    }
    Show(settings);
    return kExitOk;
}
