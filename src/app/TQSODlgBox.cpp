// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TQSODlgBox.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/Cp932LimitValidator.h"
#include "contest/CTotalizer.h"
#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

namespace {

// The multiplier and continent fields hold 8 characters and a NUL.
constexpr size_t kEditBytes = 8;

} // namespace

TQSODlgBox::TQSODlgBox(QWidget* owner, bool english)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Edit multi"));
    setFont(AppFonts::FittedProportional(english, AppFonts::kWindowHeight));
    setFixedSize(391, 137);

    LOrg = new QLabel(this);
    LOrg->setGeometry(12, 10, 367, 22);
    L1 = new QLabel(QStringLiteral("Multi"), this);
    L1->setGeometry(12, 50, 60, 25);
    EditDXCC = new QLineEdit(this);
    EditDXCC->setGeometry(76, 50, 100, 25);
    EditDXCC->setValidator(new Cp932LimitValidator(kEditBytes, EditDXCC));
    L2 = new QLabel(english ? QStringLiteral("Continent") : QString::fromUtf8("大陸"), this);
    L2->setGeometry(196, 50, 76, 25);
    EditCont = new QComboBox(this);
    EditCont->setGeometry(276, 50, 100, 25);
    EditCont->setEditable(true);
    EditCont->setInsertPolicy(QComboBox::NoInsert); // Enter confirms, it adds nothing
    EditCont->addItems({"AS", "OC", "NA", "SA", "EU", "AF", "AN"});
    EditCont->lineEdit()->setValidator(new Cp932LimitValidator(kEditBytes, EditCont));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(196, 96, 86, 30);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(english ? QStringLiteral("Cancel") : QString::fromUtf8("ｷｬﾝｾﾙ"), this);
    CancelBtn->setGeometry(290, 96, 86, 30);
    connect(OKBtn, &QPushButton::clicked, this, &TQSODlgBox::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TQSODlgBox::reject);
    setTabOrder(EditDXCC, EditCont);
    setTabOrder(EditCont, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
}

void TQSODlgBox::accept()
{
    std::string bad;
    if (!Cp932Edge::FromQt(EditDXCC->text(), Multi, bad)) {
        Cp932Edge::ReportRefused(bad);
        EditDXCC->setFocus();
        return;
    }
    if (!Cp932Edge::FromQt(EditCont->currentText(), Cont, bad)) {
        Cp932Edge::ReportRefused(bad);
        EditCont->setFocus();
        return;
    }
    QDialog::accept();
}

bool TQSODlgBox::Execute(QSOREC& record)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s %2u/%02u %02u%02u %s %s %s %s\n", BandText(record.band), MonthOf(record.date),
                  DayOf(record.date), HourOf(record.time_on), MinuteOf(record.time_on), record.call, record.my,
                  record.opt1, record.opt2);
    LOrg->setText(Cp932Edge::ToQt(line).trimmed());
    EditDXCC->setText(Cp932Edge::ToQt(record.opt1));
    EditCont->setEditText(Cp932Edge::ToQt(record.opt2));
    EditDXCC->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return false;
    CTotalizer::StoreEditTexts(record, Multi.c_str(), Cont.c_str());
    return true;
}
