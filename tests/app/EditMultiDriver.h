// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the "Edit multi" dialog from inside its own event loop: the
// action gets the dialog's controls, found by their object names, and
// ends the dialog itself (accept(), reject(), a key).
//
//   WhenEditMulti([](EditMulti& d) { d.multi->setText("VE"); d.dialog->accept(); });
//   window.GridDblClick();

#include "GuiDriver.h"
#include "app/TQSODlgBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>

struct EditMulti {
    TQSODlgBox* dialog = nullptr;
    QLabel* shown = nullptr; // the QSO's line
    QLineEdit* multi = nullptr;
    QComboBox* continent = nullptr;
    QLabel* runNote = nullptr; // why the run decides the multiplier
    QPushButton* ok = nullptr;
};

inline void WhenEditMulti(std::function<void(EditMulti&)> action)
{
    WhenModal([action = std::move(action)](QWidget* modal) {
        EditMulti d;
        d.dialog = qobject_cast<TQSODlgBox*>(modal);
        QVERIFY2(d.dialog != nullptr, "the Edit multi dialog is not showing");
        d.shown = d.dialog->findChild<QLabel*>(QStringLiteral("LOrg"));
        d.multi = d.dialog->findChild<QLineEdit*>(QStringLiteral("EditDXCC"));
        d.continent = d.dialog->findChild<QComboBox*>(QStringLiteral("EditCont"));
        d.runNote = d.dialog->findChild<QLabel*>(QStringLiteral("RunNote"));
        d.ok = d.dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"));
        QVERIFY(d.shown && d.multi && d.continent && d.runNote && d.ok);
        action(d);
    });
}
