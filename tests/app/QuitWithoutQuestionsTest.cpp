// SPDX-License-Identifier: GPL-3.0-or-later
// The end a signal asks for: File > Quit's, with no question and no box
// left waiting.
#include "MainWndFixture.h"
#include "app/TFileEdit.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>

#include <filesystem>
#include <string>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

} // namespace

class QuitWithoutQuestionsTest : public QObject {
    Q_OBJECT
private slots:
    void unsavedViewerEditsAreDroppedUnasked_data();
    void unsavedViewerEditsAreDroppedUnasked();
};

void QuitWithoutQuestionsTest::unsavedViewerEditsAreDroppedUnasked_data()
{
    // A dialog of a command may be open when the end is asked for: it is
    // cancelled, and the end comes once the command has gone on.
    QTest::addColumn<bool>("dialogOpen");
    QTest::newRow("main window in front") << false;
    QTest::newRow("a dialog open") << true;
}

void QuitWithoutQuestionsTest::unsavedViewerEditsAreDroppedUnasked()
{
    QFETCH(bool, dialogOpen);
    MainWndFixture f;
    TMainWnd& w = *f.window;
    f.Load(kSample);
    QVERIFY(w.SummaryEdit != nullptr);
    const std::string summary = f.dir / "JA1ZZZ.sum";
    const std::string saved = ReadFile(summary);
    w.SummaryEdit->REdit->appendPlainText(QStringLiteral("unsaved"));
    QVERIFY(std::filesystem::exists(f.dir / "KIRPA.$$$"));
    f.boxes.Clear();
    // Were a question asked, Yes would save the edit.
    f.boxes.AnswerAlways(IdYes);

    if (dialogOpen) {
        QDialog dialog(&w);
        QTimer::singleShot(0, &w, [&w] { w.QuitWithoutQuestions(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QTRY_VERIFY(!w.isVisible());
    } else {
        w.QuitWithoutQuestions();
    }

    QVERIFY(!w.isVisible());
    QCOMPARE(f.boxes.Count(), 0u);
    QVERIFY(w.SummaryEdit == nullptr);
    QCOMPARE(ReadFile(summary), saved);
    QVERIFY(!std::filesystem::exists(f.dir / "KIRPA.$$$"));
    QVERIFY(ReadFile(f.dir / "VELKORA.ini").find("TSize=") != std::string::npos);
}

QTEST_MAIN(QuitWithoutQuestionsTest)
#include "QuitWithoutQuestionsTest.moc"
