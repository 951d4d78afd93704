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
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocument>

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
    : QMainWindow(owner, Qt::Window)
    , English(english)
{
    resize(640, 400);

    REdit = new QPlainTextEdit(this);
    REdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    REdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REdit->setFont(AppFonts::Fixed(English, AppFonts::kDialogHeight));
    REdit->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(REdit);
    FindDialog = new TFindDlg(English, this);

    const QFont menuFont = AppFonts::Window(English);
    menuBar()->setFont(menuFont);
    KF = menuBar()->addMenu(Text(TextId::MenuFile, English));
    KFA = KF->addAction(Text(TextId::EditSaveAs, English), this, &TFileEdit::KFAClick);
    KF->addSeparator();
    // The desktop's text editor stands in for Notepad.
    KFN = KF->addAction(Text(TextId::EditOpenInEditor, English), this, &TFileEdit::KFNClick);
    KFX = KF->addAction(Text(TextId::EditExit, English), this, &TFileEdit::KFXClick);

    KE = menuBar()->addMenu(Text(TextId::MenuEdit, English));
    KEU = KE->addAction(Text(TextId::EditUndo, English), this, &TFileEdit::KEUClick);
    KEU->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    KE->addSeparator();
    KEC = KE->addAction(Text(TextId::EditCut, English), this, &TFileEdit::KECClick);
    KEC->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    KECP = KE->addAction(Text(TextId::EditCopy, English), this, &TFileEdit::KECPClick);
    KECP->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    KEP = KE->addAction(Text(TextId::EditPaste, English), this, &TFileEdit::KEPClick);
    KEP->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    KE->addSeparator();
    KEA = KE->addAction(Text(TextId::EditSelectAll, English), this, &TFileEdit::KEAClick);
    connect(KE, &QMenu::aboutToShow, this, &TFileEdit::KEClick);

    KS = menuBar()->addMenu(Text(TextId::MenuSearch, English));
    KSS = KS->addAction(Text(TextId::EditFind, English), this, &TFileEdit::KSSClick);
    KSS->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    KSN = KS->addAction(Text(TextId::EditFindNext, English), this, &TFileEdit::FindDialogFind);
    KSN->setShortcut(QKeySequence(Qt::Key_F3));
    connect(KS, &QMenu::aboutToShow, this, &TFileEdit::KSClick);
    // F3 goes on searching while the find dialog has the focus, too.
    FindDialog->addAction(KSN);
    connect(FindDialog, &TFindDlg::FindNext, this, &TFileEdit::FindDialogFind);
    connect(FindDialog, &TFindDlg::FindTextChanged, this, &TFileEdit::KSClick);
    KSClick();

    // The context menu repeats the Edit menu, without the shortcuts.
    PopupMenu = new QMenu(this);
    for (QAction* item : KE->actions()) {
        if (item->isSeparator()) {
            PopupMenu->addSeparator();
            continue;
        }
        QAction* copy = PopupMenu->addAction(item->text());
        connect(copy, &QAction::triggered, item, &QAction::trigger);
    }
    connect(REdit, &QWidget::customContextMenuRequested, this, &TFileEdit::PopupMenuPopup);
    for (QMenu* menu : {KF, KE, KS, PopupMenu}) {
        menu->setFont(menuFont);
        AppFonts::RoomForItems(menu);
    }
}

