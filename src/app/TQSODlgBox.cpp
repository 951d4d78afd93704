// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TQSODlgBox.h"
#include "app/ScreenFit.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/Cp932LimitValidator.h"
#include "app/WindowText.h"
#include "contest/CTotalizer.h"
#include "logstore/BandMode.h"
#include "logstore/DateTime.h"
#include "logstore/QSOREC.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <cstring>

namespace {

// The multiplier and continent fields hold 8 characters and a NUL.
constexpr size_t kEditBytes = 8;
// The design's client area; the layout grows it when fonts need more.
const QSize kDesignSize(391, 137);

} // namespace

// The dialog's language is fixed here: every caption and the font are chosen once from English,
// and each control gets the object name by which it is found.
TQSODlgBox::TQSODlgBox(QWidget* owner, bool english)
    : QDialog(owner)
    , English(english)
{
    setWindowTitle(QStringLiteral("Edit multi"));
    setFont(AppFonts::FittedProportional(English, AppFonts::kWindowHeight));

    qsoLabel_ = new QLabel(this);
    qsoLabel_->setObjectName(QStringLiteral("LOrg"));
    auto* multiLabel = new QLabel(QStringLiteral("Multi"), this);
    multiLabel->setObjectName(QStringLiteral("L1"));
    multiEdit_ = new QLineEdit(this);
    multiEdit_->setObjectName(QStringLiteral("EditDXCC"));
    // The validator refuses typing beyond kEditBytes (8) bytes in CP932; accept() still converts
    // the text, since a validator can pass characters CP932 lacks.
    multiEdit_->setValidator(new Cp932LimitValidator(kEditBytes, multiEdit_));
    multiLabel->setBuddy(multiEdit_);
    auto* continentLabel = new QLabel(Text(TextId::Continent, English), this);
    continentLabel->setObjectName(QStringLiteral("L2"));
    continentBox_ = new QComboBox(this);
    continentBox_->setObjectName(QStringLiteral("EditCont"));
    continentBox_->setEditable(true);
    continentBox_->setInsertPolicy(QComboBox::NoInsert); // Enter confirms, it adds nothing
    continentBox_->addItems({"AS", "OC", "NA", "SA", "EU", "AF", "AN"});
    continentBox_->lineEdit()->setValidator(new Cp932LimitValidator(kEditBytes, continentBox_));
    // The dialog filters this line edit's keys so that Enter on an inline completion can be
    // handled in eventFilter() before the line edit uses it.
    continentBox_->lineEdit()->installEventFilter(this);
    continentLabel->setBuddy(continentBox_);
    runNote_ = new QLabel(this);
    runNote_->setObjectName(QStringLiteral("RunNote"));
    runNote_->setWordWrap(true);
    // Both notes stay hidden until Execute() decides whether the QSO is locked and whether
    // ShowKeeping() set any text.
    runNote_->hide();
    keepNote_ = new QLabel(this);
    keepNote_->setObjectName(QStringLiteral("KeepNote"));
    keepNote_->setWordWrap(true);
    keepNote_->hide();
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    okButton_->setDefault(true);
    auto* cancelButton = new QPushButton(Text(TextId::Cancel, English), this);
    cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    // OK goes through the overridden accept(), so Multi and Cont are filled only when both texts
    // convert; Cancel leaves them as they were.
    connect(okButton_, &QPushButton::clicked, this, &TQSODlgBox::accept);
    connect(cancelButton, &QPushButton::clicked, this, &TQSODlgBox::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(qsoLabel_, 0, 0, 1, 4);
    grid->addWidget(multiLabel, 1, 0);
    grid->addWidget(multiEdit_, 1, 1);
    grid->addWidget(continentLabel, 1, 2, Qt::AlignRight);
    grid->addWidget(continentBox_, 1, 3);
    grid->addWidget(runNote_, 2, 0, 1, 4);
    grid->addWidget(keepNote_, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 4, 0, 1, 4);
    // Row 2 takes the spare height, so a wrapped run note grows downward without spreading the
    // other rows.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    setTabOrder(multiEdit_, continentBox_);
    setTabOrder(continentBox_, okButton_);
    setTabOrder(okButton_, cancelButton);
}

// Wraps the totalizer's answer: no TextId gives an empty string, which Execute() reads as "may be
// edited".
QString TQSODlgBox::RunDecidedReason(const char* multiText, bool english)
{
    const std::optional<TextId> reason = CTotalizer::RunDecidedReason(multiText);
    return reason ? Text(*reason, english) : QString();
}

// Only sets the note's text; Execute() decides whether it shows, so this must be called before
// Execute(). With `kept`, a second line names the kept multiplier, continent and the third kept
// value.
void TQSODlgBox::ShowKeeping(const std::string& foreignLog, const std::optional<HandCorrection>& kept)
{
    // The file name: the whole path is in the caption, and the line must
    // fit the dialog.
    const QString name = QFileInfo(Cp932Edge::PathToQt(foreignLog.c_str())).fileName();
    QString text = Text(TextId::EditMultiKept, English).arg(name);
    if (kept)
        text += QLatin1Char('\n') +
                Text(TextId::EditMultiKeptBefore, English)
                    .arg(Cp932Edge::ToQt(kept->multi), Cp932Edge::ToQt(kept->cont), Cp932Edge::ToQt(kept->made));
    keepNote_->setText(text);
}

// The multiplier is checked first; on the first text that fails, the refused part is reported,
// that field gets the focus and the dialog stays open.
void TQSODlgBox::accept()
{
    std::string bad;
    if (!Cp932Edge::FromQt(multiEdit_->text(), Multi, bad)) {
        Cp932Edge::ReportRefused(bad);
        multiEdit_->setFocus();
        return;
    }
    if (!Cp932Edge::FromQt(continentBox_->currentText(), Cont, bad)) {
        Cp932Edge::ReportRefused(bad);
        continentBox_->setFocus();
        return;
    }
    QDialog::accept();
}

bool TQSODlgBox::Execute(QSOREC& record)
{
    char line[160];
    // snprintf truncates at 159 bytes plus the NUL, so an overlong line is cut rather than
    // overflowing; the newline is trimmed away below.
    std::snprintf(line, sizeof line, "%s %2u/%02u %02u%02u %s %s %s %s\n", BandText(record.band), MonthOf(record.date),
                  DayOf(record.date), HourOf(record.time_on), MinuteOf(record.time_on), record.call, record.my,
                  record.opt1, record.opt2);
    qsoLabel_->setText(Cp932Edge::ToQt(line).trimmed());
    multiEdit_->setText(Cp932Edge::ToQt(record.opt1));
    continentBox_->setEditText(Cp932Edge::ToQt(record.opt2));
    // A mark of the run: the reason instead of a correction that the next
    // run would undo without a word.
    const QString reason = RunDecidedReason(record.opt1, English);
    // Locked means the multiplier text is a mark the run sets: the fields are frozen, OK is
    // disabled and only Cancel can close the dialog.
    const bool locked = !reason.isEmpty();
    runNote_->setText(reason);
    runNote_->setVisible(locked);
    // No correction of a run's mark is kept either.
    keepNote_->setVisible(!locked && !keepNote_->text().isEmpty());
    multiEdit_->setReadOnly(locked);
    continentBox_->setEnabled(!locked);
    okButton_->setEnabled(!locked);
    if (locked)
        findChild<QPushButton*>(QStringLiteral("CancelBtn"))->setFocus();
    else
        multiEdit_->setFocus();
    // The design's size, or more where the fonts or the note need it.
    if (locked)
        runNote_->setMinimumWidth(kDesignSize.width() - 24);
    if (keepNote_->isVisibleTo(this))
        keepNote_->setMinimumWidth(kDesignSize.width() - 24);
    // The fixed size is at least 391 by 137 and only grows, taking the larger width and height
    // from sizeHint() (e.g. 391x137 against 420x120 gives 420x137).
    setFixedSize(kDesignSize.expandedTo(sizeHint()));
    ScreenFit::Place(this, size(), parentWidget());
    if (exec() != QDialog::Accepted)
        return false;
    // Reached only after OK, when accept() has filled Multi and Cont; on Cancel `record` is
    // untouched.
    CTotalizer::StoreEditTexts(record, Multi.c_str(), Cont.c_str());
    return true;
}

// Only key presses on the continent's line edit are looked at; everything else goes straight to
// the base filter.
bool TQSODlgBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != continentBox_->lineEdit() || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    QLineEdit* edit = continentBox_->lineEdit();
    // The completed part is the selection up to the end: without it the
    // line edit no longer keeps Enter to itself, and the dialog gets it.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && edit->hasSelectedText() &&
        edit->selectionStart() + edit->selectedText().size() == edit->text().size())
        edit->deselect();
    // The event is never consumed here; it always continues to the line edit after any deselect.
    return QDialog::eventFilter(watched, event);
}
