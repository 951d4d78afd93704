// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A framed group of radio buttons chosen by index, laid out in columns.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(int items, int columns, QWidget* parent);

    void SetItemText(int item, const QString& text);
    QRadioButton* Item(int item) const;
    // The selected item, -1 when none.
    int ItemIndex() const;
    // Selects `item`; above the last item selects the last, a negative one
    // selects none.
    void SetItemIndex(int item);

signals:
    // The user clicked an item.
    void Clicked();

private:
    QButtonGroup* Buttons;
};
