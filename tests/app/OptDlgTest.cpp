// The setup dialog, driven through its controls.
#include "GuiDriver.h"
#include "app/RadioGroup.h"
#include "app/TOptDlgBox.h"
#include "support/RecordedMessages.h"
#include "support/SavedGlobals.h"
#include "util/Globals.h"
#include "util/SYSSET.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

void SetKnownSettings()
{
    UseEnglish = 0;
    sys.Call = "JA1ZZZ";
    sys.Year = 2010;
    sys.Category = 0;
    sys.First = 0;
    sys.Name = "\x8e\x52\x93\x63"; // 山田
    sys.Zip = "100-0001";
    sys.Adr = "Tokyo";
    sys.Mail = "ja1zzz@example.jp";
    sys.License = "1";
    sys.Power = "50W";
    sys.Sexual = 0;
    sys.TSize = 2;
}

} // namespace

class OptDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetKnownSettings(); }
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
    SavedGlobals saved;
};

void OptDlgTest::okStoresWhatWasTyped()
{
    TOptDlgBox dialog(nullptr);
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
    QVERIFY(dialog.Execute());
    // Single-byte letters become capitals; the double-byte character stays.
    QCOMPARE(QByteArray::fromStdString(sys.Call), QByteArray("JA1ABC/P\x83\x41"));
    QCOMPARE(sys.Year, 2009);
    QCOMPARE(sys.Category, 1);
    QCOMPARE(sys.First, 1);
    QCOMPARE(QByteArray::fromStdString(sys.Name), QByteArray("\x93\x63\x92\x86 \xb1\xb7\xd7"));
    QCOMPARE(sys.Adr, std::string("  trailing blanks stay  "));
    QCOMPARE(sys.Sexual, 1);
    QCOMPARE(sys.TSize, 3);
    QCOMPARE(UseEnglish, 1);
}

void OptDlgTest::cancelChangesNothingNotEvenTheLanguage()
{
    TOptDlgBox dialog(nullptr);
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
    QCOMPARE(UseEnglish, 0);
    QCOMPARE(sys.Call, std::string("JA1ZZZ"));
}

void OptDlgTest::enterConfirmsFromEveryTextBox_data()
{
    QTest::addColumn<QString>("box");
    for (const char* name :
         {"EditCall", "EditYear", "EditZip", "EditAdr", "EditMail", "EditName", "EditLicense", "EditPow"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void OptDlgTest::enterConfirmsFromEveryTextBox()
{
    QFETCH(QString, box);
    TOptDlgBox dialog(nullptr);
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
    QTest::newRow("number then letters") << "2011abc" << 2011;
    QTest::newRow("empty") << "" << 2010;
    QTest::newRow("letters") << "last year" << 2010;
    QTest::newRow("too long for any year") << "99999999999" << 2010;
}

void OptDlgTest::yearKeepsItsValueUnlessTextBeginsWithANumber()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    TOptDlgBox dialog(nullptr);
    WhenModal([&](QWidget*) {
        Child<QComboBox>(&dialog, "EditYear")->setEditText(text);
        dialog.accept();
    });
    QVERIFY(dialog.Execute());
    QCOMPARE(sys.Year, year);
}

void OptDlgTest::storedNumbersOutsideTheControlsSelectNothingOrTheLast()
{
    sys.TSize = 7;
    sys.Sexual = -1;
    sys.Category = 5;
    sys.First = -1;
    TOptDlgBox dialog(nullptr);
    WhenModal([&](QWidget*) {
        QCOMPARE(Child<QComboBox>(&dialog, "CBTSize")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(&dialog, "CBSex")->currentIndex(), -1);
        QCOMPARE(Child<RadioGroup>(&dialog, "RGC")->ItemIndex(), 1);
        QCOMPARE(Child<RadioGroup>(&dialog, "RGF")->ItemIndex(), -1);
        dialog.accept();
    });
    QVERIFY(dialog.Execute());
    QCOMPARE(sys.TSize, -1);
    QCOMPARE(sys.Sexual, -1);
    QCOMPARE(sys.Category, 1);
    QCOMPARE(sys.First, -1);
}

void OptDlgTest::aCharacterCp932CannotHoldKeepsTheDialogOpen()
{
    RecordedMessages boxes;
    TOptDlgBox dialog(nullptr);
    bool stillOpen = false;
    WhenModal([&](QWidget*) {
        Child<QLineEdit>(&dialog, "EditAdr")->setText(QString::fromUtf8("Straße 1"));
        QTest::mouseClick(Child<QPushButton>(&dialog, "OKBtn"), Qt::LeftButton);
        stillOpen = dialog.isVisible();
        // The user's text is kept for correcting.
        QCOMPARE(Child<QLineEdit>(&dialog, "EditAdr")->text(), QString::fromUtf8("Straße 1"));
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(Child<QLineEdit>(&dialog, "EditAdr")));
        Child<QLineEdit>(&dialog, "EditAdr")->setText(QStringLiteral("Strasse 1"));
        QTest::mouseClick(Child<QPushButton>(&dialog, "OKBtn"), Qt::LeftButton);
    });
    QVERIFY(dialog.Execute());
    QVERIFY(stillOpen);
    QCOMPARE(boxes.Count(), 1u);
    QCOMPARE(boxes[0].kind, MbError);
    QVERIFY(boxes[0].text.find("U+00DF") != std::string::npos);
    QCOMPARE(sys.Adr, std::string("Strasse 1"));
}

void OptDlgTest::yearsAroundTodayAndTabOrderTopToBottom()
{
    TOptDlgBox dialog(nullptr);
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
            order << (at->objectName().isEmpty() && at->parentWidget() ? at->parentWidget()->objectName()
                                                                       : at->objectName());
            QTest::keyClick(at, Qt::Key_Tab);
            at = dialog.focusWidget();
        }
        dialog.reject();
    });
    QVERIFY(!dialog.Execute());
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
