// SPDX-License-Identifier: GPL-3.0-or-later
// The setup dialog, driven through its controls.
#include "GuiDriver.h"
#include "app/RadioGroup.h"
#include "app/TOptDlgBox.h"
#include "support/RecordedMessages.h"
#include "contest/RunSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

void SetKnownSettings(RunSettings& settings)
{
    settings.Interface = Language::Japanese;
    settings.Entrant.Call = "JA1ZZZ";
    settings.Entrant.Year = 2010;
    settings.Entrant.Category = 0;
    settings.Entrant.First = 0;
    settings.Entrant.Name = "\x8e\x52\x93\x63"; // 山田
    settings.Entrant.Zip = "100-0001";
    settings.Entrant.Adr = "Tokyo";
    settings.Entrant.Mail = "ja1zzz@example.jp";
    settings.Entrant.License = "1";
    settings.Entrant.Power = "50W";
    settings.Entrant.Sexual = 0;
    settings.Entrant.TSize = 2;
}

} // namespace

class OptDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        settings = RunSettings{};
        SetKnownSettings(settings);
    }
    void okStoresWhatWasTyped();
    void cancelChangesNothingNotEvenTheLanguage();
    void enterConfirmsFromEveryTextBox_data();
    void enterConfirmsFromEveryTextBox();
    void yearKeepsItsValueUnlessTextBeginsWithANumber_data();
    void yearKeepsItsValueUnlessTextBeginsWithANumber();
    void storedNumbersOutsideTheControlsSelectNothingOrTheLast();
    void aCharacterCp932CannotHoldKeepsTheDialogOpen();
    void yearsAroundTodayAndTabOrderTopToBottom();

private:
    RunSettings settings;
};

void OptDlgTest::okStoresWhatWasTyped()
{
    TOptDlgBox dialog(nullptr, settings);
    WhenModal([&](QWidget*) {
        // The dialog shows the settings it was opened with.
        QCOMPARE(Child<QLineEdit>(&dialog, "EditCall")->text(), QStringLiteral("JA1ZZZ"));
        QCOMPARE(Child<QComboBox>(&dialog, "EditYear")->currentText(), QStringLiteral("2010"));
        QCOMPARE(Child<QLineEdit>(&dialog, "EditName")->text(), QString::fromUtf8("山田"));
        QCOMPARE(Child<QComboBox>(&dialog, "CBTSize")->currentText(), QStringLiteral("L"));
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("セットアップ"));

        Child<QLineEdit>(&dialog, "EditCall")->clear();
        TypeText(Child<QLineEdit>(&dialog, "EditCall"), QString::fromUtf8("ja1abc/pア"));
        Child<QComboBox>(&dialog, "EditYear")->setEditText(QStringLiteral(" 2009"));
        Child<RadioGroup>(&dialog, "RGC")->Item(1)->click();
        Child<RadioGroup>(&dialog, "RGF")->Item(1)->click();
        Child<QLineEdit>(&dialog, "EditName")->setText(QString::fromUtf8("田中 ｱｷﾗ"));
        Child<QLineEdit>(&dialog, "EditAdr")->setText(QStringLiteral("  trailing blanks stay  "));
        Child<QComboBox>(&dialog, "CBSex")->setCurrentIndex(1);
        Child<QComboBox>(&dialog, "CBTSize")->setCurrentIndex(3);
        Child<RadioGroup>(&dialog, "RGL")->Item(1)->click();
        QTest::mouseClick(Child<QPushButton>(&dialog, "OKBtn"), Qt::LeftButton);
    });
    // Execute returns true only when the dialog was closed by OK. The settings are read only after
    // it returns.
    QVERIFY(dialog.Execute());
    // Single-byte letters become capitals; the double-byte character stays.
    QCOMPARE(QByteArray::fromStdString(settings.Entrant.Call), QByteArray("JA1ABC/P\x83\x41"));
    QCOMPARE(settings.Entrant.Year, 2009);
    QCOMPARE(settings.Entrant.Category, 1);
    QCOMPARE(settings.Entrant.First, 1);
    // The name is compared as raw stored bytes, not as text, so the blank between the two words
    // must come back in its place.
    QCOMPARE(QByteArray::fromStdString(settings.Entrant.Name), QByteArray("\x93\x63\x92\x86 \xb1\xb7\xd7"));
    QCOMPARE(settings.Entrant.Adr, std::string("  trailing blanks stay  "));
    QCOMPARE(settings.Entrant.Sexual, 1);
    QCOMPARE(settings.Entrant.TSize, 3);
    QCOMPARE(settings.English(), true);
}

