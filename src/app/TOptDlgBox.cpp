// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TOptDlgBox.h"

#include "app/AppFonts.h"
#include "app/BilingualText.h"
#include "app/Cp932Edge.h"
#include "app/Cp932LimitValidator.h"
#include "app/RadioGroup.h"
#include "util/TextUtil.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

const BilingualText kCaption = {"Setup", "セットアップ"};
const BilingualText kRGL = {"Language", "言語 (Language)"};
const BilingualText kRGL0 = {"Japanese", "日本語(Japanese)"};
const BilingualText kRGL1 = {"English", "英語(English)"};
const BilingualText kL1 = {"Callsign", "ｺｰﾙｻｲﾝ"};
const BilingualText kL2 = {"Year", "集計年度"};
const BilingualText kRGC = {"Entry Section", "参加部門"};
const BilingualText kRGC0 = {"J (Japan)", "J (日本国内)"};
const BilingualText kRGC1 = {"S", "S (海外)"};
const BilingualText kRGF = {"First time entry", "初参加"};
const BilingualText kRGF0 = {"No", "過去にも参加した"};
const BilingualText kRGF1 = {"Yes", "初参加"};
const BilingualText kL3 = {"ZIP", "郵便番号"};
const BilingualText kL4 = {"Address", "住所"};
const BilingualText kL6 = {"Name", "氏名"};
const BilingualText kL7 = {"License", "資格"};
const BilingualText kL9 = {"Size of T-shirts as an Activity Premium", "ｱｸﾃｨﾌﾞ賞のＴ－ｼｬﾂ当選時の希望ｻｲｽﾞ"};
const BilingualText kCancel = {"Cancel", "ｷｬﾝｾﾙ"};

QLabel* MakeLabel(QWidget* parent, int left, int top, const char* text = "")
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(left, top);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, size_t maxBytes)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(left, top, width, 25);
    edit->setValidator(new Cp932LimitValidator(maxBytes, edit));
    return edit;
}

QComboBox* MakeList(QWidget* parent, int left, int top, int width, const QStringList& items, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setGeometry(left, top, width, 25);
    combo->addItems(items);
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert); // Enter confirms the dialog, it adds nothing
    return combo;
}

// The year at the start of a text, blanks skipped; false when the text does
// not begin with a number.
bool LeadingYear(const QString& text, int32_t& year)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    int64_t value = 0;
    const qsizetype start = i;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > INT32_MAX)
            return false; // no contest year has ten digits
    }
    if (i == start)
        return false;
    year = static_cast<int32_t>(value);
    return true;
}

} // namespace

