// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' edge: Unicode and CP932, the message boxes and the cursor.
#include "app/Cp932Edge.h"
#include "app/Cp932LimitValidator.h"
#include "app/QtMessageBoxes.h"
#include "app/QtWaitCursor.h"
#include "GuiDriver.h"
#include "util/CWaitCursor.h"
#include "util/Globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

class EdgeTest : public QObject {
    Q_OBJECT
private slots:
    void refusesWhatCp932CannotHold_data();
    void refusesWhatCp932CannotHold();
    void cutsAtCharacterBoundaries_data();
    void cutsAtCharacterBoundaries();
    void editLimitNeverSplitsACharacter();
    void readsPathsInsideProgramTexts_data();
    void readsPathsInsideProgramTexts();
    void messageBoxesHaveTheirTitlesIconsAndButtons_data();
    void messageBoxesHaveTheirTitlesIconsAndButtons();
    void waitCursorsNestOnTheOverrideCursor();
};

void EdgeTest::refusesWhatCp932CannotHold_data()
{
    // Each row gives the input, whether CP932 can hold it, the bytes expected when it can, and the
    // report of characters it cannot hold.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("cp932");
    QTest::addColumn<QString>("bad");
    // A real '?' in the input converts and is not taken as a failed character.
    QTest::newRow("ascii with question mark") << "JA1ABC?" << true << QByteArray("JA1ABC?") << "";
    QTest::newRow("kanji and kana") << QString::fromUtf8("東京ｱ") << true << QByteArray("\x93\x8c\x8b\x9e\xb1") << "";
    QTest::newRow("wave dash as typed on this desktop")
        << QString::fromUtf8("〜") << true << QByteArray("\x81\x60") << "";
    QTest::newRow("accented latin") << QString::fromUtf8("Café") << false << QByteArray() << "U+00E9";
    QTest::newRow("emoji beside a real question mark")
        << QString::fromUtf8("ok? 😀 😀 é") << false << QByteArray() << "😀 (U+1F600), U+00E9";
    QTest::newRow("hangul is named as itself")
        << QString::fromUtf8("한국") << false << QByteArray() << "한 (U+D55C), 국 (U+AD6D)";
}

void EdgeTest::refusesWhatCp932CannotHold()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, cp932);
    QFETCH(QString, bad);
    // Preset so the test can check that FromQt leaves the output unchanged when it refuses.
    std::string out = "untouched";
    std::string reported;
    QCOMPARE(Cp932Edge::FromQt(text, out, reported), ok);
    QCOMPARE(QString::fromStdString(reported), bad);
    if (ok)
        QCOMPARE(QByteArray::fromStdString(out), cp932);
    else
        QCOMPARE(out, std::string("untouched"));
}

void EdgeTest::cutsAtCharacterBoundaries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("cut");
    QTest::newRow("fits") << "ABC" << 3 << "ABC";
    QTest::newRow("ascii cut") << "ABCD" << 3 << "ABC";
    // "A" takes 1 byte and "東" takes 2, making 3; adding "京" would make 5, which is over the limit
    // of 4.
    QTest::newRow("kanji not split") << QString::fromUtf8("A東京") << 4 << QString::fromUtf8("A東");
    QTest::newRow("kanji fits exactly") << QString::fromUtf8("A東京") << 5 << QString::fromUtf8("A東京");
    // Three half-width kana take 3 bytes, and "東" would bring the total to 5.
    QTest::newRow("half-width kana is one byte") << QString::fromUtf8("ｱｲｳ東") << 4 << QString::fromUtf8("ｱｲｳ");
}

void EdgeTest::cutsAtCharacterBoundaries()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, cut);
    QCOMPARE(Cp932Edge::CutToCp932Size(text, static_cast<size_t>(maxBytes)), cut);
}

