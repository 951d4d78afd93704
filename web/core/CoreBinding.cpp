// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's worker calls: the totaliser as velkora-cli drives it,
// with the program folder in the worker's in-memory file system. Texts
// cross into JavaScript as UTF-8 (JSON); the documents stay CP932 files
// that the worker reads back as bytes.
#include "contest/CTotalizer.h"
#include "contest/ChartData.h"
#include "contest/EntrantText.h"
#include "contest/HandCorrections.h"
#include "util/FileSystem.h"
#include "contest/MultiplierBoard.h"
#include "contest/RunSettings.h"
#include "contest/ScoreLine.h"
#include "contest/SettingsFile.h"
#include "logstore/BandMode.h"
#include "util/Cp932.h"
#include "util/ProgramFolder.h"
#include "util/TextEncoding.h"
#include "util/TextUtil.h"

#include "JsonText.h"
#include "PageView.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The worker's folder of the program's files. It is the current folder and
// ProgramFolder names it as such, so the status text names the documents
// without a folder the user never sees.
constexpr const char* kFolder = "/velkora";

// The run settings of the page: the totaliser keeps a reference to them, so
// a change here counts from the next run on.
RunSettings settings;
PageView view;
std::unique_ptr<CTotalizer> totalizer;
std::string answer; // the text last handed to JavaScript

const char* Hand(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

Language PageLanguage()
{
    return settings.Interface;
}

// A path of the worker's folder as the user knows it: the file's name.
std::string ShownName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

HandCorrections CorrectionsFile()
{
    return HandCorrections(settings.ProgramFile(kCorrectionsFile));
}

struct NumberSetting {
    const char* key;
    int32_t* value;
};
// The page's "english" (1 English, 0 Japanese) is the interface language.
const NumberSetting kNumbers[] = {
    {"year", &settings.Entrant.Year}, {"section", &settings.Entrant.Category}, {"first", &settings.Entrant.First},
    {"sex", &settings.Entrant.Sexual}, {"tshirt", &settings.Entrant.TSize},
};

} // namespace

extern "C" {

// Start-up as the program does it, with the page's date of today, the
// browser's language (1 Japanese) and the folder of the worker's files.
EMSCRIPTEN_KEEPALIVE void vk_start(int year, int month, int day, int weekDay, int japanese)
{
    LOCALTIME now{};
    now.wYear = static_cast<uint16_t>(year);
    now.wMonth = static_cast<uint16_t>(month);
    now.wDay = static_cast<uint16_t>(day);
    now.wDayOfWeek = static_cast<uint16_t>(weekDay);
    ApplyStartupDefaults(settings, japanese != 0 ? kLangJapanese : kLangEnglish, now);
    chdir(kFolder);
    settings.ProgramFolder = "./";
    settings.LogFolder.clear();
    // The runtime starts with a umask of 0777, which would leave every file
    // the core writes unreadable to the worker.
    umask(022);
    ReadSettings(settings);
    view.Tell(settings.Dxcc->Load(settings.ProgramFile(kArrlDxFile).c_str()), PageLanguage());
    totalizer = std::make_unique<CTotalizer>(view, settings);
}

// A settings file the user chose, written into the worker's folder at
// `path` and named `name` (the file's name as chosen) in the messages:
// "taken", its settings in place (the messages say what it held; with a log
// loaded, Re-totalize is worth while), or "refused" with the settings as
// they were (the messages say why).
EMSCRIPTEN_KEEPALIVE const char* vk_import_settings(const char* path, const char* name)
{
    const SettingsImport result = ImportSettings(settings, path, name);
    view.Tell(result.messages, PageLanguage());
    if (result.outcome != SettingsImport::Outcome::Taken)
        return "refused";
    totalizer->SettingsChanged();
    // An export of the page carries the corrections after the settings.
    if (!result.corrections.empty()) {
        HandCorrections file = CorrectionsFile();
        MessageList messages;
        if (file.Read(messages)) {
            const int taken = file.Merge(result.corrections);
            if (taken > 0 && file.Write(messages))
                messages.push_back(Message::Info(TextId::CorrectionsImported, name, taken));
        }
        view.Tell(messages, PageLanguage());
    }
    return "taken";
}

// The settings export into `path`: VELKORA.ini as written, and after it
// the hand corrections' section when any is kept. "written" or "failed".
EMSCRIPTEN_KEEPALIVE const char* vk_write_export(const char* path)
{
    std::string text;
    ReadWholeFile(settings.ProgramFile(kSettingsFile).c_str(), text); // none yet: the corrections alone
    HandCorrections file = CorrectionsFile();
    MessageList unread; // named when a log is loaded
    file.Read(unread);
    const std::string lines = file.Lines();
    if (!lines.empty())
        text += std::string("\r\n") + kCorrectionsSection + "\r\n" + lines;
    std::FILE* out = std::fopen(path, "wb");
    bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out != nullptr && std::fclose(out) != 0)
        written = false;
    return written ? "written" : "failed";
}

