// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TTextEditDlg.h"
#include "app/AppFonts.h"
#include "app/WindowText.h"
#include "util/CWaitCursor.h"
#include "util/Globals.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kFontHeight = 18;

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, top, 94, 31);
    return button;
}

} // namespace

TTextEditDlg::TTextEditDlg(QWidget* owner, bool english)
    : QDialog(owner)
    , English(english)
{
    resize(kDesignWidth, kDesignHeight);
    // Smaller, the buttons would no longer hold their captions.
    setMinimumSize(kDesignWidth / 2, kDesignHeight / 2);
    setFont(AppFonts::Proportional(English, kFontHeight));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Memo = new QPlainTextEdit(this);
    Memo->setGeometry(0, 0, 792, 530);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = Memo->palette();
    palette.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(palette);
    OKBtn = MakeButton(this, "OK", 595, 537);
    OKBtn->setDefault(true);
    CancelBtn = MakeButton(this, Text(TextId::Cancel, English), 695, 537);
    FontBtn = MakeButton(this, Text(TextId::Font, English), 8, 537);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(FontBtn, &QPushButton::clicked, this, &TTextEditDlg::FontBtnClick);
    setTabOrder(Memo, FontBtn);

    // A stay-on-top owner keeps its dialogs on top too.
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    Memo->setFont(AppFonts::Fixed(English, kFontHeight));
    const QRect design(0, 0, kDesignWidth, kDesignHeight);
    for (QWidget* control : {static_cast<QWidget*>(OKBtn), static_cast<QWidget*>(CancelBtn),
                             static_cast<QWidget*>(FontBtn), static_cast<QWidget*>(Memo)})
        align_.Add(control, design, true);

    FitToScreen(owner);

    // The buttons follow the owner's language through its font name; the
    // height stays the design's.
    if (owner) {
        QFont ownerFont = font();
        ownerFont.setFamilies(owner->font().families().isEmpty() ? QStringList{owner->font().family()}
                                                                 : owner->font().families());
        setFont(ownerFont);
    }
}

void TTextEditDlg::FitToScreen(QWidget* owner)
{
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int cx = area.width();
    const int cy = area.height();
    if (width() > cx || height() > cy) {
        move(area.topLeft());
        resize(cx, cy);
    }
    move(area.left() + std::max(0, (cx - width()) / 2), area.top() + std::max(0, (cy - height()) / 2));
    if (owner)
        setWindowState(owner->window()->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

void TTextEditDlg::ShowText(const QString& text, const QString& title)
{
    CWaitCursor wait;
    pendingText_ = text;
    pending_ = true;
    OKBtn->hide();
    CancelBtn->setText(Text(TextId::Close, English));
    Memo->setReadOnly(true);
    if (!title.isEmpty())
        setWindowTitle(title);
    wait.Restore();
    exec();
}

void TTextEditDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!pending_)
        return;
    CWaitCursor wait;
    pending_ = false;
    Memo->setPlainText(pendingText_);
    pendingText_.clear();
    Memo->update();
}

void TTextEditDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    CWaitCursor wait;
    align_.Resize(this);
}

void TTextEditDlg::FontBtnClick()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, Memo->font(), this);
    if (!ok)
        return;
    CWaitCursor wait;
    Memo->setFont(chosen);
    align_.Rebase(Memo, this);
    Memo->update();
}
