// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

// Items fill each column from top to bottom. Rows are items divided by columns, rounded up: 5
// items in 2 columns give 3 rows, with items 0–2 in column 0 and 3–4 in column 1.
RadioGroup::RadioGroup(int items, int columns, QWidget* parent)
    : QGroupBox(parent)
    , Buttons(new QButtonGroup(this))
{
    Q_ASSERT_X(items > 0 && columns > 0, "RadioGroup", "a group needs items and columns");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setVerticalSpacing(0);
    const int rows = (items + columns - 1) / columns;
    for (int i = 0; i < items; ++i) {
        auto* button = new QRadioButton(this);
        // The button's id is its index, so checkedId() and button(item) map straight to item
        // indexes.
        Buttons->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    // idClicked comes from clicks only, so SetItemIndex emits no Clicked.
    connect(Buttons, &QButtonGroup::idClicked, this, [this] { emit Clicked(); });
}

void RadioGroup::SetItemText(int item, const QString& text)
{
    if (QRadioButton* button = Item(item))
        button->setText(text);
}

QRadioButton* RadioGroup::Item(int item) const
{
    // Null for an index no button has.
    return qobject_cast<QRadioButton*>(Buttons->button(item));
}

int RadioGroup::ItemIndex() const
{
    return Buttons->checkedId();
}

void RadioGroup::SetItemIndex(int item)
{
    // With 4 items, last is 3, so SetItemIndex(9) checks item 3.
    const int last = static_cast<int>(Buttons->buttons().size()) - 1;
    if (item < 0) {
        // An exclusive group keeps one button checked: let go to clear it.
        Buttons->setExclusive(false);
        for (QAbstractButton* button : Buttons->buttons())
            button->setChecked(false);
        Buttons->setExclusive(true);
        return;
    }
    Item(item > last ? last : item)->setChecked(true);
}
