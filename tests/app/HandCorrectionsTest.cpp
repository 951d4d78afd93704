// SPDX-License-Identifier: GPL-3.0-or-later
// Hand corrections of a foreign log in the desktop: the Edit multi dialog
// says where a correction is kept, the correction outlives the logger's
// next save under Watch log, and View > Hand corrections lists the kept ones
// and removes them (pictures of the list in screenshots/).
#include "EditMultiDriver.h"
#include "MainWndFixture.h"
#include "Screenshot.h"
#include "app/QsoGridModel.h"
#include "app/StatusPane.h"
#include "app/THandCorrectionsDlg.h"
#include "contest/QsoColumn.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

#include <cstdio>

namespace {

const std::string kLogOfTwo = Adif("JA1AAA", 3) + Adif("W1AW", 4);

QString Cell(const TMainWnd& w, int row, int column)
{
    return w.GridModel->index(row, column).data().toString();
}

// The grid row of `call`'s first QSO, -1 when the grid has none.
int RowOf(const TMainWnd& w, const QString& call)
{
    for (int row = 0; row < w.Totalizer.QsoCount(); ++row)
        if (Cell(w, row, QsoColumn::Call) == call)
            return row;
    return -1;
}

// Edit multi on `call`'s QSO, answered by `action`.
void EditMultiOf(TMainWnd& w, const QString& call, std::function<void(EditMulti&)> action)
{
    const int row = RowOf(w, call);
    QVERIFY2(row >= 0, qPrintable(call));
    w.SelectQso(row);
    WhenEditMulti(std::move(action));
    w.GridDblClick();
}

void Correct(TMainWnd& w, const QString& call, const QString& multi, const QString& continent)
{
    EditMultiOf(w, call, [&](EditMulti& d) {
        d.multi->setText(multi);
        d.continent->setEditText(continent);
        d.dialog->accept();
    });
}

struct ListDialog {
    THandCorrectionsDlg* dialog = nullptr;
    QTreeWidget* list = nullptr;
    QPushButton* remove = nullptr;
    QLabel* note = nullptr;
};

// View > Hand corrections, answered by `action`.
void OpenList(TMainWnd& w, std::function<void(ListDialog&)> action)
{
    WhenModal([action = std::move(action)](QWidget* modal) {
        ListDialog d;
        d.dialog = qobject_cast<THandCorrectionsDlg*>(modal);
        QVERIFY2(d.dialog != nullptr, "the hand corrections list is not showing");
        d.list = Child<QTreeWidget>(d.dialog, "List");
        d.remove = Child<QPushButton>(d.dialog, "RemoveBtn");
        d.note = Child<QLabel>(d.dialog, "Note");
        QVERIFY(d.list && d.remove && d.note && Child<QPushButton>(d.dialog, "CloseBtn"));
        action(d);
    });
    Command(w, "KVH")->trigger();
}

QStringList Rows(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList fields;
        for (int c = 0; c < list->columnCount(); ++c)
            fields << item->text(c);
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class HandCorrectionsTest : public QObject {
    Q_OBJECT
private slots:
    void correctionOutlivesTheLoggersSave();
    void correctionSaysWhereItIsKept_data();
    void correctionSaysWhereItIsKept();
    void ownLogKeepsNothingApart();
    void removeTakesTheCorrectionOutOfTheLoadedLog();
    void listByKeyboard_data();
    void listByKeyboard();
};

// The case: W1AW corrected to KH6 OC in a watched ADIF log stays
// KH6 when the logger saves a new QSO, which counts.
void HandCorrectionsTest::correctionOutlivesTheLoggersSave()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "log.adi";
    WriteFile(log, kLogOfTwo);
    f.Load(log, 2);
    QCOMPARE(Cell(w, RowOf(w, "W1AW"), QsoColumn::Multi), QStringLiteral("K"));
    Correct(w, "W1AW", "kh6", "oc");
    QCOMPARE(Cell(w, RowOf(w, "W1AW"), QsoColumn::Multi), QStringLiteral("KH6"));
    Command(w, "KFW")->setChecked(true);
    f.boxes.Clear();

    WriteFile(log, kLogOfTwo + Adif("JA2BBB", 5));
    QTRY_COMPARE_WITH_TIMEOUT(w.Totalizer.QsoCount(), 3, 5000);
    QVERIFY2(f.boxes.Empty(), f.boxes.Empty() ? "" : f.boxes[0].utf8.c_str());
    QCOMPARE(Cell(w, RowOf(w, "W1AW"), QsoColumn::Multi), QStringLiteral("KH6"));
    QCOMPARE(Cell(w, RowOf(w, "JA2BBB"), QsoColumn::Multi), QStringLiteral("JA2"));
    // The documents count it: its line on the log sheet, three QSOs.
    const std::string sheet = ReadFile(f.dir / "JA1ZZZ.txt");
    const size_t line = sheet.find("W1AW");
    QVERIFY2(line != std::string::npos, sheet.c_str());
    QVERIFY2(sheet.substr(line, sheet.find('\n', line) - line).find("KH6") != std::string::npos, sheet.c_str());
    QVERIFY2(w.Memo->toPlainText().contains(QStringLiteral("Total\t3 x")), qPrintable(w.Memo->toPlainText()));
    QVERIFY2(w.ScoreLine->toolTip().contains(QStringLiteral("1 hand correction applied")),
             qPrintable(w.ScoreLine->toolTip()));
}

// Edit multi of a converted log names the log the correction is kept for
// and, the second time, the call's kept correction; after OK the status
// bar says where it went, and a box only what the user must know.
void HandCorrectionsTest::correctionSaysWhereItIsKept_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("note");    // the dialog's line, empty for none
    QTest::addColumn<QString>("warning"); // the one box after OK, empty for none
    QTest::addColumn<QString>("bar");     // the status bar's start after OK, empty for nothing
    QTest::newRow("DX call, English") << true << "W1AW"
                                      << "The correction is kept for log.adi and applied again after each conversion."
                                      << QString() << "The correction of W1AW is kept in '";
    QTest::newRow("DX call, Japanese") << false << "W1AW"
                                       << "修正は log.adi 用に保存され, 変換のたびに適用し直されます." << QString()
                                       << "W1AW の修正は '";
    // Not kept: every run works the area out from the call again.
    QTest::newRow("Japanese call") << true << "JA1AAA" << QString() << "JA1AAA is a Japanese call" << QString();
}

