// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TFileEdit.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "app/DesktopOpener.h"
#include "app/FileChooser.h"
#include "app/TFindDlg.h"
#include "contest/CDocWriter.h"
#include "util/CWaitCursor.h"
#include "util/Globals.h"
#include "util/MessageBox.h"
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
    auto tr2 = [this](const char* en, const char* ja) { return QString::fromUtf8(English ? en : ja); };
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
    KF = menuBar()->addMenu(tr2("&File", "ファイル(&F)"));
    KFA = KF->addAction(tr2("Save &As...", "名前を付けて保存(&A)..."), this, &TFileEdit::KFAClick);
    KF->addSeparator();
    // The desktop's text editor stands in for Notepad.
    KFN = KF->addAction(tr2("Ope&n in text editor", "テキストエディタで開く(&N)"), this, &TFileEdit::KFNClick);
    KFX = KF->addAction(tr2("Exit(&X)", "終了(&X)"), this, &TFileEdit::KFXClick);

    KE = menuBar()->addMenu(tr2("&Edit", "編集(&E)"));
    KEU = KE->addAction(tr2("&Undo", "元に戻す(&U)"), this, &TFileEdit::KEUClick);
    KEU->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    KE->addSeparator();
    KEC = KE->addAction(tr2("Cu&T", "切り取り(&T)"), this, &TFileEdit::KECClick);
    KEC->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    KECP = KE->addAction(tr2("&Copy", "コピー(&C)"), this, &TFileEdit::KECPClick);
    KECP->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    KEP = KE->addAction(tr2("&Paste", "貼り付け(&P)"), this, &TFileEdit::KEPClick);
    KEP->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    KE->addSeparator();
    KEA = KE->addAction(tr2("Select AL&L", "すべて選択(&L)"), this, &TFileEdit::KEAClick);
    connect(KE, &QMenu::aboutToShow, this, &TFileEdit::KEClick);

    KS = menuBar()->addMenu(tr2("&Search", "検索(&S)"));
    KSS = KS->addAction(tr2("&Find...", "検索(&F)..."), this, &TFileEdit::KSSClick);
    KSS->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    KSN = KS->addAction(tr2("Find &Next", "次を検索(&N)"), this, &TFileEdit::FindDialogFind);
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
        if (English)
            ErrorBox("Cannot open '%s'.", path);
        else
            ErrorBox(
                "%s",
                Cp932Edge::ToCp932(QString::fromUtf8("'%1' を開けません.").arg(Cp932Edge::PathToQt(path))).c_str());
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
        ok = out.Close() && ok;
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
    const int answer =
        English ? YesNoCancelBox("Overwrite to the file (%s) ?", Path.c_str())
                : YesNoCancelBox(
                      "%s",
                      Cp932Edge::ToCp932(
                          QString::fromUtf8("ファイル (%1) に上書きしますか?").arg(Cp932Edge::ToQtMixed(Path.c_str())))
                          .c_str());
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
    const QString text =
        QString::fromUtf8(English
                              ? "No program to open '%1' was found on this desktop.\r\nInstall xdg-utils (for "
                                "xdg-open) and a text editor such as gedit, mousepad or kate, or open the file "
                                "yourself."
                              : "'%1' を開くプログラムが見つかりません.\r\nxdg-utils (xdg-open) と gedit, mousepad, "
                                "kate などのテキストエディタをインストールするか, ご自分でファイルを開いて下さい.")
            .arg(Cp932Edge::ToQtMixed(Path.c_str()));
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
            note = QString::fromUtf8(English ? "Went on from the top." : "先頭から検索を続けました.");
    }
    if (found.isNull()) {
        note = QString::fromUtf8(English ? "\"%1\" was not found." : "\"%1\" は見つかりません.").arg(what);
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
