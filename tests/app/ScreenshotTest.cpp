// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program in both languages, grabbed to PNG files in
// the build tree (screenshots/) for a person to look at. Nothing is
// compared: the pictures are for review and kept by CI.
#include "MainWndFixture.h"
#include "app/Screenshot.h"
#include "app/ShowHelpText.h"
#include "app/TChartWnd.h"
#include "app/TTextEditDlg.h"
#include "app/Cp932Edge.h"
#include "app/QtMessageBoxes.h"
#include "app/TFileEdit.h"
#include "app/TFindDlg.h"
#include "app/TOptDlgBox.h"
#include "app/TQSODlgBox.h"
#include "util/Globals.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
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
    const QString lang = english ? QStringLiteral("en") : QStringLiteral("ja");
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
    w.KFClick();
    SaveMenuScreenshot(w.KF, QStringLiteral("menu-file-") + lang);
    w.KVClick();
    SaveMenuScreenshot(w.KV, QStringLiteral("menu-view-") + lang);
    SaveMenuScreenshot(w.KH, QStringLiteral("menu-help-") + lang);

    WhenModal([&](QWidget* modal) {
        modal->grab(); // the first paint puts the text in
        SaveScreenshot(modal, QStringLiteral("help-text-") + lang);
        static_cast<QDialog*>(modal)->reject();
    });
    w.KHTClick();
    w.KVGClick();
    for (int tab = 0; tab < w.ChartWnd->Tabs->count(); ++tab) {
        w.ChartWnd->Tabs->setCurrentIndex(tab);
        SaveScreenshot(w.ChartWnd, QStringLiteral("charts-%1-").arg(tab + 1) + lang);
    }
    w.ChartWnd->close();

    QVERIFY(w.SummaryEdit != nullptr);
    SaveScreenshot(w.SummaryEdit, QStringLiteral("viewer-summary-") + lang);
    w.SummaryEdit->KEClick();
    SaveMenuScreenshot(w.SummaryEdit->KE, QStringLiteral("viewer-menu-edit-") + lang);
    SaveMenuScreenshot(w.SummaryEdit->KF, QStringLiteral("viewer-menu-file-") + lang);
    w.SummaryEdit->FindDialog->EditFind->setText(QStringLiteral("JA1"));
    w.SummaryEdit->KSSClick();
    SaveScreenshot(w.SummaryEdit->FindDialog, QStringLiteral("viewer-find-") + lang);
    SaveScreenshot(w.LogSheetEdit, QStringLiteral("viewer-logsheet-") + lang);

    WhenModal([&](QWidget* modal) {
        SaveScreenshot(modal, QStringLiteral("setup-") + lang);
        static_cast<QDialog*>(modal)->reject();
    });
    w.KFSClick();

    WhenModal([&](QWidget* modal) {
        SaveScreenshot(modal, QStringLiteral("editmulti-") + lang);
        static_cast<QDialog*>(modal)->reject();
    });
    w.SelectQso(2);
    w.GridDblClick();

    const std::string question = Cp932Edge::ToCp932(
        english
            ? QStringLiteral("Overwrite to the file (%1) ?").arg(QString::fromStdString(f.dir / "JA1ZZZ.sum"))
            : QString::fromUtf8("ファイル (%1) に上書きしますか?").arg(QString::fromStdString(f.dir / "JA1ZZZ.sum")));
    auto box = QtMessageBoxes::Make(MbYesNoCancel, "VELKORA", question.c_str(), &w);
    box->show();
    SaveScreenshot(box.get(), QStringLiteral("message-question-") + lang);
    auto warning = QtMessageBoxes::Make(MbWarning, english ? "Warning" : "\x8c\x78\x8d\x90",
                                        english ? "There are unknown DXCC entities.\r\nDouble click on [DXCC Unknown] "
                                                  "in the status window, and then edit the multi."
                                                : "\x96\xa2\x8am\x92\xe8\x82\xcc"
                                                  "DXCC\x83G\x83\x93\x83"
                                                  "e\x83"
                                                  "B\x83"
                                                  "e\x83"
                                                  "B\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb7.",
                                        &w);
    warning->show();
    SaveScreenshot(warning.get(), QStringLiteral("message-warning-") + lang);
}

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