void EdgeTest::editLimitNeverSplitsACharacter()
{
    QLineEdit edit;
    // A limit of 8 CP932 bytes, 7 of which the text below already uses.
    edit.setValidator(new Cp932LimitValidator(8, &edit));
    edit.setText(QStringLiteral("ABCDEFG"));
    edit.setFocus();
    edit.end(false);
    // A double-byte character needs two bytes: one is left, so it is refused.
    TypeText(&edit, QString::fromUtf8("東"));
    QCOMPARE(edit.text(), QStringLiteral("ABCDEFG"));
    // Only "H" fits in the last byte, so "I" is refused.
    TypeText(&edit, QStringLiteral("HI"));
    QCOMPARE(edit.text(), QStringLiteral("ABCDEFGH"));
    // A paste that does not fit keeps what fits, whole characters only.
    edit.clear();
    // "AB" takes 2 bytes and "東京大" takes 6, for 8 in all; "阪" would make 10.
    edit.insert(QString::fromUtf8("AB東京大阪"));
    QCOMPARE(edit.text(), QString::fromUtf8("AB東京大"));
}

void EdgeTest::readsPathsInsideProgramTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cp932 message") << QByteArray("\x8c\x78\x8d\x90 \xb4\xd7\xb0") << QString::fromUtf8("警告 ｴﾗｰ");
    // A message may carry a UTF-8 file path inside CP932 or ASCII text, and ToQtMixed must show
    // both parts correctly.
    QTest::newRow("utf-8 path in an english message")
        << QByteArray("Cannot open '/home/\xe3\x83\xad\xe3\x82\xb0/a.lgd'.")
        << QString::fromUtf8("Cannot open '/home/ログ/a.lgd'.");
    QTest::newRow("utf-8 path in a japanese message")
        << QByteArray("'/\xe6\x97\xa5/a.lgd'\x82\xaa \x93\xc7\x82\xdd") << QString::fromUtf8("'/日/a.lgd'が 読み");
}

void EdgeTest::readsPathsInsideProgramTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    QCOMPARE(Cp932Edge::ToQtMixed(text.constData()), shown);
}

void EdgeTest::messageBoxesHaveTheirTitlesIconsAndButtons_data()
{
    // Errors and warnings share the warning icon; only the two question kinds get more than an OK
    // button.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::newRow("info") << int(MbInfo) << int(QMessageBox::Information) << int(QMessageBox::Ok);
    QTest::newRow("error") << int(MbError) << int(QMessageBox::Warning) << int(QMessageBox::Ok);
    QTest::newRow("warning") << int(MbWarning) << int(QMessageBox::Warning) << int(QMessageBox::Ok);
    QTest::newRow("yes/no") << int(MbYesNo) << int(QMessageBox::Question) << int(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("save/discard/cancel") << int(MbSaveDiscardCancel) << int(QMessageBox::Question)
                                         << int(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
}

void EdgeTest::messageBoxesHaveTheirTitlesIconsAndButtons()
{
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    // Title and text come in UTF-8 (the boxes' helpers convert at the edge).
    auto box = QtMessageBoxes::Make(static_cast<MessageBoxKind>(kind), "ｴﾗｰ", "a\r\nb", nullptr);
    QCOMPARE(box->windowTitle(), QString::fromUtf8("ｴﾗｰ"));
    QCOMPARE(box->text(), QStringLiteral("a\nb"));
    QCOMPARE(int(box->icon()), icon);
    QCOMPARE(int(box->standardButtons()), buttons);
}

void EdgeTest::waitCursorsNestOnTheOverrideCursor()
{
    // Installs Qt's handling of CWaitCursor; no override cursor exists until one is created.
    QtWaitCursor::Install();
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    {
        CWaitCursor outer;
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            CWaitCursor inner;
        }
        // The inner one put back the hour-glass it found.
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Restore ends the outer wait cursor before its scope does, and leaving the scope
        // afterwards must not remove any further cursor.
        outer.Restore();
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Sets the cursor hooks back to null, so no Qt handling stays installed after this test.
    SetCursorHooks(nullptr, nullptr);
}

// QTEST_MAIN supplies main, which creates the application and runs each private slot in turn.
QTEST_MAIN(EdgeTest)
#include "EdgeTest.moc"
