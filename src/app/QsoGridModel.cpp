// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QsoGridModel.h"

#include "app/Cp932Edge.h"
#include "contest/CTotalizer.h"

#include <array>
#include <string>

namespace {

// Heading texts for columns 0 to 8, all ASCII, which is why headerData reads them with fromLatin1.
const char* const kHeadings[QsoGridModel::kColumns] = {"No",   "Date", "UTC",   "Band", "Call",
                                                       "Sent", "Rcvd", "Multi", "Point"};

} // namespace

QsoGridModel::QsoGridModel(const CTotalizer& totalizer, QObject* parent)
    : QAbstractTableModel(parent)
    , Totalizer(totalizer)
{}

int QsoGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and no cell has children.
    return parent.isValid() ? 0 : Rows;
}

int QsoGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant QsoGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    // Columns 1 to 8 map to texts[0] to texts[7]; column 5 (Sent) reads texts[4].
    std::array<std::string, 8> texts;
    // A row that QsoRowTexts cannot fill shows an empty cell, while column 0 still gives its
    // number.
    if (!Totalizer.QsoRowTexts(index.row(), texts))
        return QString();
    return Cp932Edge::ToQt(texts[static_cast<size_t>(index.column() - 1)]);
}

QVariant QsoGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(kHeadings[section]);
}

void QsoGridModel::SetQsoCount(int32_t count)
{
    beginResetModel();
    // A reset rather than row inserts, since the count may shrink. Example: count 3 gives 8 rows,
    // 120 gives 120, and a negative count gives 8.
    Rows = count < kMinQsoRows ? kMinQsoRows : count;
    endResetModel();
}

void QsoGridModel::Redraw()
{
    // Rows stays at least 8, so the range spans the whole table. The cells are only repainted, and
    // the row count stays the same.
    if (Rows > 0)
        emit dataChanged(index(0, 0), index(Rows - 1, kColumns - 1));
}
