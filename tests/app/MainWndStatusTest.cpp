// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's caption and status bar: one language at a time after
// a switch in Setup, and what they say of the log kept through
// Re-totalize.
#include "MainWndFixture.h"
#include "app/RadioGroup.h"
#include "app/TOptDlgBox.h"

#include <QLabel>
#include <QRadioButton>
#include <QtTest>

class MainWndStatusTest : public QObject {
    Q_OBJECT
private slots:
    void languageSwitchChangesTheWindowAtOnce();
};

namespace {

// Setup confirmed with the other language; the question to totalise again
// gets the fixture's No.
void SwitchLanguage(TMainWnd& w, bool english)
{
    WhenModal([english](QWidget* modal) {
        auto* dialog = qobject_cast<TOptDlgBox*>(modal);
        QVERIFY(dialog != nullptr);
        auto* languages = dialog->findChild<RadioGroup*>(QStringLiteral("RGL"));
        QVERIFY(languages != nullptr);
        languages->Item(english ? 1 : 0)->click();
        dialog->accept();
    });
    Command(w, "KFS")->trigger();
    QCOMPARE(w.Settings.English(), english);
}

QString ScoreLine(const TMainWnd& w)
{
    return w.findChild<QLabel*>(QStringLiteral("ScoreLine"))->text();
}

} // namespace

void MainWndStatusTest::languageSwitchChangesTheWindowAtOnce()
{
    // A Japanese run of an ADIF log read as CP932.
    MainWndFixture f("[Language]\r\nEnglish=0\r\n[Define]\r\nCall=JA1ZZZ\r\n");
    TMainWnd& w = *f.window;
    const std::string log = f.dir / "log.adi";
    WriteFile(log, Adif("JA1AAA", 3) + Adif("JA2BBB", 4));
    f.answerChoice = 1;
    f.Load(log, 2);
    QVERIFY(w.windowTitle().contains(QString::fromUtf8("VELKORA.LGD に変換")));
    QVERIFY2(ScoreLine(w).contains(QString::fromUtf8("文字コード CP932")), qPrintable(ScoreLine(w)));

    // English: caption, score line and menus at once, nothing Japanese left.
    SwitchLanguage(w, true);
    const QString caption = w.windowTitle();
    QVERIFY2(caption.contains(QStringLiteral("(converted into VELKORA.LGD)")), qPrintable(caption));
    QVERIFY2(!caption.contains(QString::fromUtf8("変換")), qPrintable(caption));
    QVERIFY2(ScoreLine(w).startsWith(QStringLiteral("2 QSOs")), qPrintable(ScoreLine(w)));
    QVERIFY2(ScoreLine(w).contains(QStringLiteral("Texts read as CP932")), qPrintable(ScoreLine(w)));
    QCOMPARE(MenuOf(w, "KV")->title(), QStringLiteral("&View"));

    // Re-totalize loads the converted log again: its texts are still those
    // read as CP932, and the status bar keeps saying so.
    OpenMenu(w, "KF");
    QVERIFY(Command(w, "KFR")->isEnabled());
    Command(w, "KFR")->trigger();
    QVERIFY2(ScoreLine(w).contains(QStringLiteral("Texts read as CP932")), qPrintable(ScoreLine(w)));
    QVERIFY(ScoreLine(w).startsWith(QStringLiteral("2 QSOs")));

    // And back: Japanese again, the caption with it.
    SwitchLanguage(w, false);
    QVERIFY(w.windowTitle().contains(QString::fromUtf8("VELKORA.LGD に変換")));
    QVERIFY(!w.windowTitle().contains(QStringLiteral("converted")));
    QVERIFY(ScoreLine(w).contains(QString::fromUtf8("文字コード CP932")));
}

QTEST_MAIN(MainWndStatusTest)
#include "MainWndStatusTest.moc"
