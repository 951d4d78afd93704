// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/HandCorrections.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

// View > Hand corrections: the corrections kept in the corrections file,
// those of the loaded foreign log first (in bold), with Remove and Close.
// Each Remove writes the file at once; the window does no run of its own,
// it hands back what was removed. Its controls are found by their object
// names: Note, List, RemoveBtn, CloseBtn.
class THandCorrectionsDlg : public QDialog {
    Q_OBJECT
public:
    // `file`: the corrections file's path; `loadedLog`: the foreign log the
    // loaded log was converted from (empty for an own log or none).
    THandCorrectionsDlg(QWidget* owner, bool english, const std::string& file, const std::string& loadedLog);

    // Reads the file (its unread lines are named in boxes) and runs the
    // dialog modally. The corrections removed, in the order removed; none
    // when the file could not be read (a box says why).
    std::vector<HandCorrection> Execute();

private:
    // Removes the selected corrections and writes the file; on a failed
    // write the file and the list stay as they were.
    void RemoveSelected();
    void FillList();
    void UpdateButtons();

    bool English;
    HandCorrections Corrections;
    std::string LoadedLog;
    std::vector<HandCorrection> Shown; // the list's rows, in order
    std::vector<HandCorrection> Removed;
    QLabel* noteLabel_;
    QTreeWidget* list_;
    QPushButton* removeButton_;
};
