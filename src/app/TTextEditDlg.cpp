// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TTextEditDlg.h"
#include "app/ScreenFit.h"
#include "app/AppFonts.h"
#include "app/WindowText.h"
#include "util/CWaitCursor.h"
#include "util/Globals.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The height of a font in pixels, however it was given (a font dialog
// hands back point sizes).
double PixelHeight(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// `font` at `design` pixels times `scale`, truncated, but never below the
// readable height (or the design's, when that is smaller).
QFont Scaled(QFont font, double design, double scale)
{
    const int readable = std::min(static_cast<int>(design), TTextEditDlg::kReadablePixels);
    font.setPixelSize(std::max(readable, static_cast<int>(design * scale)));
    return font;
}

} // namespace

TTextEditDlg::TTextEditDlg(QWidget* owner, bool english)
    : QDialog(owner)
    , English(english)
{
    setFont(AppFonts::Proportional(English, kFontHeight));
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = Memo->palette();
    palette.setColor(QPalette::Text, Qt::black);
    Memo->setPalette(palette);
    memoFont_ = AppFonts::Fixed(English, kFontHeight);
    Memo->setFont(memoFont_);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(Text(TextId::Cancel, English), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    FontBtn = new QPushButton(Text(TextId::Font, English), this);
    FontBtn->setObjectName(QStringLiteral("FontBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(FontBtn, &QPushButton::clicked, this, &TTextEditDlg::FontBtnClick);

    // The text above, the buttons in a row below it: Font on the left, OK
    // and Cancel on the right.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FontBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo, 1);
    layout->addLayout(buttons);
    setTabOrder(Memo, FontBtn);

    // A stay-on-top owner keeps its dialogs on top too.
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    // The buttons follow the owner's language through its font name; the
    // height stays the design's.
    if (owner) {
        QFont ownerFont = font();
        ownerFont.setFamilies(owner->font().families().isEmpty() ? QStringList{owner->font().family()}
                                                                 : owner->font().families());
        setFont(ownerFont);
    }
    // Smaller than half the design, the text could no longer be read.
    setMinimumSize(kDesignWidth / 2, kDesignHeight / 2);
    resize(QSize(kDesignWidth, kDesignHeight).expandedTo(sizeHint()));
    FitToScreen(owner);
}

void TTextEditDlg::FitToScreen(QWidget* owner)
{
    // Frame and all within the screen, so OK and Cancel stay in reach.
    ScreenFit::Place(this, size(), owner);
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

double TTextEditDlg::Scale() const
{
    return std::min(static_cast<double>(width()) / kDesignWidth, static_cast<double>(height()) / kDesignHeight);
}

void TTextEditDlg::ScaleFonts()
{
    const double scale = Scale();
    Memo->setFont(Scaled(memoFont_, memoHeight_, scale));
    // The buttons grow with their captions; the layout makes room.
    for (QPushButton* button : {OKBtn, CancelBtn, FontBtn})
        button->setFont(Scaled(font(), buttonHeight_, scale));
}

void TTextEditDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    CWaitCursor wait;
    ScaleFonts();
}

void TTextEditDlg::FontBtnClick()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, Memo->font(), this);
    if (!ok)
        return;
    CWaitCursor wait;
    // The choice holds at the present size; larger or smaller, it grows
    // and shrinks as the design's font would.
    memoFont_ = chosen;
    memoHeight_ = PixelHeight(chosen) / std::max(Scale(), 0.01);
    ScaleFonts();
    Memo->update();
}
