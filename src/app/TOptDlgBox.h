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
class TOptDlgBox : public QDialog {
    Q_OBJECT
public:
    // Edits `settings` (the entrant's details and the language) on OK.
    TOptDlgBox(QWidget* owner, RunSettings& settings);

    // Fills the controls, runs the dialog modally and, on OK, stores the
    // settings. True when the user pressed OK.
    bool Execute();
    // Re-labels the dialog by the selected item of RGL.
    void ApplyLanguage();

    // Longest texts in CP932 bytes: a call fits the call slot of a QSO;
    // every other text one line of the summary sheet.
    static constexpr size_t kCallBytes = 16;
    static constexpr size_t kTextBytes = 255;

    RadioGroup* RGL;
    QLabel* L1;
    QLineEdit* EditCall;
    QLabel* L2;
    QComboBox* EditYear;
    RadioGroup* RGC;
    RadioGroup* RGF;
    QLabel* L3;
    QLineEdit* EditZip;
    QLabel* L4;
    QLineEdit* EditAdr;
    QLabel* L5;
    QLineEdit* EditMail;
    QLabel* L6;
    QLineEdit* EditName;
    QComboBox* CBSex;
    QLabel* L7;
    QLineEdit* EditLicense;
    QLabel* L8;
    QLineEdit* EditPow;
    QLabel* L9;
    QComboBox* CBTSize;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    // OK: the texts must all fit CP932 before the dialog may close.
    void accept() override;

private:
    void RGLClick();
    void Fill();
    void Store();

    RunSettings& Settings;
    // The CP932 form of every text box, made by accept().
    std::string Texts[7];
};
