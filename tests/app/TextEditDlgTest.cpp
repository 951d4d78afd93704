// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShowHelpText.h"
#include "app/TTextEditDlg.h"
#include "util/CWaitCursor.h"
#include "util/Globals.h"

#include "app/Screenshot.h"
#include "support/RecordedMessages.h"
#include "contest/RunSettings.h"
#include "support/MessageLanguage.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QFontDialog>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

// Registers std::string with Qt's meta-type system so the data tables can declare std::string
// columns with QTest::addColumn and read them with QFETCH; without it those columns do not
// compile.
Q_DECLARE_METATYPE(std::string)

namespace {

// Writes the bytes in binary mode so that CR, LF and double-byte sequences reach the file
// unchanged. The temporary stream is closed at the end of the statement, so the file is complete
// before the caller reads it.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs check on the modal dialog that the code under test opens, then
// closes it, so a modal loop does not stop the test.
void OnModalDialog(std::function<void(TTextEditDlg*)> check, bool* seen)
{
    // A zero-time single shot runs once an event loop turns. Queued before the call under test, it
    // runs inside the modal loop that call starts. If no TTextEditDlg is the active modal widget
    // at that moment, seen becomes false and nothing is closed.
    QTimer::singleShot(0, [check, seen] {
        auto* dialog = qobject_cast<TTextEditDlg*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (!dialog)
            return;
        check(dialog);
        // Rejecting after the check ends the dialog's modal loop, so the call under test returns
        // and the test goes on.
        dialog->reject();
    });
}

} // namespace

// Each slot that has a _data partner runs once per row that the partner adds.
class TextEditDlgTest : public QObject {
    Q_OBJECT

private slots:
    void readHelpText_data();
    void readHelpText();
    void helpTextIsShownUnderItsName_data();
    void helpTextIsShownUnderItsName();
    void missingHelpTextNamesItsFullPath_data();
    void missingHelpTextNamesItsFullPath();
    void controlsGrowWithTheDialog_data();
    void controlsGrowWithTheDialog();
    void chosenFontSurvivesResizing();
    void dialogFollowsItsOwner();
    void shippedHelpTextsReadCleanly_data();
    void shippedHelpTextsReadCleanly();
};

void TextEditDlgTest::readHelpText_data()
{
    QTest::addColumn<std::string>("file");
    QTest::addColumn<std::string>("shown");

    // The rows show that lines are cut into pieces of 2047 bytes. For example, 3000 'a' become
    // 2047 and then 953 (2047 + 953 = 3000), each ending in CR LF.
    const std::string a3000(3000, 'a');
    const std::string b2047(2047, 'b');
    // 2046 single bytes and a double-byte character across the cut.
    const std::string kanjiAtCut = std::string(2046, 'c') + "\x88\x9f" + "d";

    QTest::newRow("CR LF lines") << std::string("one\r\ntwo\r\n\r\nfour\r\n")
                                 << std::string("one\r\ntwo\r\n\r\nfour\r\n");
    // Lines ending in LF alone come out with CR LF, and a last line with no ending gets one.
    QTest::newRow("LF lines, no end at the end") << std::string("one\ntwo") << std::string("one\r\ntwo\r\n");
    QTest::newRow("3000 characters") << a3000 + "\r\nnext\r\n"
                                     << std::string(2047, 'a') + "\r\n" + std::string(953, 'a') + "\r\nnext\r\n";
    // A line of exactly one piece length gets no empty extra line after it.
    QTest::newRow("exactly 2047, no empty line after") << b2047 + "\r\nnext\r\n" << b2047 + "\r\nnext\r\n";
    // The two-byte character would occupy bytes 2047 and 2048, which straddle the cut. The first
    // piece therefore stops after the 2046 'c', and the character starts the next line.
    QTest::newRow("double-byte character kept whole") << kanjiAtCut + "\r\n"
                                                      << std::string(2046, 'c') + "\r\n\x88\x9f" + "d\r\n";
    // A CR with no LF after it ends the line's text, and the rest of that line is dropped.
    QTest::newRow("lone CR ends the line's text") << std::string("shown\rhidden\r\n") << std::string("shown\r\n");
    // An empty file still reads successfully and yields empty text.
    QTest::newRow("empty file") << std::string() << std::string();
}

void TextEditDlgTest::readHelpText()
{
    QFETCH(std::string, file);
    QFETCH(std::string, shown);
    TempDir dir;
    WriteBytes(dir / "HELP.TXT", file);
    // The text starts out non-empty, so the comparison also proves that ReadHelpText replaces the
    // string rather than appending to it.
    std::string text = "left over";
    QVERIFY(ReadHelpText((dir / "HELP.TXT").c_str(), text));
    QCOMPARE(text, shown);
}

