// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFindDlg.h"

#include "app/AppFonts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDlg::TFindDlg(bool english, QWidget* owner)
    : QDialog(owner)
{
    auto tr2 = [english](const char* en, const char* ja) { return QString::fromUtf8(english ? en : ja); };
    setWindowTitle(tr2("Find", "検索"));
    setFont(AppFonts::Proportional(english, AppFonts::kWindowHeight));
    setModal(false);

    auto* label = new QLabel(tr2("Fi&nd what:", "検索する文字列(&N):"), this);
    EditFind = new QLineEdit(this);
    label->setBuddy(EditFind);
    CBWhole = new QCheckBox(tr2("Match &whole word only", "単語単位で探す(&W)"), this);
    CBCase = new QCheckBox(tr2("Match &case", "大文字と小文字を区別する(&C)"), this);
    FindBtn = new QPushButton(tr2("&Find Next", "次を検索(&F)"), this);
    FindBtn->setDefault(true);
    CancelBtn = new QPushButton(tr2("Cancel", "キャンセル"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(CBWhole, 1, 0, 1, 2);
    grid->addWidget(CBCase, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 3, 1);
    EditFind->setMinimumWidth(200);

    connect(FindBtn, &QPushButton::clicked, this, &TFindDlg::FindNext);
    connect(CancelBtn, &QPushButton::clicked, this, &TFindDlg::hide);
    connect(EditFind, &QLineEdit::textChanged, this, [this] {
        FindBtn->setEnabled(!EditFind->text().isEmpty());
        emit FindTextChanged();
    });
    FindBtn->setEnabled(false);
}

QString TFindDlg::FindText() const
{
    return EditFind->text();
}

bool TFindDlg::MatchCase() const
{
    return CBCase->isChecked();
}

bool TFindDlg::WholeWords() const
{
    return CBWhole->isChecked();
}