// The settings into VELKORA.ini of the folder (export, and the page's
// storage): "written", or "failed" (the messages say why).
EMSCRIPTEN_KEEPALIVE const char* vk_write_settings()
{
    MessageList messages;
    const bool written = WriteSettings(settings, messages);
    view.Tell(messages, PageLanguage());
    return written ? "written" : "failed";
}

EMSCRIPTEN_KEEPALIVE const char* vk_settings()
{
    JsonText json;
    json.Open();
    for (const EntrantText& s : EntrantText::kFields)
        json.Field(s.key, Cp932ToUtf8((settings.Entrant.*s.field).c_str()));
    json.Field("english", settings.English() ? 1 : 0);
    for (const NumberSetting& s : kNumbers)
        json.Field(s.key, *s.value);
    json.Close();
    return Hand(json.Text());
}

// Why the page's text (UTF-8) cannot be the setting `key`, in the page's
// language; the empty text when it can (a number is always taken).
EMSCRIPTEN_KEEPALIVE const char* vk_check_setting(const char* key, const char* value)
{
    const EntrantText* field = EntrantText::Named(key);
    if (field == nullptr)
        return Hand("");
    const EntrantText::Answer taken = field->Take(value);
    std::string why;
    for (const Message& message : taken.messages)
        why += MessageUtf8(message, PageLanguage(), std::string());
    return Hand(why);
}

// Sets one setting from the page's text (UTF-8; numbers in decimal):
// "taken", or "refused" for no such setting or a text that
// vk_check_setting refuses, which leaves the setting as it was.
EMSCRIPTEN_KEEPALIVE const char* vk_set_setting(const char* key, const char* value)
{
    if (const EntrantText* field = EntrantText::Named(key)) {
        const EntrantText::Answer taken = field->Take(value);
        if (taken.verdict != EntrantText::Verdict::Taken)
            return "refused";
        settings.Entrant.*field->field = taken.cp932;
        return "taken";
    }
    if (std::strcmp(key, "english") == 0) {
        settings.Interface = LanguageOf(ParseDecimal(value) != 0);
        return "taken";
    }
    for (const NumberSetting& s : kNumbers) {
        if (std::strcmp(key, s.key) == 0) {
            *s.value = ParseDecimal(value);
            return "taken";
        }
    }
    return "refused";
}

// Loads a log of the folder, as the load-log command does: "ran", or
// "stopped" before any run (the messages say why).
// `encoding`: that of an ADIF log's texts, "auto", "cp932" or "utf-8".
EMSCRIPTEN_KEEPALIVE const char* vk_load(const char* path, const char* encoding)
{
    TextEncoding chosen = TextEncoding::Auto;
    ParseEncodingName(encoding, chosen);
    const RunResult run = totalizer->Load(path, chosen);
    return view.EndRun(run, totalizer->Report(), PageLanguage()) ? "ran" : "stopped";
}

// As vk_load; "stopped" too when there was nothing to re-totalise.
EMSCRIPTEN_KEEPALIVE const char* vk_retotalize()
{
    const RunResult run = totalizer->Retotalize();
    return view.EndRun(run, totalizer->Report(), PageLanguage()) ? "ran" : "stopped";
}

// The entrant's details changed: with a log loaded, Re-totalize is worth
// while, as after the setup dialog (vk_state tells).
EMSCRIPTEN_KEEPALIVE void vk_settings_changed()
{
    totalizer->SettingsChanged();
}

// What the page's commands depend on, asked after every request: the
// loaded log, whether re-totalising is worth while (a correction or a
// settings change since the last run), and whether the log is a foreign
// one (whose corrections VELKORA.COR keeps).
EMSCRIPTEN_KEEPALIVE const char* vk_state()
{
    JsonText json;
    json.Open();
    json.Field("logPath", std::string(totalizer->LoadedLog()));
    json.Flag("canRetotalize", totalizer->CanRetotalize());
    json.Flag("foreign", !totalizer->ForeignLog().empty());
    json.Close();
    return Hand(json.Text());
}

