// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TBoardWnd.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/ScreenFit.h"
#include "app/WindowText.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Worked, still to be had, and no longer to be had.
const char* const kWorked = "background:#7fd17f;border:1px solid #4a8f4a;";
// Style sheets for the three box states; SetBoard picks one per box.
const char* const kOpen = "background:#ffffff;border:1px solid #999999;";
const char* const kGone = "background:#d0d0d0;border:1px solid #aaaaaa;color:#777777;";

// Every box starts in the open style until SetBoard colours it.
QLabel* Box(QWidget* parent, const QString& text, int width)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // Fixed size, so the rows keep their shape when the window is resized.
    label->setFixedSize(width, 24);
    label->setStyleSheet(QString::fromLatin1(kOpen));
    return label;
}

// The text's least height: a few lines, below which the window scrolls.
constexpr int kTextLeast = 120;

} // namespace

// The language is fixed here; no method changes it later.
TBoardWnd::TBoardWnd(QWidget* owner, bool english)
    : QWidget(owner, Qt::Window)
    , English(english)
{
    setWindowTitle(Text(TextId::Board, English));
    setFont(AppFonts::Window(English));
    // The boxes and the text scroll inside a window smaller than they are;
    // Close stays in view below them.
    auto* content = new QWidget(this);
    // Everything but Close goes into this widget, which the scroll area below holds.
    auto* layout = new QVBoxLayout(content);

    layout->addWidget(new QLabel(Text(TextId::BoardJaAreas, English), content));
    auto* areas = new QHBoxLayout;
    // Each area box is captioned from MultiplierBoard::kJaAreas; AreaBoxes and jaQsos share the
    // same index.
    for (std::size_t i = 0; i < AreaBoxes.size(); ++i) {
        AreaBoxes[i] = Box(content, QString::fromLatin1(MultiplierBoard::kJaAreas[i]), 52);
        areas->addWidget(AreaBoxes[i]);
    }
    areas->addStretch(1);
    layout->addLayout(areas);

    layout->addWidget(new QLabel(Text(TextId::BoardDays, English), content));
    auto* days = new QGridLayout;
    days->setHorizontalSpacing(3);
    days->setVerticalSpacing(3);
    // Sixteen boxes a row: day 1 (d 0) is at row 0, column 0, day 17 (d 16) at row 1, column 0,
    // and day 31 at row 1, column 14.
    for (std::size_t d = 0; d < DayBoxes.size(); ++d) {
        DayBoxes[d] = Box(content, QString::number(d + 1), 30);
        days->addWidget(DayBoxes[d], static_cast<int>(d / 16), static_cast<int>(d % 16));
    }
    // The stretch column after the sixteenth keeps the boxes packed to the left.
    days->setColumnStretch(16, 1);
    layout->addLayout(days);
    auto* legend = new QLabel(Text(TextId::BoardLegend, English), content);
    legend->setWordWrap(true);
    layout->addWidget(legend);

    BoardText = new QPlainTextEdit(content);
    BoardText->setReadOnly(true);
    // The long lines (the calls that could still count, the entities) are
    // read whole without scrolling sideways.
    BoardText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word wider than the pane is broken anywhere rather than clipped.
    BoardText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    BoardText->setFont(AppFonts::StatusPane(English));
    BoardText->setMinimumHeight(kTextLeast);
    // Stretch 1 gives the text all spare height; kTextLeast is the least it shrinks to before the
    // page scrolls.
    layout->addWidget(BoardText, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    // The content grows with the window and scrolls only when the window is smaller than the
    // content's minimum.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    // Close lies outside the scroll area, so it never scrolls away.
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    CloseBtn = new QPushButton(Text(TextId::Close, English), this);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(CloseBtn);
    outer->addLayout(buttons);
    ScreenFit::CloseOnEscape(this);
    // 720×560 is the client size asked for; Place shrinks it to the screen's available area and
    // centres it over the owner.
    ScreenFit::Place(this, QSize(720, 560), owner);
}

void TBoardWnd::SetBoard(const MultiplierBoard& board)
{
    for (std::size_t i = 0; i < AreaBoxes.size(); ++i) {
        // An area with QSOs is worked. Otherwise it is gone once the month is over, else still
        // open.
        const char* style = board.jaQsos[i] != 0 ? kWorked : board.monthOver ? kGone : kOpen;
        AreaBoxes[i]->setStyleSheet(QString::fromLatin1(style));
        // The tooltip gives the count (for example "3 QSO"); an empty string clears an earlier
        // tooltip.
        AreaBoxes[i]->setToolTip(board.jaQsos[i] != 0 ? QStringLiteral("%1 QSO").arg(board.jaQsos[i]) : QString());
    }
    for (std::size_t d = 0; d < DayBoxes.size(); ++d) {
        const int day = static_cast<int>(d) + 1;
        // A day counts as open only if openDays lists its number, which runs from 1 to 31;
        // DayBoxes and dayQsos are indexed from 0.
        const bool open = std::find(board.openDays.begin(), board.openDays.end(), day) != board.openDays.end();
        // A worked day is green whether or not it is still listed as open.
        const char* style = board.dayQsos[d] != 0 ? kWorked : open ? kOpen : kGone;
        DayBoxes[d]->setStyleSheet(QString::fromLatin1(style));
        DayBoxes[d]->setToolTip(board.dayQsos[d] != 0 ? QStringLiteral("%1 QSO").arg(board.dayQsos[d]) : QString());
    }
    // The board's text is built in CP932 and converted for the pane.
    BoardText->setPlainText(Cp932Edge::ToQt(MultiplierBoardText(board, English)));
}