bool TFileEdit::OpenFile(const char* path)
{
    setWindowTitle(Cp932Edge::PathToQt(path));
    CWaitCursor wait;
    Path = path;
    QFile file(Cp932Edge::PathToQt(path));
    if (!file.open(QIODevice::ReadOnly)) {
        wait.Restore();
        Cp932Edge::ReportCannotOpen(path, English);
        return false;
    }
    QString text = Cp932Edge::ToQt(file.readAll().toStdString());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    REdit->setPlainText(text);
    REdit->document()->setModified(false);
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

bool TFileEdit::ConfirmClose()
{
    if (!REdit->document()->isModified())
        return true;
    // The question is about this window: bring it up first.
    if (isHidden())
        show();
    raise();
    const std::string shown = English ? Path : Cp932Edge::ToCp932(Cp932Edge::ToQtMixed(Path.c_str()));
    const int answer = YesNoCancelBox(TextCp932(TextId::OverwriteFile, English), shown.c_str());
    if (answer == IdCancel || (answer == IdYes && !SaveTo(Path)))
        return false;
    // Saved, or the edits dropped: nothing is left to ask about.
    REdit->document()->setModified(false);
    return true;
}

void TFileEdit::closeEvent(QCloseEvent* event)
{
    if (ConfirmClose())
        event->accept();
    else
        event->ignore();
}

void TFileEdit::KFAClick()
{
    const std::string ext = ExtensionOf(Path.c_str());
    QString upper = QString::fromStdString(ext).toUpper();
    if (upper == QLatin1String("SUM"))
        SaveFilterIndex = 2;
    else if (upper == QLatin1String("CHK"))
        SaveFilterIndex = 3;
    else if (upper == QLatin1String("ANA"))
        SaveFilterIndex = 4;

    FileChooser::Request request;
    request.parent = this;
    request.save = true;
    request.fileName = Cp932Edge::PathToQt(WithoutExtension(Path).c_str());
    request.defaultSuffix = Cp932Edge::PathToQt(ext.c_str());
    request.filters = FileChooser::SplitFilter(QString::fromLatin1(kSaveFilter));
    request.filterIndex = SaveFilterIndex;
    const FileChooser::Answer answer = FileChooser::Choose(request);
    if (!answer.accepted)
        return;
    SaveFilterIndex = answer.filterIndex;
    const std::string chosen = Cp932Edge::PathFromQt(answer.path);
    if (!SaveTo(chosen))
        return;
    Path = chosen;
    REdit->document()->setModified(false);
}

void TFileEdit::KFNClick()
{
    close();
    // The editor gets the file as it is on disk, whatever the question's
    // answer was.
    if (DesktopOpener::Open(Cp932Edge::PathToQt(Path.c_str())))
        return;
    // Nothing on this desktop opens files: say so, and what would.
    const QString text = Text(TextId::NoOpener, English).arg(Cp932Edge::ToQtMixed(Path.c_str()));
    ErrorBox("%s", Cp932Edge::ToCp932(text).c_str());
}

void TFileEdit::KFXClick()
{
    close();
}

void TFileEdit::KEClick()
{
    const bool selection = REdit->textCursor().hasSelection();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    KEU->setEnabled(REdit->document()->isModified());
    KEC->setEnabled(selection);
    KECP->setEnabled(selection);
    KEP->setEnabled(clip != nullptr && clip->hasText());
    KEA->setEnabled(true);
}

void TFileEdit::KEUClick()
{
    REdit->undo();
}

void TFileEdit::KECClick()
{
    REdit->cut();
}

void TFileEdit::KECPClick()
{
    REdit->copy();
}

void TFileEdit::KEPClick()
{
    REdit->paste();
}

void TFileEdit::KEAClick()
{
    REdit->selectAll();
}

void TFileEdit::PopupMenuPopup(const QPoint& pos)
{
    KEClick();
    const QList<QAction*> items = KE->actions();
    const QList<QAction*> copies = PopupMenu->actions();
    for (qsizetype i = 0; i < items.size() && i < copies.size(); ++i)
        copies[i]->setEnabled(items[i]->isEnabled());
    PopupMenu->popup(REdit->viewport()->mapToGlobal(pos));
}

void TFileEdit::KSClick()
{
    KSN->setEnabled(!FindDialog->FindText().isEmpty());
}

void TFileEdit::KSSClick()
{
    FindDialog->show();
    FindDialog->raise();
    FindDialog->activateWindow();
}

void TFileEdit::FindDialogFind()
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
            note = Text(TextId::WentOnFromTop, English);
    }
    if (found.isNull()) {
        note = Text(TextId::NotFound, English).arg(what);
        FindDialog->SetNote(note);
        statusBar()->showMessage(note);
        return;
    }
    FindDialog->SetNote(note);
    statusBar()->showMessage(note);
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
