// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtMessageBoxes.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "util/Globals.h"
#include "util/Texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <vector>

void QtMessageBoxes::Install()
{
    SetMessageBoxHandler(&QtMessageBoxes::Show);
}

namespace {

// The standard buttons of a box of `kind`, in the order their captions come.
std::vector<QMessageBox::StandardButton> ButtonsOf(MessageBoxKind kind)
{
    switch (kind) {
    case MbInfo:
    case MbError:
    case MbWarning: return {QMessageBox::Ok};
    case MbYesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MbSaveDiscardCancel: return {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

} // namespace

std::unique_ptr<QMessageBox> QtMessageBoxes::Make(const MessageBoxRequest& request, QWidget* owner)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(QString::fromStdString(request.title));
    QString message = QString::fromStdString(request.text);
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box->setTextFormat(Qt::PlainText);
    box->setText(message);
    box->setFont(AppFonts::Window(request.english));
    // The box stays above the program's windows, as a topmost box would.
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (request.kind) {
    case MbInfo: box->setIcon(QMessageBox::Information); break;
    case MbError:
    case MbWarning: box->setIcon(QMessageBox::Warning); break;
    case MbYesNo:
    case MbSaveDiscardCancel: box->setIcon(QMessageBox::Question); break;
    }
    // The buttons speak the language of the box, as the system's boxes
    // speak the system's.
    const std::vector<QMessageBox::StandardButton> buttons = ButtonsOf(request.kind);
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton button : buttons)
        all |= button;
    box->setStandardButtons(all);
    box->setDefaultButton(buttons.front());
    for (size_t i = 0; i < buttons.size() && i < request.buttons.size(); ++i)
        box->button(buttons[i])->setText(QString::fromStdString(request.buttons[i]));
    return box;
}

std::unique_ptr<QMessageBox> QtMessageBoxes::Make(MessageBoxKind kind, const char* title, const char* text,
                                                  QWidget* owner)
{
    const bool english = MessagesInEnglish();
    return Make(MessageBoxRequest{kind, english, title, text, ButtonTexts(kind, english)}, owner);
}

int QtMessageBoxes::Show(const MessageBoxRequest& request)
{
    // Without an owner the box blocks the whole program, as a task-modal box.
    QWidget* owner = QApplication::activeWindow();
    auto box = Make(request, owner);
    box->setWindowModality(Qt::ApplicationModal);
    switch (box->exec()) {
    case QMessageBox::Yes: return IdYes;
    case QMessageBox::No: return IdNo;
    case QMessageBox::Save: return IdSave;
    case QMessageBox::Discard: return IdDiscard;
    case QMessageBox::Cancel: return IdCancel;
    case QMessageBox::Ok: return IdOk;
    default:
        // Closed by the window's close box: the answer that changes nothing.
        return request.kind == MbYesNo ? IdNo : request.kind == MbSaveDiscardCancel ? IdCancel : IdOk;
    }
}
