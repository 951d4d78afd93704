// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws one cell of the QSO grid: the cell filled with its brush, the text
// clipped to the cell, 4 pixels from its left and 2 from its top. The
// number column is drawn as a fixed column: like the heading, and never
// selected.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