// What the last run shows: totals and the score line, status text with the
// record of each of its lines, the load report and the documents.
EMSCRIPTEN_KEEPALIVE const char* vk_run()
{
    const RunTotals& t = totalizer->Totals();
    JsonText json;
    json.Open();
    json.Field("qsos", static_cast<int>(totalizer->QsoCount()));
    // The desktop's status bar line, in the page's language.
    json.Field("scoreLine", ScoreLineUtf8(*totalizer, PageLanguage()));
    json.Field("status", Cp932ToUtf8(totalizer->StatusBody().c_str()));
    std::vector<int> lines;
    int32_t count = 1;
    for (char c : totalizer->StatusBody())
        count += c == '\n';
    for (int32_t line = 0; line < count; ++line)
        lines.push_back(totalizer->StatusLineRecord(line));
    json.Field("lineRecords", lines);
    const LoadReport& r = totalizer->Report();
    json.Field("report",
               r.foreign || r.records > 0 || r.taken > 0 ? r.Text(static_cast<int>(settings.Entrant.Year), PageLanguage()) : "");
    json.Field("logSheet", t.LogSheetPath);
    json.Field("summary", t.SummaryPath);
    json.Field("analysis", t.AnalysisPath);
    json.Field("score", static_cast<int>(t.Score));
    json.Field("points", static_cast<int>(t.TotalPoints));
    json.Field("multiplier", static_cast<int>(t.Multiplier));
    json.Field("unknown", static_cast<int>(t.UnknownCount));
    json.Field("writeFailures", t.WriteFailures);
    json.Close();
    return Hand(json.Text());
}

// The grid's rows [first, first + count): one line per row, the columns
// (Date, UTC, Band, Call, Sent, Rcvd, Multi, Point) split by tabs.
EMSCRIPTEN_KEEPALIVE const char* vk_rows(int first, int count)
{
    std::string rows;
    QsoRowText texts;
    for (int32_t n = first; n < first + count; ++n) {
        if (!totalizer->QsoRowTexts(n, texts))
            break;
        // The page numbers its rows itself, as the desktop grid does.
        std::string line;
        for (int c = QsoColumn::Date; c < QsoColumn::Count; ++c) {
            line += c == QsoColumn::Date ? "" : "\t";
            for (char ch : texts[static_cast<size_t>(c)])
                line += ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
        }
        rows += line;
        rows += '\n';
    }
    return Hand(Cp932ToUtf8(rows.c_str()));
}

// The charts' figures, those of the analysis file of the last run.
EMSCRIPTEN_KEEPALIVE const char* vk_charts()
{
    const ChartData data = totalizer->Charts();
    JsonText json;
    json.Open();
    std::vector<std::string> bands(std::begin(kBandColumnNames), std::end(kBandColumnNames));
    json.Field("bands", bands);
    std::vector<int> perDay, perHour;
    for (const auto& day : data.perDay)
        for (uint32_t n : day)
            perDay.push_back(static_cast<int>(n));
    for (const auto& hour : data.perHour)
        for (uint32_t n : hour)
            perHour.push_back(static_cast<int>(n));
    json.Field("perDay", perDay);
    json.Field("perHour", perHour);
    std::vector<double> hours;
    std::vector<int> ja, dx, days, multi;
    for (const ChartData::MultiStep& s : data.steps) {
        hours.push_back(s.hour);
        ja.push_back(static_cast<int>(s.jaAreas));
        dx.push_back(static_cast<int>(s.dxEntities));
        days.push_back(static_cast<int>(s.days));
        multi.push_back(static_cast<int>(s.multiplier));
    }
    json.Field("stepHours", hours);
    json.Field("stepJa", ja);
    json.Field("stepDx", dx);
    json.Field("stepDays", days);
    json.Field("stepMulti", multi);
    json.Close();
    return Hand(json.Text());
}

// The multiplier board of the last run, as velkora-cli board prints it,
// on the UTC date given; in English or Japanese.
EMSCRIPTEN_KEEPALIVE const char* vk_board(int english, int year, int month, int day)
{
    const MultiplierBoard board =
        BuildMultiplierBoard(*totalizer, static_cast<int>(settings.Entrant.Year), year, month, day);
    return Hand(Cp932ToUtf8(MultiplierBoardText(board, english != 0).c_str()));
}

