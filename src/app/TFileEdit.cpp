// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFileEdit.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/DesktopOpener.h"
#include "app/FileChooser.h"
#include "app/TFindDlg.h"
#include "app/WindowText.h"
#include "contest/CDocWriter.h"
#include "util/CWaitCursor.h"
#include "util/Globals.h"
#include "app/MessageBoxes.h"
#include "util/PathUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

const char kSaveFilter[] =
    "Log sheet (*.TXT)|*.TXT|Summary sheet (*.SUM)|*.SUM|Duplicate check files (*.CHK)|*.CHK|Analysis files (*.ANA)|*.ANA";

// The path without its extension (the last "." and what follows).
std::string WithoutExtension(const std::string& path)
{
    std::string base = path;
    const char* ext = ExtensionOf(base.c_str());
    if (*ext != '\0')
        base.resize(static_cast<size_t>(ext - base.c_str()) - 1);
    return base;
}

} // namespace

TFileEdit::TFileEdit(QWidget* owner, bool english)
    : QWidget(owner)
    , english_(english)
{
    // Alone, the viewer is a window of the design's size.
    resize(640, 400);

    REdit = new QPlainTextEdit(this);
    REdit->setObjectName(QStringLiteral("REdit"));
    REdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    REdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REdit->setFont(AppFonts::Fixed(english_, AppFonts::kDialogHeight));
    REdit->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(REdit);
    setFocusProxy(REdit);
    FindDialog = new TFindDlg(english_, this);

    auto command = [this](QMenu* menu, TextId text, const char* code, auto slot) {
        QAction* action = menu->addAction(Text(text, english_), this, slot);
        action->setObjectName(QLatin1String(code));
        // The viewer's shortcuts work while it is on show, in its window
        // or in the document window's tab.
        addAction(action);
        return action;
    };
    auto menu = [this](TextId text, const char* code) {
        auto* made = new QMenu(Text(text, english_), this);
        made->setObjectName(QLatin1String(code));
        return made;
    };
    fileMenu_ = menu(TextId::MenuFile, "KF");
    saveAsAction_ = command(fileMenu_, TextId::EditSaveAs, "KFA", &TFileEdit::onSaveAs);
    fileMenu_->addSeparator();
    // The desktop's text editor stands in for Notepad.
    openInEditorAction_ = command(fileMenu_, TextId::EditOpenInEditor, "KFN", &TFileEdit::onOpenInEditor);
    exitAction_ = command(fileMenu_, TextId::EditExit, "KFX", &QWidget::close);

    editMenu_ = menu(TextId::MenuEdit, "KE");
    undoAction_ = command(editMenu_, TextId::EditUndo, "KEU", [this] { REdit->undo(); });
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    editMenu_->addSeparator();
    cutAction_ = command(editMenu_, TextId::EditCut, "KEC", [this] { REdit->cut(); });
    cutAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    copyAction_ = command(editMenu_, TextId::EditCopy, "KECP", [this] { REdit->copy(); });
    copyAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    pasteAction_ = command(editMenu_, TextId::EditPaste, "KEP", [this] { REdit->paste(); });
    pasteAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    editMenu_->addSeparator();
    selectAllAction_ = command(editMenu_, TextId::EditSelectAll, "KEA", [this] { REdit->selectAll(); });
    connect(editMenu_, &QMenu::aboutToShow, this, &TFileEdit::onEditMenuShow);

    searchMenu_ = menu(TextId::MenuSearch, "KS");
    findAction_ = command(searchMenu_, TextId::EditFind, "KSS", &TFileEdit::onFind);
    findAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    findNextAction_ = command(searchMenu_, TextId::EditFindNext, "KSN", &TFileEdit::onFindNext);
    findNextAction_->setShortcut(QKeySequence(Qt::Key_F3));
    connect(searchMenu_, &QMenu::aboutToShow, this, &TFileEdit::onSearchMenuShow);
    // F3 goes on searching while the find dialog has the focus, too.
    FindDialog->addAction(findNextAction_);
    connect(FindDialog, &TFindDlg::FindNext, this, &TFileEdit::onFindNext);
    connect(FindDialog, &TFindDlg::FindTextChanged, this, &TFileEdit::onSearchMenuShow);
    onSearchMenuShow();

    // The context menu repeats the Edit menu, without the shortcuts.
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("PopupMenu"));
    for (QAction* item : editMenu_->actions()) {
        if (item->isSeparator()) {
            contextMenu_->addSeparator();
            continue;
        }
        QAction* copy = contextMenu_->addAction(item->text());
        connect(copy, &QAction::triggered, item, &QAction::trigger);
    }
    connect(REdit, &QWidget::customContextMenuRequested, this, &TFileEdit::onContextMenu);
    const QFont menuFont = AppFonts::Window(english_);
    for (QMenu* each : {fileMenu_, editMenu_, searchMenu_, contextMenu_}) {
        each->setFont(menuFont);
        AppFonts::RoomForItems(each);
    }
}