void TextEditDlgTest::helpTextIsShownUnderItsName_data()
{
    QTest::addColumn<int>("english");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("font");
    QTest::newRow("English") << 1 << "EVELKORA.TXT"
                             << "Close"
                             << "Font";
    QTest::newRow("Japanese") << 0 << "VELKORA.TXT" << QString::fromUtf8("閉じる") << QString::fromUtf8("フォント");
}

void TextEditDlgTest::helpTextIsShownUnderItsName()
{
    QFETCH(int, english);
    QFETCH(QString, file);
    QFETCH(QString, close);
    QFETCH(QString, font);
    TempDir dir;
    RunSettings settings;
    settings.ProgramFolder = dir.Path();
    settings.Interface = LanguageOf(english);
    MessageLanguage language(english != 0);
    // "日本語" in CP932, and a line longer than a piece.
    WriteBytes(dir / file.toStdString(), "first\r\n\x93\xfa\x96\x7b\x8c\xea\r\n" + std::string(2100, 'x') + "\r\n");

    // The screen cursor as the hour-glass objects leave it.
    static int16_t cursor = crDefault;
    // The hooks send cursor reads and writes to the static value, which lets the test see what the
    // hour-glass objects left. The value is static so that lambdas with no captures can reach it.
    // The hooks are reset after ShowHelpText so they do not reach later tests.
    SetCursorHooks([] { return cursor; }, [](int16_t shown) { cursor = shown; });
    QMainWindow owner;
    bool seen = false;
    OnModalDialog(
        [&](TTextEditDlg* dialog) {
            // No hour-glass while the user reads.
            QCOMPARE(cursor, crDefault);
            // The dialog's title is the bare file name, not its full path.
            QCOMPARE(dialog->windowTitle(), file);
            dialog->grab(); // the first paint puts the text in
            // In the widget, lines end in a bare newline. The 2100 'x' appear as two lines of 2047
            // and 53 characters (2047 + 53 = 2100).
            QCOMPARE(dialog->Memo->toPlainText(),
                     QString::fromUtf8("first\n日本語\n") + QString(2047, 'x') + "\n" + QString(53, 'x') + "\n");
            QVERIFY(dialog->Memo->isReadOnly());
            // As a viewer the dialog offers no OK, only the Cancel button captioned Close.
            QVERIFY(dialog->OKBtn->isHidden());
            QCOMPARE(dialog->CancelBtn->text(), close);
            QCOMPARE(dialog->FontBtn->text(), font);
        },
        &seen);
    // The recorder is created before ShowHelpText so it catches any message box; a count of zero
    // proves none appeared.
    RecordedMessages boxes;
    ShowHelpText(&owner, settings, file.toStdString().c_str());
    SetCursorHooks(nullptr, nullptr);
    QVERIFY(seen);
    QCOMPARE(boxes.Count(), std::size_t{0});
    QCOMPARE(cursor, crDefault);
}

void TextEditDlgTest::missingHelpTextNamesItsFullPath_data()
{
    QTest::addColumn<int>("english");
    QTest::addColumn<QString>("file");
    QTest::addColumn<std::string>("after");
    QTest::newRow("English") << 1 << "EVELKORA.TXT"
                             << std::string(
                                    "' was not found.\r\n\r\nProbably this file will be provided in the future.");
    QTest::newRow("Japanese") << 0 << "VELKORA.TXT"
                              << std::string("'\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1.");
}

void TextEditDlgTest::missingHelpTextNamesItsFullPath()
{
    QFETCH(int, english);
    QFETCH(QString, file);
    QFETCH(std::string, after);
    TempDir dir;
    RunSettings settings;
    settings.ProgramFolder = dir.Path();
    settings.Interface = LanguageOf(english);
    MessageLanguage language(english != 0);

    RecordedMessages boxes;
    bool seen = false;
    OnModalDialog([](TTextEditDlg*) {}, &seen);
    // The file is absent from the empty temporary folder, so no dialog should open. processEvents
    // runs the queued single shot, so seen is set even though no modal loop ever ran.
    ShowHelpText(nullptr, settings, file.toStdString().c_str());
    QCoreApplication::processEvents();
    QVERIFY(!seen);
    QCOMPARE(boxes.Count(), std::size_t{1});
    QCOMPARE(boxes[0].kind, MbError);
    // The error text gives the program folder and the file name joined with nothing between them,
    // inside quotes, and then the language's own tail.
    QCOMPARE(boxes[0].text, "'" + dir.Path() + file.toStdString() + after);
}

