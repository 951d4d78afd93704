// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <string>

class QAction;
class QMenu;
class QPlainTextEdit;
class TFindDlg;

// A viewer and editor of one document (log sheet, summary sheet, analysis
// file). Not modal. Closing it asks whether to save unsaved edits and then
// only hides it; its owner destroys it without asking. Its language is
// fixed when it is made.
class TFileEdit : public QMainWindow {
    Q_OBJECT
public:
    TFileEdit(QWidget* owner, bool english);

    // Loads the document at `path` (the file system's bytes), remembers the
    // path and shows the window. False when the file could not be read (the
    // user has been told; the window stays hidden).
    bool OpenFile(const char* path);

    // The path saves and the text editor use.
    const std::string& FilePath() const { return Path; }

    // Menu commands.
    void KFAClick();
    void KFNClick();
    void KFXClick();
    void KEClick();
    void KEUClick();
    void KECClick();
    void KECPClick();
    void KEPClick();
    void KEAClick();
    void PopupMenuPopup(const QPoint& pos);
    void KSClick();
    void KSSClick();
    void FindDialogFind();

    QPlainTextEdit* REdit;
    TFindDlg* FindDialog;
    QMenu* KF;
    QAction* KFA;
    QAction* KFN;
    QAction* KFX;
    QMenu* KE;
    QAction* KEU;
    QAction* KEC;
    QAction* KECP;
    QAction* KEP;
    QAction* KEA;
    QMenu* KS;
    QAction* KSS;
    QAction* KSN;
    QMenu* PopupMenu;
    // Filter of the last Save As, 1 to 4.
    int SaveFilterIndex = 1;

protected:
    // The close question: Yes saves (and a failed save keeps the window
    // open), No drops the edits, Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    // Writes the editor's text to `path` as CP932 with CR LF, through a new
    // file that replaces the old one only once it is complete. False (the
    // user has been told) when a character cannot be held in CP932 or the
    // file cannot be written.
    bool SaveTo(const std::string& path);

    std::string Path;
    bool English;
};