QList<QMenu*> TFileEdit::Menus() const
{
    return {fileMenu_, editMenu_, searchMenu_};
}

bool TFileEdit::OpenFile(const char* path)
{
    setWindowTitle(Cp932Edge::PathToQt(path));
    CWaitCursor wait;
    path_ = path;
    QFile file(Cp932Edge::PathToQt(path));
    if (!file.open(QIODevice::ReadOnly)) {
        wait.Restore();
        Cp932Edge::ReportCannotOpen(path, english_);
        return false;
    }
    QString text = Cp932Edge::ToQt(file.readAll().toStdString());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    REdit->setPlainText(text);
    REdit->document()->setModified(false);
    // A tab is shown by its window, which chooses the tab on show.
    if (isWindow())
        show();
    return true;
}

bool TFileEdit::SaveTo(const std::string& path)
{
    std::string bytes;
    std::string bad;
    if (!Cp932Edge::FromQt(REdit->toPlainText(), bytes, bad)) {
        Cp932Edge::ReportRefused(bad);
        return false;
    }
    CWaitCursor wait;
    std::string crlf;
    crlf.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
        // 0x0A is never the trail byte of a double-byte character.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // A read-only document stays as it is, even though replacing it through
    // a new file would be allowed by its folder. Otherwise it is replaced
    // whole, as the program writes its documents.
    bool ok = !IsReadOnlyFile(path.c_str());
    FileError error{path};
    if (ok) {
        CDocWriter out;
        ok = out.Create(path.c_str());
        out.PutBytes(crlf);
        ok = out.Close() && ok && out.Commit();
        error = out.Error();
    }
    if (!ok) {
        wait.Restore();
        UpdateFailedBox(error);
    }
    return ok;
}

int TFileEdit::AskKeepEdits()
{
    if (!REdit->document()->isModified())
        return 0;
    // The question is about this viewer: bring it up first.
    emit Asking(this);
    if (isWindow()) {
        show();
        raise();
    }
    // In the viewer's language, text and buttons alike, whatever the main
    // window speaks now.
    const std::string shown = english_ ? path_ : Cp932Edge::ToCp932(Cp932Edge::ToQtMixed(path_.c_str()));
    const int answer = SaveDiscardCancelBox(english_, TextCp932(TextId::OverwriteFile, english_), shown.c_str());
    if (answer == IdSave && !SaveTo(path_))
        return IdCancel;
    if (answer != IdCancel)
        // Saved, or the edits dropped: nothing is left to ask about.
        REdit->document()->setModified(false);
    return answer;
}

bool TFileEdit::ConfirmClose()
{
    return AskKeepEdits() != IdCancel;
}

void TFileEdit::closeEvent(QCloseEvent* event)
{
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
    FindDialog->hide();
    emit Closed(this);
}

void TFileEdit::onSaveAs()
{
    const std::string ext = ExtensionOf(path_.c_str());
    QString upper = QString::fromStdString(ext).toUpper();
    if (upper == QLatin1String("SUM"))
        saveFilterIndex_ = 2;
    else if (upper == QLatin1String("CHK"))
        saveFilterIndex_ = 3;
    else if (upper == QLatin1String("ANA"))
        saveFilterIndex_ = 4;

    FileChooser::Request request;
    request.parent = this;
    request.save = true;
    request.fileName = Cp932Edge::PathToQt(WithoutExtension(path_).c_str());
    request.defaultSuffix = Cp932Edge::PathToQt(ext.c_str());
    request.filters = FileChooser::SplitFilter(QString::fromLatin1(kSaveFilter));
    request.filterIndex = saveFilterIndex_;
    const FileChooser::Answer answer = FileChooser::Choose(request);
    if (!answer.accepted)
        return;
    saveFilterIndex_ = answer.filterIndex;
    const std::string chosen = Cp932Edge::PathFromQt(answer.path);
    if (!SaveTo(chosen))
        return;
    path_ = chosen;
    REdit->document()->setModified(false);
}

