// SPDX-License-Identifier: GPL-3.0-or-later
// The table of scenarios, run through the main window as a user runs it:
// the same decisions velkora-cli and the page take for the same rows.
#include "EditMultiDriver.h"
#include "MainWndFixture.h"
#include "app/QsoGridModel.h"
#include "app/TFileEdit.h"
#include "support/Scenarios.h"
#include "util/FileSystem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

// The documents of the sample's run; a setup row keeps the settings file too.
const char* const kDocuments[] = {"JA1ZZZ.txt", "JA1ZZZ.sum", "JA1ZZZ.ana"};
const char kSettingsFile[] = "VELKORA.ini";

// The setup dialog's edit of each entrant's text, by velkora-cli's names.
const std::map<std::string, const char*> kSetupEdits = {
    {"call", "EditCall"}, {"name", "EditName"},       {"address", "EditAdr"}, {"zip", "EditZip"},
    {"mail", "EditMail"}, {"license", "EditLicense"}, {"power", "EditPow"},
};

const std::vector<Scenario>& Table()
{
    static const std::vector<Scenario> table = ReadScenarios();
    return table;
}

// What the window did with a row, as the user saw it.
struct Outcome {
    bool carriedOut = false;
    QString note; // the Edit multi dialog's reason, when it showed one
};

// File > Setup..., the year set, OK; the question whether to totalise the
// loaded log again gets the recorder's No.
void SetYear(MainWndFixture& f, int year)
{
    bool confirmed = false;
    WhenModal([&](QWidget* modal) {
        auto* box = Child<QComboBox>(modal, "EditYear");
        QVERIFY(box);
        box->setEditText(QString::number(year));
        QTest::mouseClick(Child<QPushButton>(modal, "OKBtn"), Qt::LeftButton);
        confirmed = !modal->isVisible();
    });
    Command(*f.window, "KFS")->trigger();
    QVERIFY(confirmed);
    QCOMPARE(f.window->Settings.Entrant.Year, year);
}

// Loads `log` as File > Load log... does; true when a run happened: it
// shows its documents in fresh viewers (the sample's go with any new load)
// or asks first for its unknown entities to be corrected.
bool LoadRuns(MainWndFixture& f, const std::string& log)
{
    TMainWnd& w = *f.window;
    const QPointer<TFileEdit> oldSummary(w.SummaryEdit);
    f.Load(log);
    if (oldSummary.isNull() && w.SummaryEdit && w.LogSheetEdit && w.AnalysisEdit)
        return true;
    for (const RecordedMessages::Box& box : f.boxes.Boxes())
        if (box.kind == MbWarning && box.utf8.find(ScenarioWords("UnknownEntities")) != std::string::npos)
            return true;
    return false;
}

// totalize YEAR: the year set in the setup dialog, then the load.
void Totalize(MainWndFixture& f, const Scenario& s, const std::string& log, Outcome& outcome)
{
    SetYear(f, std::stoi(s.args.at(0)));
    if (QTest::currentTestFailed())
        return;
    f.boxes.Clear();
    outcome.carriedOut = LoadRuns(f, log);
}

// correct CALL MULTI: the log loaded for 2026, Enter on the first grid row
// of CALL, MULTI typed and OK clicked; the correction stands when the grid
// shows it, and then Re-totalize writes the documents, as velkora-cli
// correct totalises again.
void Correct(MainWndFixture& f, const Scenario& s, const std::string& log, Outcome& outcome)
{
    TMainWnd& w = *f.window;
    if (!LoadRuns(f, log))
        return; // the load stopped, and said why
    const QString call = QString::fromStdString(s.args.at(0));
    const QString multi = QString::fromStdString(s.args.at(1));
    int row = -1;
    for (int r = 0; r < w.GridModel->rowCount() && row < 0; ++r)
        if (w.GridModel->index(r, QsoColumn::Call).data().toString().trimmed() == call)
            row = r;
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("no grid row of ") + call));
    bool opened = false;
    bool accepted = false;
    bool okEnabled = false;
    WhenEditMulti([&](EditMulti& d) {
        opened = true;
        QVERIFY2(d.shown->text().contains(call), qPrintable(d.shown->text()));
        if (d.runNote->isVisible())
            outcome.note = d.runNote->text();
        okEnabled = d.ok->isEnabled();
        d.multi->selectAll();
        TypeText(d.multi, multi);
        QTest::mouseClick(d.ok, Qt::LeftButton);
        accepted = !d.dialog->isVisible();
        if (!accepted)
            QTest::keyClick(d.dialog, Qt::Key_Escape);
    });
    w.SelectQso(row);
    QTest::keyClick(w.Grid, Qt::Key_Return);
    QVERIFY2(opened, "Enter on the row opened no Edit multi");
    // A dialog that gives a reason offers nothing to confirm, and one that
    // offers OK gives no reason.
    QVERIFY2(outcome.note.isEmpty() == okEnabled, qPrintable(outcome.note));
    outcome.carriedOut = accepted && w.GridModel->index(row, QsoColumn::Multi).data().toString().trimmed() == multi;
    if (outcome.carriedOut)
        Command(w, "KFR")->trigger();
}

