// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFindDlg.h"
#include "app/ScreenFit.h"

#include "app/AppFonts.h"
#include "app/WindowText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDlg::TFindDlg(bool english, QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(Text(TextId::FindTitle, english));
    setFont(AppFonts::Proportional(english, AppFonts::kWindowHeight));
    // Not modal, so the owner stays usable while the dialog is open; Cancel only hides it, so the
    // search text and both check boxes are kept for the next time it is shown.
    setModal(false);

    auto* label = new QLabel(Text(TextId::FindWhat, english), this);
    EditFind = new QLineEdit(this);
    label->setBuddy(EditFind);
    CBWhole = new QCheckBox(Text(TextId::FindWholeWord, english), this);
    CBCase = new QCheckBox(Text(TextId::FindCase, english), this);
    FindBtn = new QPushButton(Text(TextId::FindNext, english), this);
    // As the default button, Find Next is pressed by Enter in the edit, as long as it is enabled.
    FindBtn->setDefault(true);
    CancelBtn = new QPushButton(Text(TextId::CancelKana, english), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(CBWhole, 1, 0, 1, 2);
    grid->addWidget(CBCase, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    // The button column sits in grid column 2 and spans the three rows of the edit and both check
    // boxes.
    grid->addLayout(buttons, 0, 2, 3, 1);
    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("FindNote"));
    Note->hide();
    // The note row spans all three columns and stays hidden until SetNote gets a non-empty text.
    grid->addWidget(Note, 3, 0, 1, 3);
    EditFind->setMinimumWidth(200);

    // The click is passed on as the FindNext signal; the dialog does not search itself.
    connect(FindBtn, &QPushButton::clicked, this, &TFindDlg::FindNext);
    connect(CancelBtn, &QPushButton::clicked, this, &TFindDlg::hide);
    // Each edit enables Find Next only for non-empty text, clears any note left by the last
    // search, and tells listeners.
    connect(EditFind, &QLineEdit::textChanged, this, [this] {
        FindBtn->setEnabled(!EditFind->text().isEmpty());
        SetNote(QString());
        emit FindTextChanged();
    });
    // The edit starts empty and textChanged has not fired yet, so the button starts disabled.
    FindBtn->setEnabled(false);
    ScreenFit::Place(this, sizeHint(), owner);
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

// An empty note hides the label, so its row takes no space.
void TFindDlg::SetNote(const QString& note)
{
    Note->setText(note);
    Note->setVisible(!note.isEmpty());
}
