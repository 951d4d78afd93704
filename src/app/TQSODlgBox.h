// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

struct QSOREC;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Edit multi" dialog: shows one QSO and takes its multiplier and
// continent texts.
class TQSODlgBox : public QDialog {
    Q_OBJECT
public:
    TQSODlgBox(QWidget* owner, bool english);

    // Shows `record` and runs the dialog modally. On OK the edited texts
    // (at most 8 bytes each, upper-cased) go into `record` and the result
    // is true; otherwise `record` is left alone.
    bool Execute(QSOREC& record);

    QLabel* LOrg;
    QLabel* L1;
    QLineEdit* EditDXCC;
    QLabel* L2;
    QComboBox* EditCont;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    // OK: both texts must fit CP932 before the dialog may close.
    void accept() override;

private:
    std::string Multi;
    std::string Cont;
};