void HandCorrectionsTest::correctionSaysWhereItIsKept()
{
    QFETCH(bool, english);
    QFETCH(QString, call);
    QFETCH(QString, note);
    QFETCH(QString, warning);
    QFETCH(QString, bar);
    MainWndFixture f(std::string("[Language]\r\nEnglish=") + (english ? "1" : "0") + "\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    TMainWnd& w = *f.window;
    WriteFile(f.dir / "log.adi", kLogOfTwo);
    f.Load(f.dir / "log.adi", 2);
    f.boxes.Clear();

    QString said;
    bool shown = false;
    EditMultiOf(w, call, [&](EditMulti& d) {
        const QLabel* keep = Child<QLabel>(d.dialog, "KeepNote");
        QVERIFY(keep != nullptr);
        shown = keep->isVisible();
        said = keep->text();
        // It fits the dialog: neither cut off nor over the buttons.
        if (shown) {
            QVERIFY(d.dialog->rect().contains(keep->geometry()));
            QVERIFY(keep->geometry().bottom() < d.ok->geometry().top());
        }
        d.multi->setText(QStringLiteral("KH6"));
        d.continent->setEditText(QStringLiteral("OC"));
        d.dialog->accept();
    });
    QCOMPARE(shown, !note.isEmpty());
    if (shown)
        QCOMPARE(said, note);
    QCOMPARE(Cell(w, RowOf(w, call), QsoColumn::Multi), QStringLiteral("KH6"));

    QCOMPARE(f.boxes.Count(), warning.isEmpty() ? 0u : 1u);
    if (!warning.isEmpty()) {
        QCOMPARE(f.boxes[0].kind, MbWarning);
        QVERIFY2(QString::fromStdString(f.boxes[0].utf8).startsWith(warning), f.boxes[0].utf8.c_str());
    }
    const QString message = w.statusBar()->currentMessage();
    QVERIFY2(bar.isEmpty() ? message.isEmpty() : message.startsWith(bar), qPrintable(message));
    QCOMPARE(message.contains(QStringLiteral("VELKORA.COR")), !bar.isEmpty());
    QCOMPARE(ReadFile(f.dir / "VELKORA.COR").find(call.toStdString()) != std::string::npos, !note.isEmpty());
    if (note.isEmpty())
        return;

    // The second time the kept one is named, with when it was made.
    EditMultiOf(w, call, [&](EditMulti& d) {
        said = Child<QLabel>(d.dialog, "KeepNote")->text();
        SaveScreenshot(d.dialog, QStringLiteral("edit-multi-kept-") + (english ? "en" : "ja"));
        d.dialog->reject();
    });
    const QStringList lines = said.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], note);
    QVERIFY2(QRegularExpression(QStringLiteral(" KH6 OC \\(20\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\dZ\\)$"))
                 .match(lines[1])
                 .hasMatch(),
             qPrintable(lines[1]));
}

