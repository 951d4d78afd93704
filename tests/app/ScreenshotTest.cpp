// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program in both languages, grabbed to PNG files in
// the build tree (screenshots/) for a person to look at. Nothing is
// compared: the pictures are for review and kept by CI.
#include "MainWndFixture.h"
#include "app/Screenshot.h"
#include "app/ShowHelpText.h"
#include "app/TChartWnd.h"
#include "app/TDocumentWnd.h"
#include "app/TTextEditDlg.h"
#include "app/Cp932Edge.h"
#include "app/QtMessageBoxes.h"
#include "app/TFileEdit.h"
#include "app/TFindDlg.h"
#include "app/TOptDlgBox.h"
#include "app/TQSODlgBox.h"
#include "logstore/QSOREC.h"
#include "util/Globals.h"
#include "util/SYSSET.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

namespace {

const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/data/SAMPLE.LGD";

} // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindow_data();
    void everyWindow();
};

void ScreenshotTest::everyWindow_data()
{
    QTest::addColumn<int>("english");
    QTest::newRow("en") << 1;
    QTest::newRow("ja") << 0;
}

void ScreenshotTest::everyWindow()
{
    QFETCH(int, english);
    // Run under QT_SCALE_FACTOR, the pictures carry the factor in their name.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    const QString lang = (english ? QStringLiteral("en") : QStringLiteral("ja")) +
                         (scale.isEmpty() ? QString() : QStringLiteral("-x") + scale);
    MainWndFixture f(std::string("[Language]\r\nEnglish=") + (english ? "1" : "0") +
                     "\r\n[Define]\r\nCall=JA1ZZZ\r\nName=\x8e\x52\x93\x63 \x91\xbe\x98\x59\r\n"
                     "Adr=\x93\x8c\x8b\x9e\x93\x73\x8d\x60\x8b\xe6\r\n");
    TMainWnd& w = *f.window;
    SaveScreenshot(&w, QStringLiteral("main-empty-") + lang);

    // The help texts, as an installed program has them in its folder.
    for (const char* name : {"VELKORA.TXT", "EVELKORA.TXT"})
        std::filesystem::copy_file(std::string(VELKORA_BIN_DIR) + "/" + name, f.dir / name);

    const std::string log = f.dir / "unknown.lgd";
    WriteLog(log, UnknownEntityLog());
    f.Load(log);
    SaveScreenshot(&w, QStringLiteral("main-warnings-") + lang);
    f.Load(kSample);
    SaveScreenshot(&w, QStringLiteral("main-sample-") + lang);
    w.showMaximized();
    QTest::qWait(50);
    SaveScreenshot(&w, QStringLiteral("main-sample-maximised-") + lang);
    w.showNormal();
    QTest::qWait(50);
    OpenMenu(w, "KF");
    SaveMenuScreenshot(MenuOf(w, "KF"), QStringLiteral("menu-file-") + lang);
    OpenMenu(w, "KV");
    SaveMenuScreenshot(MenuOf(w, "KV"), QStringLiteral("menu-view-") + lang);
    SaveMenuScreenshot(MenuOf(w, "KH"), QStringLiteral("menu-help-") + lang);

    WhenModal([&](QWidget* modal) {
        modal->grab(); // the first paint puts the text in
        SaveScreenshot(modal, QStringLiteral("help-text-") + lang);
        static_cast<QDialog*>(modal)->reject();
    });
    Command(w, "KHT")->trigger();
    Command(w, "KVG")->trigger();
    for (int tab = 0; tab < w.ChartWnd->Tabs->count(); ++tab) {
        w.ChartWnd->Tabs->setCurrentIndex(tab);
        SaveScreenshot(w.ChartWnd, QStringLiteral("charts-%1-").arg(tab + 1) + lang);
    }
    w.ChartWnd->close();

    QVERIFY(w.SummaryEdit != nullptr);
    // The document window with the summary's tab on show, then the log
    // sheet's; and the screen with the main window beside it.
    TDocumentWnd* documents = w.DocumentWnd;
    documents->Tabs->setCurrentWidget(w.SummaryEdit);
    SaveScreenshot(documents->Docked() ? static_cast<QWidget*>(&w) : documents,
                   QStringLiteral("viewer-summary-") + lang);
    Q_EMIT w.SummaryEdit->findChild<QMenu*>(QStringLiteral("KE"))->aboutToShow();
    SaveMenuScreenshot(w.SummaryEdit->findChild<QMenu*>(QStringLiteral("KE")), QStringLiteral("viewer-menu-edit-") + lang);
    SaveMenuScreenshot(w.SummaryEdit->findChild<QMenu*>(QStringLiteral("KF")), QStringLiteral("viewer-menu-file-") + lang);
    w.SummaryEdit->FindDialog->EditFind->setText(QStringLiteral("JA1"));
    w.SummaryEdit->findChild<QAction*>(QStringLiteral("KSS"))->trigger();
    SaveScreenshot(w.SummaryEdit->FindDialog, QStringLiteral("viewer-find-") + lang);
    documents->Tabs->setCurrentWidget(w.LogSheetEdit);
    SaveScreenshot(documents->Docked() ? static_cast<QWidget*>(&w) : documents,
                   QStringLiteral("viewer-logsheet-") + lang);
    // The whole screen, where a user sees whether the documents cover the
    // grid and the score line.
    QTest::qWait(30);
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(ShotFolder() + QStringLiteral("/screen-documents-") +
                                                                 lang + QStringLiteral(".png")));

    WhenModal([&](QWidget* modal) {
        SaveScreenshot(modal, QStringLiteral("setup-") + lang);
        static_cast<QDialog*>(modal)->reject();
    });
    Command(w, "KFS")->trigger();

    WhenModal([&](QWidget* modal) {
        SaveScreenshot(modal, QStringLiteral("editmulti-") + lang);
        static_cast<QDialog*>(modal)->reject();
    });
    w.SelectQso(2);
    w.GridDblClick();

    // The dialogs' notes: a call sign is needed; the run decides a mark.
    {
        TOptDlgBox setup(&w, w.Settings);
        setup.RequireCall();
        WhenModal([&](QWidget* modal) {
            SaveScreenshot(modal, QStringLiteral("setup-call-needed-") + lang);
            static_cast<QDialog*>(modal)->reject();
        });
        setup.Execute();
        TQSODlgBox edit(&w, english != 0);
        QSOREC marked{};
        marked.band = 6;
        marked.date = 805;
        std::snprintf(marked.call, sizeof marked.call, "K1ABC");
        std::snprintf(marked.my, sizeof marked.my, "595003");
        std::snprintf(marked.opt1, sizeof marked.opt1, "*NOF*");
        std::snprintf(marked.opt2, sizeof marked.opt2, "NA");
        WhenModal([&](QWidget* modal) {
            SaveScreenshot(modal, QStringLiteral("editmulti-run-mark-") + lang);
            static_cast<QDialog*>(modal)->reject();
        });
        edit.Execute(marked);
    }
    // The About box and the find dialog's note, as the user gets them.
    f.boxes.Clear();
    Command(w, "KHA")->trigger();
    QCOMPARE(f.boxes.Count(), 1u);
    auto about = QtMessageBoxes::Make(MbInfo, "VELKORA", f.boxes[0].utf8.c_str(), &w);
    about->show();
    SaveScreenshot(about.get(), QStringLiteral("message-about-") + lang);
    w.SummaryEdit->FindDialog->EditFind->setText(QStringLiteral("NOT THERE"));
    w.SummaryEdit->findChild<QAction*>(QStringLiteral("KSN"))->trigger();
    SaveScreenshot(w.SummaryEdit->FindDialog, QStringLiteral("viewer-find-not-found-") + lang);
    w.SummaryEdit->FindDialog->hide();

    // A run that counts nothing: the question, then the window.
    f.boxes.Clear();
    w.Settings.Entrant.Year = 2025;
    f.Load(kSample);
    w.Settings.Entrant.Year = 2026;
    QCOMPARE(f.boxes.Count(), 1u);
    auto nothing = QtMessageBoxes::Make(MbYesNo, "VELKORA", f.boxes[0].utf8.c_str(), &w);
    nothing->show();
    SaveScreenshot(nothing.get(), QStringLiteral("message-nothing-counted-") + lang);
    SaveScreenshot(&w, QStringLiteral("main-nothing-counted-") + lang);

    // The boxes show UTF-8, as the box helpers hand it over.
    const std::string question = (
        english
            ? QStringLiteral("Overwrite to the file (%1) ?").arg(QString::fromStdString(f.dir / "JA1ZZZ.sum"))
            : QString::fromUtf8("ファイル (%1) に上書きしますか?").arg(QString::fromStdString(f.dir / "JA1ZZZ.sum"))).toStdString();
    auto box = QtMessageBoxes::Make(MbSaveDiscardCancel, "VELKORA", question.c_str(), &w);
    box->show();
    SaveScreenshot(box.get(), QStringLiteral("message-question-") + lang);
    auto warning = QtMessageBoxes::Make(MbWarning, TextUtf8(TextId::BoxTitleWarning, english),
                                        TextUtf8(TextId::UnknownEntities, english), &w);
    warning->show();
    SaveScreenshot(warning.get(), QStringLiteral("message-warning-") + lang);
    // What the setup dialog's OK says of a name longer than its field.
    const Language language = english ? Language::English : Language::Japanese;
    auto tooLong = QtMessageBoxes::Make(MbError, MessageTitleUtf8(MessageKind::Error, language),
                                        MessageUtf8(Message::Error(TextId::TextTooLong, 300, 255), language, "").c_str(),
                                        &w);
    tooLong->show();
    SaveScreenshot(tooLong.get(), QStringLiteral("message-text-too-long-") + lang);
}

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