void OptDlgTest::cancelChangesNothingNotEvenTheLanguage()
{
    TOptDlgBox dialog(nullptr, settings);
    WhenModal([&](QWidget*) {
        Child<QLineEdit>(&dialog, "EditCall")->setText(QStringLiteral("JA9XXX"));
        Child<RadioGroup>(&dialog, "RGL")->Item(1)->click();
        // The dialog's own language follows at once.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup"));
        QCOMPARE(Child<QLabel>(&dialog, "L9")->text(), QStringLiteral("Size of T-shirts as an Activity Premium"));
        QCOMPARE(Child<QPushButton>(&dialog, "CancelBtn")->text(), QStringLiteral("Cancel"));
        QTest::keyClick(Child<QLineEdit>(&dialog, "EditCall"), Qt::Key_Escape);
    });
    QVERIFY(!dialog.Execute());
    QCOMPARE(settings.English(), false);
    QCOMPARE(settings.Entrant.Call, std::string("JA1ZZZ"));
}

void OptDlgTest::enterConfirmsFromEveryTextBox_data()
{
    QTest::addColumn<QString>("box");
    // Each row is named after the object name of a box, so a failing row says which box failed.
    for (const char* name :
         {"EditCall", "EditYear", "EditZip", "EditAdr", "EditMail", "EditName", "EditLicense", "EditPow"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void OptDlgTest::enterConfirmsFromEveryTextBox()
{
    QFETCH(QString, box);
    TOptDlgBox dialog(nullptr, settings);
    // The year box is an editable combo box, so Return is sent to its inner line edit, where the
    // user's typing goes.
    QMap<QString, QWidget*> boxes = {
        {"EditCall", Child<QLineEdit>(&dialog, "EditCall")},
        {"EditYear", Child<QComboBox>(&dialog, "EditYear")->lineEdit()},
        {"EditZip", Child<QLineEdit>(&dialog, "EditZip")},
        {"EditAdr", Child<QLineEdit>(&dialog, "EditAdr")},
        {"EditMail", Child<QLineEdit>(&dialog, "EditMail")},
        {"EditName", Child<QLineEdit>(&dialog, "EditName")},
        {"EditLicense", Child<QLineEdit>(&dialog, "EditLicense")},
        {"EditPow", Child<QLineEdit>(&dialog, "EditPow")},
    };
    QWidget* target = boxes.value(box);
    QVERIFY(target != nullptr);
    WhenModal([&](QWidget*) {
        // Focus is set first so that Return goes through the box's own key handling.
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
    });
    QVERIFY(dialog.Execute());
    // Enter in the year box adds nothing to its list.
    QCOMPARE(Child<QComboBox>(&dialog, "EditYear")->count(), 6);
}

void OptDlgTest::yearKeepsItsValueUnlessTextBeginsWithANumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::newRow("a year from the list") << "2005" << 2005;
    // The leading digits are read and the rest is ignored, so "2011abc" stores 2011.
    QTest::newRow("number then letters") << "2011abc" << 2011;
    // When the text does not start with a number, the year keeps the 2010 given by
    // SetKnownSettings.
    QTest::newRow("empty") << "" << 2010;
    QTest::newRow("letters") << "last year" << 2010;
    // Eleven digits are beyond the int range (2147483647), so the text is not taken and 2010
    // stays.
    QTest::newRow("too long for any year") << "99999999999" << 2010;
}

void OptDlgTest::yearKeepsItsValueUnlessTextBeginsWithANumber()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    TOptDlgBox dialog(nullptr, settings);
    WhenModal([&](QWidget*) {
        Child<QComboBox>(&dialog, "EditYear")->setEditText(text);
        dialog.accept();
    });
    QVERIFY(dialog.Execute());
    QCOMPARE(settings.Entrant.Year, year);
}

void OptDlgTest::storedNumbersOutsideTheControlsSelectNothingOrTheLast()
{
    // Out-of-range values are handled differently by each control. For the combo boxes, TSize 7
    // and Sexual -1 select nothing and are stored back as -1. In the radio groups, Category 5
    // selects the last item and is stored as 1, while First -1 selects nothing.
    settings.Entrant.TSize = 7;
    settings.Entrant.Sexual = -1;
    settings.Entrant.Category = 5;
    settings.Entrant.First = -1;
    TOptDlgBox dialog(nullptr, settings);
    WhenModal([&](QWidget*) {
        QCOMPARE(Child<QComboBox>(&dialog, "CBTSize")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(&dialog, "CBSex")->currentIndex(), -1);
        QCOMPARE(Child<RadioGroup>(&dialog, "RGC")->ItemIndex(), 1);
        QCOMPARE(Child<RadioGroup>(&dialog, "RGF")->ItemIndex(), -1);
        dialog.accept();
    });
    QVERIFY(dialog.Execute());
    QCOMPARE(settings.Entrant.TSize, -1);
    QCOMPARE(settings.Entrant.Sexual, -1);
    QCOMPARE(settings.Entrant.Category, 1);
    QCOMPARE(settings.Entrant.First, -1);
}

void OptDlgTest::aCharacterCp932CannotHoldKeepsTheDialogOpen()
{
    RecordedMessages boxes;
    TOptDlgBox dialog(nullptr, settings);
    bool stillOpen = false;
    WhenModal([&](QWidget*) {
        Child<QLineEdit>(&dialog, "EditAdr")->setText(QString::fromUtf8("Straße 1"));
        QTest::mouseClick(Child<QPushButton>(&dialog, "OKBtn"), Qt::LeftButton);
        // This is read right after the first OK. A dialog that is still visible means the OK was
        // refused.
        stillOpen = dialog.isVisible();
        // The user's text is kept for correcting.
        QCOMPARE(Child<QLineEdit>(&dialog, "EditAdr")->text(), QString::fromUtf8("Straße 1"));
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(&dialog, "EditAdr")));
        // The replacement text lets the second OK succeed, so only one message is recorded.
        Child<QLineEdit>(&dialog, "EditAdr")->setText(QStringLiteral("Strasse 1"));
        QTest::mouseClick(Child<QPushButton>(&dialog, "OKBtn"), Qt::LeftButton);
    });
    QVERIFY(dialog.Execute());
    QVERIFY(stillOpen);
    QCOMPARE(boxes.Count(), 1u);
    QCOMPARE(boxes[0].kind, MbError);
    QVERIFY(boxes[0].text.find("U+00DF") != std::string::npos);
    QCOMPARE(settings.Entrant.Adr, std::string("Strasse 1"));
}

