// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/HandCorrections.h"

#include <QDialog>

#include <optional>
#include <string>

struct QSOREC;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Edit multi" dialog: shows one QSO and takes its multiplier and
// continent texts. A QSO whose multiplier text is a mark the run sets
// (*DUP*, *INV*, *NOF*) is shown with the reason and cannot be changed:
// the next run would set the mark again. For a log converted from a
// foreign log, a line says that the correction is kept for that log, and
// names the call's kept correction. Its controls are found by their object
// names: LOrg (the QSO), EditDXCC, EditCont, RunNote, KeepNote, OKBtn,
// CancelBtn.
class TQSODlgBox : public QDialog {
    Q_OBJECT
public:
    TQSODlgBox(QWidget* owner, bool english);

    // Shows `record` and runs the dialog modally. On OK the edited texts
    // (at most 8 bytes each, upper-cased) go into `record` and the result
    // is true; otherwise `record` is left alone.
    bool Execute(QSOREC& record);

    // Before Execute, for a log converted from `foreignLog` (its path, the
    // system's bytes): the correction will be kept for it; `kept` is the
    // call's correction kept already.
    void ShowKeeping(const std::string& foreignLog, const std::optional<HandCorrection>& kept);

    // The reason a multiplier text is the run's own, in the language of
    // the dialog; empty when the user may correct it.
    static QString RunDecidedReason(const char* multiText, bool english);

public slots:
    // OK: both texts must fit CP932 before the dialog may close.
    void accept() override;

protected:
    // Enter on a continent completed inline ("O" shown as "OC") takes the
    // completion and confirms at once, as Enter does on a typed one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool English;
    QLabel* qsoLabel_;
    QLineEdit* multiEdit_;
    QComboBox* continentBox_;
    QLabel* runNote_;
    QLabel* keepNote_;
    QPushButton* okButton_;
    std::string Multi;
    std::string Cont;
};