void TFileEdit::onOpenInEditor()
{
    // The editor gets the file as it is on disk: the edits are saved or
    // discarded first, as the user answers (Cancel keeps them here, and the
    // editor still gets the file as saved).
    const int answer = AskKeepEdits();
    if (DesktopOpener::Open(Cp932Edge::PathToQt(path_.c_str()))) {
        if (answer != IdCancel)
            close();
        return;
    }
    // Nothing on this desktop opens files: the viewer stays, showing the
    // file as it now is on disk when its edits were discarded, and says
    // what would open it.
    if (answer == IdDiscard)
        OpenFile(path_.c_str());
    const QString text = Text(TextId::NoOpener, english_).arg(Cp932Edge::ToQtMixed(path_.c_str()));
    ErrorBox("%s", Cp932Edge::ToCp932(text).c_str());
}

void TFileEdit::onEditMenuShow()
{
    const bool selection = REdit->textCursor().hasSelection();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    undoAction_->setEnabled(REdit->document()->isModified());
    cutAction_->setEnabled(selection);
    copyAction_->setEnabled(selection);
    pasteAction_->setEnabled(clip != nullptr && clip->hasText());
    selectAllAction_->setEnabled(true);
}

void TFileEdit::onContextMenu(const QPoint& pos)
{
    onEditMenuShow();
    const QList<QAction*> items = editMenu_->actions();
    const QList<QAction*> copies = contextMenu_->actions();
    for (qsizetype i = 0; i < items.size() && i < copies.size(); ++i)
        copies[i]->setEnabled(items[i]->isEnabled());
    contextMenu_->popup(REdit->viewport()->mapToGlobal(pos));
}

void TFileEdit::onSearchMenuShow()
{
    findNextAction_->setEnabled(!FindDialog->FindText().isEmpty());
}

void TFileEdit::onFind()
{
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TFileEdit::onFindNext()
{
    const QString what = FindDialog->FindText();
    if (what.isEmpty())
        return;
    const QTextCursor current = REdit->textCursor();
    const int start = current.hasSelection() ? current.selectionEnd() : 0;
    QTextDocument::FindFlags flags;
    if (FindDialog->MatchCase())
        flags |= QTextDocument::FindCaseSensitively;
    if (FindDialog->WholeWords())
        flags |= QTextDocument::FindWholeWords;
    QTextCursor found = REdit->document()->find(what, start, flags);
    QString note;
    // Past the last hit the search goes on from the top, and says so.
    if (found.isNull() && start > 0) {
        found = REdit->document()->find(what, 0, flags);
        if (!found.isNull())
            note = Text(TextId::WentOnFromTop, english_);
    }
    if (found.isNull()) {
        note = Text(TextId::NotFound, english_).arg(what);
        FindDialog->SetNote(note);
        emit Note(note);
        return;
    }
    FindDialog->SetNote(note);
    emit Note(note);
    REdit->setFocus();
    REdit->setTextCursor(found);
    KeepHitInView();
}

void TFileEdit::KeepHitInView()
{
    if (!FindDialog->isVisible())
        return;
    // The find dialog moves off the hit: below it, or above when the screen
    // has no room below.
    const QRect hit(REdit->viewport()->mapToGlobal(REdit->cursorRect().topLeft()), REdit->cursorRect().size());
    QRect box = FindDialog->frameGeometry();
    if (!box.intersects(hit.adjusted(-200, 0, 200, 0)))
        return;
    const QScreen* screen = FindDialog->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    QPoint to(box.left(), hit.bottom() + 12);
    if (to.y() + box.height() > area.bottom())
        to.setY(hit.top() - 12 - box.height());
    FindDialog->move(to.x(), std::max(area.top(), to.y()));
}
