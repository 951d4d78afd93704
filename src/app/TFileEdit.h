// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>

#include <string>

class QAction;
class QMenu;
class QPlainTextEdit;
class TFindDlg;

// A viewer and editor of one document (log sheet, summary sheet, analysis
// file): a tab of the document window, or a window of its own when it has
// no owner. Not modal. Closing it asks whether to save unsaved edits and
// then only hides it; its owner asks the same before it replaces or
// destroys it. Its language - menus, question, messages - is fixed when it
// is made. Its commands carry their menu codes as objectName (KFA Save As,
// KFN open in the text editor, KFX Exit, KEU, KEC, KECP, KEP, KEA the Edit
// menu, KSS Find, KSN Find Next; KF, KE, KS the menus).
class TFileEdit : public QWidget {
    Q_OBJECT
public:
    TFileEdit(QWidget* owner, bool english);

    // Loads the document at `path` (the file system's bytes), remembers the
    // path and shows the viewer. False when the file could not be read (the
    // user has been told; the viewer stays hidden).
    bool OpenFile(const char* path);

    // The close question, for every way the viewer can go (closed, replaced
    // by a fresh view, a new run, the program ending): true when it may go -
    // nothing unsaved, saved or discarded; false on Cancel or when the save
    // failed, and the viewer then stays as it is.
    bool ConfirmClose();

    // The path saves and the text editor use.
    const std::string& FilePath() const { return path_; }
    bool English() const { return english_; }
    // File, Edit and Search, for the menu bar of the window it shows in.
    QList<QMenu*> Menus() const;

    QPlainTextEdit* REdit;
    TFindDlg* FindDialog;

signals:
    // The close question is about to be asked: the window holding the
    // viewer brings it into view.
    void Asking(TFileEdit* viewer);
    // The viewer was closed (after its question, when it had edits).
    void Closed(TFileEdit* viewer);
    // What the last search found or did not, for a status bar.
    void Note(const QString& text);

protected:
    // The close question: Save writes (and a failed save keeps the viewer
    // open), Discard drops the edits, Cancel keeps the viewer open.
    void closeEvent(QCloseEvent* event) override;

private:
    // The close question's answer: IdSave, IdDiscard or IdCancel; 0 when
    // nothing was unsaved. A failed save counts as Cancel.
    int AskKeepEdits();
    // Writes the editor's text to `path` as CP932 with CR LF, through a new
    // file that replaces the old one only once it is complete. False (the
    // user has been told) when a character cannot be held in CP932 or the
    // file cannot be written.
    bool SaveTo(const std::string& path);
    // Moves the find dialog off the text just found.
    void KeepHitInView();

    // Menu commands and the menus' enabling rules.
    void onSaveAs();
    void onOpenInEditor();
    void onEditMenuShow();
    void onContextMenu(const QPoint& pos);
    void onSearchMenuShow();
    void onFind();
    void onFindNext();

    QMenu* fileMenu_;
    QAction* saveAsAction_;
    QAction* openInEditorAction_;
    QAction* exitAction_;
    QMenu* editMenu_;
    QAction* undoAction_;
    QAction* cutAction_;
    QAction* copyAction_;
    QAction* pasteAction_;
    QAction* selectAllAction_;
    QMenu* searchMenu_;
    QAction* findAction_;
    QAction* findNextAction_;
    QMenu* contextMenu_;
    // Filter of the last Save As, 1 to 4.
    int saveFilterIndex_ = 1;

    std::string path_;
    const bool english_;
};