void OptDlgTest::yearsAroundTodayAndTabOrderTopToBottom()
{
    TOptDlgBox dialog(nullptr, settings);
    QStringList order;
    QStringList years;
    WhenModal([&](QWidget*) {
        auto* yearBox = Child<QComboBox>(&dialog, "EditYear");
        for (int i = 0; i < yearBox->count(); ++i)
            years << yearBox->itemText(i);
        // Tab from the call sign on, as the user reads the dialog.
        QApplication::setActiveWindow(&dialog);
        QWidget* at = dialog.focusWidget();
        for (int i = 0; i < 14 && at; ++i) {
            // A focus stop without a name, such as a button inside a radio group, is recorded
            // under its parent's name.
            order << (at->objectName().isEmpty() && at->parentWidget() ? at->parentWidget()->objectName()
                                                                       : at->objectName());
            QTest::keyClick(at, Qt::Key_Tab);
            at = dialog.focusWidget();
        }
        dialog.reject();
    });
    QVERIFY(!dialog.Execute());
    // If the current year is 2025, for example, the list runs from 2020 to 2025, which is six
    // items.
    const int thisYear = QDate::currentDate().year();
    QCOMPARE(years.size(), 6);
    QCOMPARE(years.first(), QString::number(thisYear - 5));
    QCOMPARE(years.last(), QString::number(thisYear));
    // Radio groups are entered at their chosen item: one stop each.
    QCOMPARE(order, (QStringList{"EditCall", "EditYear", "RGC", "RGF", "EditZip", "EditAdr", "EditMail", "EditName",
                                 "CBSex", "EditLicense", "EditPow", "CBTSize", "OKBtn", "CancelBtn"}));
}

QTEST_MAIN(OptDlgTest)
#include "OptDlgTest.moc"