// setup FIELD=TEXT: File > Setup..., the text put in the field's edit, OK;
// carried out when the dialog closes as confirmed.
void Setup(MainWndFixture& f, const Scenario& s, Outcome& outcome)
{
    const std::string& setting = s.args.at(0);
    const size_t equals = setting.find('=');
    const auto edit = kSetupEdits.find(setting.substr(0, equals));
    QVERIFY2(equals != std::string::npos && edit != kSetupEdits.end(), setting.c_str());
    const QString text = QString::fromStdString(setting.substr(equals + 1));
    WhenModal([&](QWidget* modal) {
        auto* field = Child<QLineEdit>(modal, edit->second);
        QVERIFY(field);
        // The text as a paste puts it (the edits take any length); OK takes
        // what the edit holds through the core's check, and the row judges
        // what the dialog did with it.
        field->setText(text);
        QTest::mouseClick(Child<QPushButton>(modal, "OKBtn"), Qt::LeftButton);
        outcome.carriedOut = !modal->isVisible();
        if (!outcome.carriedOut)
            QTest::mouseClick(Child<QPushButton>(modal, "CancelBtn"), Qt::LeftButton);
    });
    Command(*f.window, "KFS")->trigger();
}

} // namespace

class ScenarioTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowTakesTheTablesDecisions_data();
    void theWindowTakesTheTablesDecisions();
};

void ScenarioTest::theWindowTakesTheTablesDecisions_data()
{
    QTest::addColumn<int>("index");
    QVERIFY(!Table().empty());
    for (size_t i = 0; i < Table().size(); ++i)
        QTest::newRow(Table()[i].name.c_str()) << static_cast<int>(i);
}

void ScenarioTest::theWindowTakesTheTablesDecisions()
{
    QFETCH(int, index);
    const Scenario& s = Table().at(static_cast<size_t>(index));
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string sample = f.dir / "SAMPLE.LGD";
    std::filesystem::copy_file(FsPath(kSample), FsPath(sample));
    f.Load(sample);
    QVERIFY2(f.boxes.Empty() && w.SummaryEdit, "the sample's run did not show its documents");
    std::vector<std::string> kept(std::begin(kDocuments), std::end(kDocuments));
    if (s.action == "setup")
        kept.push_back(kSettingsFile);
    std::map<std::string, std::string> before;
    for (const std::string& name : kept)
        before[name] = ReadFile(f.dir / name);

    // The scenario's log is the user's own copy: a correction writes it.
    const std::string log = s.log.empty() ? std::string() : f.dir / s.log;
    if (!s.log.empty())
        std::filesystem::copy_file(FsPath(s.LogPath()), FsPath(log), std::filesystem::copy_options::overwrite_existing);
    const std::string logBefore = log.empty() ? std::string() : ReadFile(log);
    f.boxes.Clear();
    Outcome outcome;
    if (s.action == "totalize")
        Totalize(f, s, log, outcome);
    else if (s.action == "correct")
        Correct(f, s, log, outcome);
    else if (s.action == "setup")
        Setup(f, s, outcome);
    else
        QFAIL(("no such action: " + s.action).c_str());
    if (QTest::currentTestFailed())
        return;

    std::string shown;
    for (const RecordedMessages::Box& box : f.boxes.Boxes())
        shown += box.utf8 + "\n";
    shown += outcome.note.toStdString();
    QVERIFY2(outcome.carriedOut == (s.exitCode == 0),
             (std::string(outcome.carriedOut ? "carried out" : "refused") + "; shown:\n" + shown).c_str());
    if (!s.message.empty()) {
        const std::string words = ScenarioWords(s.message);
        QVERIFY2(shown.find(words) != std::string::npos, ("'" + words + "' not in:\n" + shown).c_str());
    }
    bool changed = false;
    for (const auto& [name, bytes] : before)
        changed = changed || ReadFile(f.dir / name) != bytes;
    QCOMPARE(changed, s.documentsWritten);
    // A refused correction leaves the user's log as it was.
    if (s.action == "correct" && !outcome.carriedOut)
        QVERIFY(ReadFile(log) == logBefore);
}

QTEST_MAIN(ScenarioTest)
#include "ScenarioTest.moc"
