// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/RunSettings.h"

#include <QDialog>

#include <cstddef>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;

// The setup dialog: the entrant's details, the contest year and the
// interface language. It fills itself from the settings when it runs and
// stores them only on OK; its own language switch re-labels it at once.
// Its controls are found by their object names (RGL, EditCall, EditYear,
// RGC, RGF, EditZip, EditAdr, EditMail, EditName, CBSex, EditLicense,
// EditPow, CBTSize, OKBtn, CancelBtn, L1 to L9, CallNote).
class TOptDlgBox : public QDialog {
    Q_OBJECT
public:
    // Edits `settings` (the entrant's details and the language) on OK.
    TOptDlgBox(QWidget* owner, RunSettings& settings);

    // A log is about to be loaded without a call sign: the dialog says that
    // one is needed, and OK without one keeps it open.
    void RequireCall();
    // Fills the controls, runs the dialog modally and, on OK, stores the
    // settings. True when the user pressed OK.
    bool Execute();
    // Re-labels the dialog by the selected language.
    void ApplyLanguage();

public slots:
    // OK: each text is taken through the core's check (it must fit CP932
    // and its field) and the call sign must be there when it is required
    // before the dialog may close.
    void accept() override;

private:
    void Fill();
    void Store();
    void FitSize();

    RadioGroup* languageGroup_;
    QLabel* callLabel_;
    QLineEdit* callEdit_;
    QLabel* callNote_;
    QLabel* yearLabel_;
    QComboBox* yearBox_;
    RadioGroup* sectionGroup_;
    RadioGroup* firstTimeGroup_;
    QLabel* zipLabel_;
    QLineEdit* zipEdit_;
    QLabel* addressLabel_;
    QLineEdit* addressEdit_;
    QLineEdit* mailEdit_;
    QLabel* nameLabel_;
    QLineEdit* nameEdit_;
    QComboBox* sexBox_;
    QLabel* licenseLabel_;
    QLineEdit* licenseEdit_;
    QLineEdit* powerEdit_;
    QLabel* tshirtLabel_;
    QComboBox* tshirtBox_;
    QPushButton* cancelButton_;
    bool callRequired_ = false;

    RunSettings& Settings;
    // The CP932 form of every text box, made by accept().
    std::string Texts[7];
};