// An own log is corrected in place: nothing is said of keeping, and
// nothing goes into the corrections file.
void HandCorrectionsTest::ownLogKeepsNothingApart()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);
    f.boxes.Clear();
    bool shown = true;
    EditMultiOf(w, "Q1ABC", [&](EditMulti& d) {
        shown = Child<QLabel>(d.dialog, "KeepNote")->isVisible();
        d.multi->setText(QStringLiteral("VE"));
        d.dialog->accept();
    });
    QVERIFY(!shown);
    QCOMPARE(Cell(w, RowOf(w, "Q1ABC"), QsoColumn::Multi), QStringLiteral("VE"));
    QVERIFY(f.boxes.Empty());
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    QVERIFY(!std::filesystem::exists(f.dir / "VELKORA.COR"));
}

// The list names the loaded log's corrections first, names a line of the
// file that is none, and Remove takes a correction out of the file (the
// line that is none stays) and out of the loaded log, which is loaded
// again: W1AW is K as the entity list says.
void HandCorrectionsTest::removeTakesTheCorrectionOutOfTheLoadedLog()
{
    MainWndFixture f;
    TMainWnd& w = *f.window;
    const std::string cor = f.dir / "VELKORA.COR";
    const std::string otherLine = "/elsewhere/other.adi\tK1ABC\tVE\tNA\t2026-08-01 10:00Z\r\n";
    WriteFile(cor, "; kept by hand\r\n" + otherLine + "not a correction\r\n");
    const std::string log = f.dir / "log.adi";
    WriteFile(log, kLogOfTwo);
    f.Load(log, 2);
    Correct(w, "W1AW", "KH6", "OC");
    QCOMPARE(Cell(w, RowOf(w, "W1AW"), QsoColumn::Multi), QStringLiteral("KH6"));
    const QString loaded = QString::fromStdString(w.Totalizer.ForeignLog());
    f.boxes.Clear();

    QStringList before;
    QStringList after;
    bool bold = false;
    size_t boxesOnOpening = 0;
    OpenList(w, [&](ListDialog& d) {
        boxesOnOpening = f.boxes.Count();
        before = Rows(d.list);
        bold = d.list->topLevelItem(0)->font(1).bold() && !d.list->topLevelItem(1)->font(1).bold();
        d.list->setCurrentItem(d.list->topLevelItem(0));
        QVERIFY(d.remove->isEnabled());
        d.remove->click();
        after = Rows(d.list);
        QTest::keyClick(d.list, Qt::Key_Escape);
        QVERIFY(!d.dialog->isVisible());
    });
    // The line that is no correction is named as the list opens.
    QCOMPARE(boxesOnOpening, 1u);
    QCOMPARE(f.boxes[0].kind, MbWarning);
    QVERIFY2(f.boxes[0].utf8.find("Line 3 of") != std::string::npos, f.boxes[0].utf8.c_str());
    QCOMPARE(before.size(), 2);
    QVERIFY2(before[0].startsWith(loaded + QStringLiteral("|W1AW|KH6|OC|20")), qPrintable(before[0]));
    QCOMPARE(before[1], QStringLiteral("/elsewhere/other.adi|K1ABC|VE|NA|2026-08-01 10:00Z"));
    QVERIFY(bold);
    QCOMPARE(after, QStringList{before[1]});

    const std::string kept = ReadFile(cor);
    QVERIFY2(kept.find("W1AW") == std::string::npos, kept.c_str());
    QVERIFY2(kept.find(otherLine) != std::string::npos, kept.c_str());
    QVERIFY2(kept.find("not a correction\r\n") != std::string::npos, kept.c_str());
    // Loaded again, saying what a load says (the line that is none, again).
    QCOMPARE(Cell(w, RowOf(w, "W1AW"), QsoColumn::Multi), QStringLiteral("K"));
    for (const RecordedMessages::Box& box : f.boxes.Boxes())
        QVERIFY2(box.utf8.find("is no hand correction") != std::string::npos, box.utf8.c_str());
    QVERIFY2(!w.ScoreLine->toolTip().contains(QStringLiteral("hand correction")), qPrintable(w.ScoreLine->toolTip()));
    QVERIFY(w.SummaryEdit != nullptr); // the load's documents, as the load command shows them
}