// The "Edit multi" form for working-log record `record`: its heading line
// and the multiplier and continent texts; empty when there is no such QSO.
EMSCRIPTEN_KEEPALIVE const char* vk_edit(int record)
{
    QSOREC r;
    if (!totalizer->ReadForEdit(record, r))
        return Hand("");
    char line[160];
    std::snprintf(line, sizeof line, "%s %2u/%02u %02u%02u %s %s %s %s", BandText(r.band), r.date / 100u, r.date % 100u,
                  r.time_on / 1800u, r.time_on / 30u % 60u, r.call, r.my, r.opt1, r.opt2);
    JsonText json;
    json.Open();
    json.Field("line", Cp932ToUtf8(TrimRight(line)));
    json.Field("multi", Cp932ToUtf8(r.opt1));
    json.Field("cont", Cp932ToUtf8(r.opt2));
    json.Close();
    return Hand(json.Text());
}

// OK of the "Edit multi" form: "written", "unchanged", "runDecided" (a
// mark of the run) or "failed" (the log could not be updated; the messages
// say why), "noSuchQso", or "unstorable" when a text cannot be stored
// (vk_unstorable tells which characters).
EMSCRIPTEN_KEEPALIVE const char* vk_correct(int record, const char* multi, const char* cont)
{
    QSOREC before;
    if (!totalizer->ReadForEdit(record, before))
        return "noSuchQso";
    if (!UnstorableCharacters(multi).empty() || !UnstorableCharacters(cont).empty())
        return "unstorable";
    QSOREC edited = before;
    CTotalizer::StoreEditTexts(edited, Utf8ToCp932(multi).c_str(), Utf8ToCp932(cont).c_str());
    CTotalizer::CorrectionResult result = totalizer->WriteCorrection(before, edited);
    // The worker's paths mean nothing to the user: the files by their names.
    for (Message& message : result.messages) {
        if (message.text == TextId::CorrectionKept && message.args.size() == 3) {
            message.args[1].text = ShownName(message.args[1].text);
            message.args[2].text = ShownName(message.args[2].text);
        }
    }
    view.Tell(result.messages, PageLanguage());
    switch (result.outcome) {
    case CTotalizer::Correction::Written: return "written";
    case CTotalizer::Correction::Unchanged: return "unchanged";
    case CTotalizer::Correction::RunDecided: return "runDecided";
    case CTotalizer::Correction::Failed: break;
    }
    return "failed";
}

// The hand corrections kept, in the order of the file, as a JSON list of
// {"path" (the key, to name it for removal), "name" (the log's file name),
// "call", "multi", "cont", "made", "loaded" (of the log loaded now)}.
EMSCRIPTEN_KEEPALIVE const char* vk_corrections()
{
    HandCorrections file = CorrectionsFile();
    MessageList unread; // named when the log is loaded
    file.Read(unread);
    std::string list = "[";
    for (const HandCorrection& c : file.All()) {
        JsonText json;
        json.Open();
        json.Field("path", c.log);
        json.Field("name", ShownName(c.log));
        json.Field("call", Cp932ToUtf8(c.call.c_str()));
        json.Field("multi", Cp932ToUtf8(c.multi.c_str()));
        json.Field("cont", Cp932ToUtf8(c.cont.c_str()));
        json.Field("made", c.made);
        json.Flag("loaded", c.log == totalizer->ForeignLog());
        json.Close();
        list += (list.size() > 1 ? "," : "") + json.Text();
    }
    return Hand(list + "]");
}

// Removes the correction of `call` for the log `path` (as vk_corrections
// names them): "removed"; "removedLoaded" when it was one of the loaded
// log, which must then be loaded again to drop it; "notFound"; or
// "failed" (the messages say why).
EMSCRIPTEN_KEEPALIVE const char* vk_remove_correction(const char* path, const char* call)
{
    HandCorrections file = CorrectionsFile();
    MessageList messages;
    if (!file.Read(messages)) {
        view.Tell(messages, PageLanguage());
        return "failed";
    }
    messages.clear(); // the lines not read stay as they are, named at each load
    if (!file.Remove(path, Utf8ToCp932(call)))
        return "notFound";
    if (!file.Write(messages)) {
        view.Tell(messages, PageLanguage());
        return "failed";
    }
    return path == totalizer->ForeignLog() ? "removedLoaded" : "removed";
}

EMSCRIPTEN_KEEPALIVE const char* vk_unstorable(const char* text)
{
    return Hand(UnstorableCharacters(text));
}

// The messages since the last call, oldest first.
EMSCRIPTEN_KEEPALIVE const char* vk_messages()
{
    return Hand(view.TakeMessages());
}

// The documents the last run opened, in the order it opened them.
EMSCRIPTEN_KEEPALIVE const char* vk_opened()
{
    return Hand(view.TakeOpened());
}

} // extern "C"
