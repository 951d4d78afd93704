// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridCellDelegate.h"

#include <QPainter>

// Draws only the background and the text, without calling the base class, so the style adds
// nothing else to the cell.
void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool fixedColumn = index.column() == 0;
    // Column 0 ignores the selection, so a selected row keeps its number cell in button colours.
    const bool selected = !fixedColumn && (option.state & QStyle::State_Selected);
    const QPalette& palette = option.palette;
    // save and restore keep this cell's pen, font and clip from reaching the next cell painted.
    painter->save();
    painter->fillRect(option.rect, fixedColumn ? palette.button() : selected ? palette.highlight() : palette.base());
    painter->setPen(fixedColumn ? palette.buttonText().color()
                    : selected  ? palette.highlightedText().color()
                                : palette.text().color());
    painter->setFont(option.font);
    painter->setClipRect(option.rect);
    // Insets the text 4 pixels from the left and 2 from the top; the clip cuts any overflow.
    const QRect text = option.rect.adjusted(4, 2, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
