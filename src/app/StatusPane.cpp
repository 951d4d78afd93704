// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusPane.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

StatusPane::StatusPane(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Warning lines are wider than the pane: they can be scrolled to.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A read-only pane still shows where the user clicked, and the keyboard
    // moves through its lines.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &StatusPane::MarkCaretLine);
}

int StatusPane::CaretLine() const
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursor.selectionStart());
    // Without wrapping, a block is a line.
    return cursor.blockNumber();
}

void StatusPane::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}

void StatusPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
}

void StatusPane::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The caret's line, as a double click on it would take it.
        emit Clicked();
        emit DoubleClicked();
        event->accept();
        return;
    }
    const int before = CaretLine();
    QPlainTextEdit::keyPressEvent(event);
    if (CaretLine() != before)
        emit Clicked();
}

void StatusPane::MarkCaretLine()
{
    QTextEdit::ExtraSelection line;
    line.format.setBackground(palette().color(QPalette::Active, QPalette::AlternateBase).darker(108));
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    line.cursor.clearSelection();
    setExtraSelections({line});
}
