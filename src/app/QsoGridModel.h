// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

#include <cstdint>

class CTotalizer;

// The QSO grid's cells, read from the working log whenever a cell is
// drawn: the grid keeps no QSO data of its own, so whatever a run or a
// correction writes into the working log shows at the next redraw.
// Column 0 numbers the rows; rows beyond the last QSO keep their number and
// show nothing else.
class QsoGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QsoGridModel(const CTotalizer& totalizer, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The working log holds `count` QSOs: at least 8 rows are shown below
    // the heading row, one per QSO when there are more.
    void SetQsoCount(int32_t count);
    // Every cell is to be read again.
    void Redraw();

    static constexpr int kColumns = 9;
    static constexpr int32_t kMinQsoRows = 8;
    static constexpr int kColumnWidths[kColumns] = {48, 76, 56, 54, 113, 74, 75, 54, 48};

private:
    const CTotalizer& Totalizer;
    int32_t Rows = 9; // before any load: 10 rows with the heading
};
