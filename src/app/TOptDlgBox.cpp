// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TOptDlgBox.h"
#include "app/ScreenFit.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/Cp932LimitValidator.h"
#include "app/MessageBoxes.h"
#include "contest/EntrantText.h"
#include "app/RadioGroup.h"
#include "app/WindowText.h"
#include "util/TextUtil.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The design's client area; the layout grows it where fonts need more.
const QSize kDesignSize(429, 446);
// The contest years offered: the latest ones up to this year's.
constexpr int kYearsOffered = 6;
// The year box reads a number; more text than a line of the file is noise.
constexpr size_t kYearBytes = 255;

// Most labels start empty and get their text from ApplyLanguage; only the language-neutral ones,
// such as E-Mail and Power, are given text here.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text = "")
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The entrant's texts take any length here: OK takes them through the
// core's check, which refuses a text too long for its field with the reason
// (a cut text would be kept as one the user never gave).
QLineEdit* MakeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Editable lists let the user type a value that is not among the items; only the year box is made
// editable.
QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert); // Enter confirms the dialog, it adds nothing
    return combo;
}

RadioGroup* MakeGroup(QWidget* parent, const char* name, int columns)
{
    auto* group = new RadioGroup(2, columns, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// The year at the start of a text, blanks skipped; false when the text does
// not begin with a number.
bool LeadingYear(const QString& text, int32_t& year)
{
    // Leading spaces and tabs are skipped, then digits are read until the first non-digit, so "
    // 2024abc" gives 2024 and true. Text with no digits at its start, such as "abc" or "", gives
    // false, and the year is left untouched.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    int64_t value = 0;
    const qsizetype start = i;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Checked after each digit, the value is still small enough to take one more digit in 64
        // bits, so "99999999999" stops at its tenth digit and returns false.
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
    QStringList years;
    // With the current year Y, the list runs from Y-5 to Y, oldest first, which is kYearsOffered
    // entries.
    const int thisYear = QDate::currentDate().year();
    for (int year = thisYear - kYearsOffered + 1; year <= thisYear; ++year)
        years << QString::number(year);

    languageGroup_ = MakeGroup(this, "RGL", 2);
    callLabel_ = MakeLabel(this, "L1");
    callEdit_ = MakeEdit(this, "EditCall");
    callNote_ = MakeLabel(this, "CallNote");
    callNote_->setWordWrap(true);
    callNote_->hide();
    yearLabel_ = MakeLabel(this, "L2");
    yearBox_ = MakeList(this, "EditYear", years, true);
    // The typed year is held to kYearBytes by the validator; LeadingYear later takes only its
    // leading number.
    yearBox_->lineEdit()->setValidator(new Cp932LimitValidator(kYearBytes, yearBox_));
    sectionGroup_ = MakeGroup(this, "RGC", 1);
    firstTimeGroup_ = MakeGroup(this, "RGF", 1);
    zipLabel_ = MakeLabel(this, "L3");
    zipEdit_ = MakeEdit(this, "EditZip");
    addressLabel_ = MakeLabel(this, "L4");
    addressEdit_ = MakeEdit(this, "EditAdr");
    QLabel* mailLabel = MakeLabel(this, "L5", "E-Mail");
    mailEdit_ = MakeEdit(this, "EditMail");
    nameLabel_ = MakeLabel(this, "L6");
    nameEdit_ = MakeEdit(this, "EditName");
    sexBox_ = MakeList(this, "CBSex", {"OM", "YL/XYL"}, false);
    licenseLabel_ = MakeLabel(this, "L7");
    licenseEdit_ = MakeEdit(this, "EditLicense");
    QLabel* powerLabel = MakeLabel(this, "L8", "Power");
    powerEdit_ = MakeEdit(this, "EditPow");
    tshirtLabel_ = MakeLabel(this, "L9");
    tshirtLabel_->setWordWrap(true);
    tshirtBox_ = MakeList(this, "CBTSize", {"S", "M", "L", "LL"}, false);
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKBtn"));
    // As the default button, OK is pressed by Enter, including Enter in the editable year box,
    // because that box does not insert items.
    okButton->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    connect(okButton, &QPushButton::clicked, this, &TOptDlgBox::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &TOptDlgBox::reject);
    // A click on a language relabels the dialog at once from the radio group's choice; Settings
    // changes only when Store runs.
    connect(languageGroup_, &RadioGroup::Clicked, this, &TOptDlgBox::ApplyLanguage);

    // Four columns: labels, fields, a second label or field, a short field.
    auto* grid = new QGridLayout(this);
    grid->addWidget(languageGroup_, 0, 0, 1, 4);
    grid->addWidget(callLabel_, 1, 0);
    grid->addWidget(callEdit_, 1, 1);
    grid->addWidget(yearLabel_, 1, 2, Qt::AlignRight);
    grid->addWidget(yearBox_, 1, 3);
    grid->addWidget(callNote_, 2, 0, 1, 4);
    grid->addWidget(sectionGroup_, 3, 0, 1, 2);
    grid->addWidget(firstTimeGroup_, 3, 2, 1, 2);
    grid->addWidget(zipLabel_, 4, 0);
    grid->addWidget(zipEdit_, 4, 1);
    grid->addWidget(addressLabel_, 5, 0);
    grid->addWidget(addressEdit_, 5, 1, 1, 3);
    grid->addWidget(mailLabel, 6, 0);
    grid->addWidget(mailEdit_, 6, 1, 1, 3);
    grid->addWidget(nameLabel_, 7, 0);
    grid->addWidget(nameEdit_, 7, 1, 1, 2);
    grid->addWidget(sexBox_, 7, 3);
    grid->addWidget(licenseLabel_, 8, 0);
    grid->addWidget(licenseEdit_, 8, 1, 1, 2);
    grid->addWidget(powerLabel, 9, 0);
    grid->addWidget(powerEdit_, 9, 1);
    grid->addWidget(tshirtLabel_, 10, 0, 1, 3);
    grid->addWidget(tshirtBox_, 10, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, 11, 0, 1, 4);
    // The call note's row takes the spare height, so showing or hiding it does not stretch the
    // other rows.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);

    // Top to bottom, left to right, as the fields are read.
    QList<QWidget*> order;
    // The two language items come first. The loop assumes each RadioGroup has two items, as every
    // group here is built from MakeGroup.
    for (int i = 0; i < 2; ++i)
        order << languageGroup_->Item(i);
    order << callEdit_ << yearBox_;
    for (RadioGroup* group : {sectionGroup_, firstTimeGroup_})
        for (int i = 0; i < 2; ++i)
            order << group->Item(i);
    order << zipEdit_ << addressEdit_ << mailEdit_ << nameEdit_ << sexBox_ << licenseEdit_ << powerEdit_ << tshirtBox_
          << okButton << cancelButton_;
    // Chaining each widget to the next gives Tab this order from the language items to Cancel.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void TOptDlgBox::RequireCall()
{
    callRequired_ = true;
}

void TOptDlgBox::FitSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The limits of the previous call are lifted first, then the size is fixed again: at least the
    // design size, larger wherever the current font, texts and visible rows make the layout's size
    // hint bigger.
    setFixedSize(kDesignSize.expandedTo(sizeHint()));
}

void TOptDlgBox::ApplyLanguage()
{
    // Index 0 means Japanese and anything else English, the same mapping Fill and Store use.
    const bool english = languageGroup_->ItemIndex() != 0;
    setWindowTitle(Text(TextId::SetupTitle, english));
    setFont(AppFonts::FittedProportional(english, AppFonts::kDialogHeight));
    languageGroup_->setTitle(Text(TextId::Language, english));
    languageGroup_->SetItemText(0, Text(TextId::LangJa, english));
    languageGroup_->SetItemText(1, Text(TextId::LangEn, english));
    callLabel_->setText(Text(TextId::Callsign, english));
    yearLabel_->setText(Text(TextId::Year, english));
    sectionGroup_->setTitle(Text(TextId::Section, english));
    sectionGroup_->SetItemText(0, Text(TextId::SectionJ, english));
    sectionGroup_->SetItemText(1, Text(TextId::SectionS, english));
    firstTimeGroup_->setTitle(Text(TextId::FirstTime, english));
    firstTimeGroup_->SetItemText(0, Text(TextId::FirstNo, english));
    firstTimeGroup_->SetItemText(1, Text(TextId::FirstYes, english));
    zipLabel_->setText(Text(TextId::Zip, english));
    addressLabel_->setText(Text(TextId::Address, english));
    nameLabel_->setText(Text(TextId::Name, english));
    licenseLabel_->setText(Text(TextId::License, english));
    tshirtLabel_->setText(Text(TextId::Tshirt, english));
    cancelButton_->setText(Text(TextId::Cancel, english));
    callNote_->setText(Text(TextId::CallNeeded, english));
    FitSize();
}

void TOptDlgBox::Fill()
{
    // The radio is set before ApplyLanguage, so the labels and font come up in the stored
    // language.
    languageGroup_->SetItemIndex(Settings.English() ? 1 : 0);
    ApplyLanguage();
    // Settings are shown as they are; one too long for its field (a file
    // edited by hand) is refused on OK with the reason, never cut.
    callEdit_->setText(Cp932Edge::ToQt(Settings.Entrant.Call));
    yearBox_->setEditText(QString::number(Settings.Entrant.Year));
    sectionGroup_->SetItemIndex(Settings.Entrant.Category);
    firstTimeGroup_->SetItemIndex(Settings.Entrant.First);
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {zipEdit_, &Settings.Entrant.Zip},         {addressEdit_, &Settings.Entrant.Adr},
        {mailEdit_, &Settings.Entrant.Mail},       {nameEdit_, &Settings.Entrant.Name},
        {licenseEdit_, &Settings.Entrant.License}, {powerEdit_, &Settings.Entrant.Power},
    };
    for (const auto& [edit, text] : texts)
        edit->setText(Cp932Edge::ToQt(*text));
    // A stored index outside the list leaves the box with no selection (-1), and Store then writes
    // -1 back unchanged.
    sexBox_->setCurrentIndex(
        Settings.Entrant.Sexual >= 0 && Settings.Entrant.Sexual < sexBox_->count() ? Settings.Entrant.Sexual : -1);
    tshirtBox_->setCurrentIndex(
        Settings.Entrant.TSize >= 0 && Settings.Entrant.TSize < tshirtBox_->count() ? Settings.Entrant.TSize : -1);
}

void TOptDlgBox::accept()
{
    // A call made only of blanks counts as empty here.
    if (callRequired_ && callEdit_->text().trimmed().isEmpty()) {
        // The note says why; the dialog stays until a call is given or the
        // user cancels.
        callNote_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        callEdit_->setFocus();
        return;
    }
    // Taken as velkora-cli setup and the page take them: whole, or refused
    // with the reason.
    const std::pair<QLineEdit*, const char*> edits[] = {{callEdit_, "call"},    {zipEdit_, "zip"},
                                                        {addressEdit_, "address"}, {mailEdit_, "mail"},
                                                        {nameEdit_, "name"},       {licenseEdit_, "license"},
                                                        {powerEdit_, "power"}};
    // The edits are checked in order and the first refusal stops the loop: its messages are shown,
    // that edit takes focus and the dialog stays open.
    for (size_t i = 0; i < std::size(edits); ++i) {
        const EntrantText::Answer taken = EntrantText::Named(edits[i].second)->Take(edits[i].first->text().toStdString());
        if (taken.verdict != EntrantText::Verdict::Taken) {
            ShowMessages(taken.messages);
            edits[i].first->setFocus();
            return;
        }
        // Texts takes the CP932 form in the order of edits, call at 0 through power at 6; Store
        // reads it by these indexes.
        Texts[i] = taken.cp932;
    }
    QDialog::accept();
}

void TOptDlgBox::Store()
{
    // Store runs only after accept has filled every entry of Texts, so index 0 is the call in its
    // accepted form.
    std::string& call = Texts[0];
    UpperCase(call.data());
    Settings.Entrant.Call = call;
    // The result is ignored: when the year text does not begin with a number, the entrant's year
    // keeps its previous value, while " 2025 " stores 2025.
    LeadingYear(yearBox_->currentText(), Settings.Entrant.Year);
    Settings.Entrant.Category = sectionGroup_->ItemIndex();
    Settings.Entrant.First = firstTimeGroup_->ItemIndex();
    Settings.Entrant.Zip = Texts[1];
    Settings.Entrant.Adr = Texts[2];
    Settings.Entrant.Mail = Texts[3];
    Settings.Entrant.Name = Texts[4];
    Settings.Entrant.License = Texts[5];
    Settings.Entrant.Power = Texts[6];
    Settings.Entrant.Sexual = sexBox_->currentIndex();
    Settings.Entrant.TSize = tshirtBox_->currentIndex();
    // Settings.Interface changes only here, so RunSetup's comparison with the language it held
    // before sees only a confirmed change.
    Settings.Interface = LanguageOf(languageGroup_->ItemIndex() == 1);
}

// Fill comes first so that ApplyLanguage sizes the dialog for the stored language. The note's
// visibility is then set and the size fitted again, because a shown note adds a row. Settings are
// written only when the dialog is accepted, and the result is true only then.
bool TOptDlgBox::Execute()
{
    Fill();
    callNote_->setVisible(callRequired_);
    FitSize();
    callEdit_->setFocus();
    ScreenFit::Place(this, size(), parentWidget());
    if (exec() != QDialog::Accepted)
        return false;
    Store();
    return true;
}