void TextEditDlgTest::controlsGrowWithTheDialog_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The rows take the design size as 792 by 572. For 500 by 400 the factors are 500/792 ≈ 0.63
    // and 400/572 ≈ 0.70, so scale is 0.63.
    QTest::addColumn<double>("scale"); // the smaller of the two factors
    QTest::newRow("twice as wide and high") << 1584 << 1144 << 2.0;
    QTest::newRow("twice as wide") << 1584 << 572 << 1.0;
    QTest::newRow("twice as high") << 792 << 1144 << 1.0;
    QTest::newRow("half as large: readable") << 396 << 286 << 0.5;
    QTest::newRow("smaller, truncated") << 500 << 400 << 500.0 / 792;
}

// The dialog lays its controls out: at any size each lies inside it, none
// over another, and a larger dialog shows larger text and buttons (the
// buttons growing with their captions' font). Back at the first size
// everything is as it was, however often it was resized.
void TextEditDlgTest::controlsGrowWithTheDialog()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, scale);
    TTextEditDlg dialog(nullptr, true);
    dialog.resize(TTextEditDlg::kDesignWidth, TTextEditDlg::kDesignHeight);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QWidget*> controls{dialog.Memo, dialog.OKBtn, dialog.CancelBtn, dialog.FontBtn};
    QList<QRect> first;
    for (QWidget* control : controls)
        first << control->geometry();

    // Two rounds prove that returning to the design size restores every geometry and font exactly,
    // even after repeated resizing.
    for (int round = 0; round < 2; ++round) {
        dialog.resize(width, height);
        // Delivers the queued layout events so that geometry is checked after the layout has run.
        QCoreApplication::sendPostedEvents(); // the layout follows the fonts
        QCOMPARE(dialog.size(), QSize(width, height));
        // The font is 18 pixels scaled and truncated, but never below kReadablePixels. At scale 2
        // this gives 36; at 0.63, int(11.36) = 11 is raised to kReadablePixels if that is larger.
        const int expected = std::max(int(18 * scale), int(TTextEditDlg::kReadablePixels));
        for (int i = 0; i < controls.size(); ++i) {
            QWidget* control = controls[i];
            QVERIFY2(dialog.rect().contains(control->geometry()), control->objectName().toLatin1());
            QCOMPARE(control->font().pixelSize(), expected);
            for (int j = i + 1; j < controls.size(); ++j)
                QVERIFY(!control->geometry().intersects(controls[j]->geometry()));
        }
        // The text takes what the buttons leave.
        QVERIFY(dialog.Memo->height() > dialog.height() / 2);
        if (scale >= 2) {
            // first[2] is the Cancel button's design geometry, because CancelBtn is third in
            // controls. Only at double scale must it grow by more than half in both directions.
            QVERIFY(dialog.CancelBtn->height() > first[2].height() * 3 / 2);
            QVERIFY(dialog.CancelBtn->width() > first[2].width() * 3 / 2);
        }
        dialog.resize(TTextEditDlg::kDesignWidth, TTextEditDlg::kDesignHeight);
        QCoreApplication::sendPostedEvents();
        for (int i = 0; i < controls.size(); ++i) {
            QCOMPARE(controls[i]->geometry(), first[i]);
            QCOMPARE(controls[i]->font().pixelSize(), 18);
        }
    }
    // Only the doubled row saves a picture, taken at that size after the rounds.
    if (width == 1584 && height == 1144) {
        dialog.resize(width, height);
        SaveScreenshot(&dialog, "help-text-twice");
    }
}

void TextEditDlgTest::chosenFontSurvivesResizing()
{
    // Twice the design size; the user picks a 24-pixel font there (as the
    // font dialog gives it, in points).
    TTextEditDlg dialog(nullptr, true);
    dialog.resize(2 * TTextEditDlg::kDesignWidth, 2 * TTextEditDlg::kDesignHeight);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // At twice the design size, the memo's font is 2 × 18 = 36 pixels.
    QCOMPARE(dialog.Memo->font().pixelSize(), 36);
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPixelSize(24);
    // The single shot answers the font dialog that FontBtn opens modally, choosing 24 pixels.
    QTimer::singleShot(0, [&] {
        auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        QVERIFY(fonts);
        fonts->setCurrentFont(chosen);
        fonts->accept();
    });
    dialog.FontBtn->click();
    QCOMPARE(dialog.Memo->font().pixelSize(), 24);
    QCOMPARE(dialog.Memo->font().family(), chosen.family());

    dialog.resize(TTextEditDlg::kDesignWidth, TTextEditDlg::kDesignHeight);
    // The chosen font is kept relative to the design size: 24 pixels at double size becomes 12 at
    // design size and 24 again when doubled. The family stays the same throughout.
    QCOMPARE(dialog.Memo->font().pixelSize(), 12);
    QCOMPARE(dialog.Memo->font().family(), chosen.family());
    dialog.resize(2 * TTextEditDlg::kDesignWidth, 2 * TTextEditDlg::kDesignHeight);
    QCOMPARE(dialog.Memo->font().pixelSize(), 24);
}