TOptDlgBox::TOptDlgBox(QWidget* owner, RunSettings& settings)
    : QDialog(owner)
    , Settings(settings)
{
    setFixedSize(429, 446);
    RGL = new RadioGroup(2, 2, this);
    RGL->setGeometry(13, 2, 404, 58);
    L1 = MakeLabel(this, 11, 75);
    EditCall = MakeEdit(this, 83, 73, 121, kCallBytes);
    L2 = MakeLabel(this, 218, 77);
    L2->setGeometry(218, 77, 68, 17);
    L2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditYear = MakeList(this, 295, 73, 123, {"2001", "2002", "2003", "2004", "2005", "2006", "2007", "2008"}, true);
    EditYear->lineEdit()->setValidator(new Cp932LimitValidator(kTextBytes, EditYear));
    RGC = new RadioGroup(2, 1, this);
    RGC->setGeometry(12, 105, 185, 65);
    RGF = new RadioGroup(2, 1, this);
    RGF->setGeometry(219, 105, 199, 65);
    L3 = MakeLabel(this, 11, 183);
    EditZip = MakeEdit(this, 87, 179, 110, kTextBytes);
    L4 = MakeLabel(this, 11, 213);
    EditAdr = MakeEdit(this, 87, 211, 329, kTextBytes);
    L5 = MakeLabel(this, 11, 245, "E-Mail");
    EditMail = MakeEdit(this, 87, 244, 329, kTextBytes);
    L6 = MakeLabel(this, 11, 279);
    EditName = MakeEdit(this, 87, 277, 220, kTextBytes);
    CBSex = MakeList(this, 312, 277, 106, {"OM", "YL/XYL"}, false);
    L7 = MakeLabel(this, 11, 311);
    EditLicense = MakeEdit(this, 87, 309, 220, kTextBytes);
    L8 = MakeLabel(this, 11, 344, "Power");
    EditPow = MakeEdit(this, 87, 340, 109, kTextBytes);
    L9 = MakeLabel(this, 10, 375);
    CBTSize = MakeList(this, 310, 372, 106, {"S", "M", "L", "LL"}, false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(224, 410, 94, 31);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setGeometry(324, 410, 94, 31);
    connect(OKBtn, &QPushButton::clicked, this, &TOptDlgBox::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TOptDlgBox::reject);
    connect(RGL, &RadioGroup::Clicked, this, &TOptDlgBox::RGLClick);

    // Tab order of the design; a radio group is reached through its items.
    QList<QWidget*> order = {EditCall};
    for (RadioGroup* group : {RGC, RGF})
        for (int i = 0; i < 2; ++i)
            order << group->Item(i);
    order << EditZip << EditAdr << EditMail << EditName << EditLicense << EditPow << OKBtn << CancelBtn << EditYear;
    for (int i = 0; i < 2; ++i)
        order << RGL->Item(i);
    order << CBSex << CBTSize;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TOptDlgBox::RGLClick()
{
    ApplyLanguage();
}

void TOptDlgBox::ApplyLanguage()
{
    const bool english = RGL->ItemIndex() != 0;
    setWindowTitle(Text(kCaption, english));
    setFont(AppFonts::FittedProportional(english, AppFonts::kDialogHeight));
    RGL->setTitle(Text(kRGL, english));
    RGL->SetItemText(0, Text(kRGL0, english));
    RGL->SetItemText(1, Text(kRGL1, english));
    L1->setText(Text(kL1, english));
    L2->setText(Text(kL2, english));
    RGC->setTitle(Text(kRGC, english));
    RGC->SetItemText(0, Text(kRGC0, english));
    RGC->SetItemText(1, Text(kRGC1, english));
    RGF->setTitle(Text(kRGF, english));
    RGF->SetItemText(0, Text(kRGF0, english));
    RGF->SetItemText(1, Text(kRGF1, english));
    L3->setText(Text(kL3, english));
    L4->setText(Text(kL4, english));
    L6->setText(Text(kL6, english));
    L7->setText(Text(kL7, english));
    L9->setText(Text(kL9, english));
    CancelBtn->setText(Text(kCancel, english));
    for (QLabel* label : {L1, L3, L4, L5, L6, L7, L8, L9})
        label->adjustSize();
}

void TOptDlgBox::Fill()
{
    RGL->SetItemIndex(Settings.UseEnglish != 0 ? 1 : 0);
    ApplyLanguage();
    // Settings are shown as they are; one too long for its box (a file
    // edited by hand) is shown cut, and stored cut on OK.
    EditCall->setText(Cp932Edge::CutToCp932Size(Cp932Edge::ToQt(Settings.Entrant.Call), kCallBytes));
    EditYear->setEditText(QString::number(Settings.Entrant.Year));
    RGC->SetItemIndex(Settings.Entrant.Category);
    RGF->SetItemIndex(Settings.Entrant.First);
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {EditZip, &Settings.Entrant.Zip},         {EditAdr, &Settings.Entrant.Adr},
        {EditMail, &Settings.Entrant.Mail},       {EditName, &Settings.Entrant.Name},
        {EditLicense, &Settings.Entrant.License}, {EditPow, &Settings.Entrant.Power},
    };
    for (const auto& [edit, text] : texts)
        edit->setText(Cp932Edge::CutToCp932Size(Cp932Edge::ToQt(*text), kTextBytes));
    CBSex->setCurrentIndex(
        Settings.Entrant.Sexual >= 0 && Settings.Entrant.Sexual < CBSex->count() ? Settings.Entrant.Sexual : -1);
    CBTSize->setCurrentIndex(
        Settings.Entrant.TSize >= 0 && Settings.Entrant.TSize < CBTSize->count() ? Settings.Entrant.TSize : -1);
}

void TOptDlgBox::accept()
{
    QLineEdit* const edits[] = {EditCall, EditZip, EditAdr, EditMail, EditName, EditLicense, EditPow};
    for (size_t i = 0; i < std::size(edits); ++i) {
        std::string bad;
        if (!Cp932Edge::FromQt(edits[i]->text(), Texts[i], bad)) {
            Cp932Edge::ReportRefused(bad);
            edits[i]->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void TOptDlgBox::Store()
{
    std::string& call = Texts[0];
    UpperCase(call.data());
    Settings.Entrant.Call = call;
    LeadingYear(EditYear->currentText(), Settings.Entrant.Year);
    Settings.Entrant.Category = RGC->ItemIndex();
    Settings.Entrant.First = RGF->ItemIndex();
    Settings.Entrant.Zip = Texts[1];
    Settings.Entrant.Adr = Texts[2];
    Settings.Entrant.Mail = Texts[3];
    Settings.Entrant.Name = Texts[4];
    Settings.Entrant.License = Texts[5];
    Settings.Entrant.Power = Texts[6];
    Settings.Entrant.Sexual = CBSex->currentIndex();
    Settings.Entrant.TSize = CBTSize->currentIndex();
    Settings.UseEnglish = RGL->ItemIndex();
}

bool TOptDlgBox::Execute()
{
    Fill();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return false;
    Store();
    return true;
}