// The list without a mouse: the list has the keyboard first, Tab reaches
// Remove, Delete removes in the list, Escape closes; with no foreign log
// loaded nothing is loaded again.
void HandCorrectionsTest::listByKeyboard_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("en") << true;
    QTest::newRow("ja") << false;
}

void HandCorrectionsTest::listByKeyboard()
{
    QFETCH(bool, english);
    MainWndFixture f(std::string("[Language]\r\nEnglish=") + (english ? "1" : "0") + "\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    TMainWnd& w = *f.window;
    const std::string cor = f.dir / "VELKORA.COR";
    WriteFile(cor, "C:\\Logs\\HAMLOG\\HAMLOG.dbs\tJA1\x83\x41\tW\tNA\t2026-08-02 11:00Z\r\n"
                   "/home/ja1zzz/logs/very/long/folder/names/of/a/logger/that/keeps/its/files/deep/contest.adi\t"
                   "K1ABC\tVE\tNA\t2026-08-01 10:00Z\r\n");
    QStringList shown;
    QString focusFirst;
    QString focusAfterTab;
    int rowsLeft = -1;
    bool removeEnabled = true;
    OpenList(w, [&](ListDialog& d) {
        shown = Rows(d.list);
        focusFirst = d.dialog->focusWidget()->objectName();
        SaveScreenshot(d.dialog,
                       english ? QStringLiteral("hand-corrections-en") : QStringLiteral("hand-corrections-ja"));
        QTest::keyClick(d.list, Qt::Key_Tab);
        focusAfterTab = d.dialog->focusWidget()->objectName();
        QTest::keyClick(d.dialog->focusWidget(), Qt::Key_Space);
        QTest::keyClick(d.dialog->focusWidget(), Qt::Key_Delete);
        rowsLeft = d.list->topLevelItemCount();
        removeEnabled = d.remove->isEnabled();
        QTest::keyClick(d.dialog->focusWidget(), Qt::Key_Escape);
    });
    QCOMPARE(shown.size(), 2);
    // The call's CP932 and the path's bytes, each as it is.
    QCOMPARE(shown[0], QStringLiteral("C:\\Logs\\HAMLOG\\HAMLOG.dbs|JA1ア|W|NA|2026-08-02 11:00Z"));
    QCOMPARE(focusFirst, QStringLiteral("List"));
    QCOMPARE(focusAfterTab, QStringLiteral("RemoveBtn"));
    QCOMPARE(rowsLeft, 0);
    QVERIFY(!removeEnabled);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(f.boxes.Empty());
    const std::string kept = ReadFile(cor);
    QVERIFY2(kept.find("K1ABC") == std::string::npos && kept.find("JA1") == std::string::npos, kept.c_str());
}

QTEST_MAIN(HandCorrectionsTest)
#include "HandCorrectionsTest.moc"