void TextEditDlgTest::dialogFollowsItsOwner()
{
    QMainWindow owner;
    // A maximised owner that stays on top passes both its maximised state and its stays-on-top
    // flag on to a dialog created over it.
    owner.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    owner.showMaximized();
    TTextEditDlg dialog(&owner, false);
    QVERIFY(dialog.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // With false as the second constructor argument, the Cancel caption is the half-width Japanese
    // text shown.
    QCOMPARE(dialog.CancelBtn->text(), QString::fromUtf8("ｷｬﾝｾﾙ"));

    QMainWindow normal;
    normal.show();
    TTextEditDlg centred(&normal, false);
    QVERIFY(!centred.windowState().testFlag(Qt::WindowMaximized));
    // Within the screen, over its owner as far as the screen lets it.
    const QRect area = normal.screen()->availableGeometry();
    QVERIFY(area.contains(centred.geometry()));
    const QPoint wanted = normal.frameGeometry().center();
    const QPoint centre = centred.geometry().center();
    // On each axis, the dialog's centre lies within one pixel of the owner frame's centre, unless
    // the screen edge has pushed the dialog against it.
    QVERIFY(std::abs(centre.x() - wanted.x()) <= 1 || centred.x() == area.left() ||
            centred.geometry().right() == area.right());
    QVERIFY(std::abs(centre.y() - wanted.y()) <= 1 || centred.y() == area.top() ||
            centred.geometry().bottom() == area.bottom());
}

void TextEditDlgTest::shippedHelpTextsReadCleanly_data()
{
    QTest::addColumn<int>("english");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::newRow("English") << 1 << "EVELKORA.TXT"
                             << "4. \"DXCC Unknown\"";
    QTest::newRow("Japanese") << 0 << "VELKORA.TXT" << QString::fromUtf8("5. ARRL.DX の更新");
}

// The help texts beside the program are in the encoding it reads (CP932),
// decode without a single unknown character and cover the topics asked of
// them.
void TextEditDlgTest::shippedHelpTextsReadCleanly()
{
    QFETCH(int, english);
    QFETCH(QString, file);
    QFETCH(QString, heading);
    RunSettings settings;
    // The files are read from the build's binary folder, so the test checks the texts that sit
    // beside the built program.
    settings.ProgramFolder = VELKORA_BIN_DIR "/";
    settings.Interface = LanguageOf(english);
    MessageLanguage language(english != 0);
    QMainWindow owner;
    bool seen = false;
    OnModalDialog(
        [&](TTextEditDlg* dialog) {
            dialog->grab();
            const QString text = dialog->Memo->toPlainText();
            // U+FFFD is what decoding puts in place of a byte sequence it cannot map.
            QVERIFY(!text.contains(QChar(0xFFFD)));
            QVERIFY(text.contains(heading));
            QVERIFY(text.contains("ARRL.DX"));
            QVERIFY(text.contains("CALL.ana"));
            QVERIFY(text.contains("~/.local/share/velkora/"));
            // Every ADIF extension the load-log dialog takes.
            for (const char* extension : {".adi", ".adif", ".adx"})
                QVERIFY2(text.contains(QLatin1String(extension)), extension);
            // Lines fit the dialog's width unwrapped: 70 columns, a
            // full-width character taking two.
            for (const QString& line : text.split('\n')) {
                int columns = 0;
                for (QChar c : line)
                    columns += c.unicode() >= 0x1100 && !(c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 2 : 1;
                QVERIFY2(columns <= 70, qPrintable(line));
            }
        },
        &seen);
    RecordedMessages boxes;
    ShowHelpText(&owner, settings, file.toStdString().c_str());
    QVERIFY(seen);
    QCOMPARE(boxes.Count(), std::size_t{0});
}

// QTEST_MAIN creates the application object that the dialogs and the event loop need, then runs
// each slot with its rows.
QTEST_MAIN(TextEditDlgTest)
#include "TextEditDlgTest.moc"
