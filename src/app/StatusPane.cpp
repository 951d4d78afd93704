// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusPane.h"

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
    // A read-only pane still shows where the user clicked.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
