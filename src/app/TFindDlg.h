// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The viewer's find dialog: a search text, match case and whole words. It
// is not modal and keeps its text between uses; the search runs forwards
// only, so it has no direction choice.
class TFindDlg : public QDialog {
    Q_OBJECT
public:
    TFindDlg(bool english, QWidget* owner);

    QString FindText() const;
    bool MatchCase() const;
    bool WholeWords() const;

    QLineEdit* EditFind;
    QCheckBox* CBWhole;
    QCheckBox* CBCase;
    QPushButton* FindBtn;
    QPushButton* CancelBtn;

signals:
    // The user pressed Find Next.
    void FindNext();
    // The search text changed (Find Next is usable only with one).
    void FindTextChanged();
};
