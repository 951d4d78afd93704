// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtMessageBoxes.h"

#include "app/AppFonts.h"
#include "app/Cp932Edge.h"
#include "util/Globals.h"
#include "util/Texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

void QtMessageBoxes::Install()
{
    SetMessageBoxHandler(&QtMessageBoxes::Show);
}

std::unique_ptr<QMessageBox> QtMessageBoxes::Make(MessageBoxKind kind, const char* title, const char* text,
                                                  QWidget* owner)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setWindowTitle(QString::fromUtf8(title));
    QString message = QString::fromUtf8(text);
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box->setTextFormat(Qt::PlainText);
    box->setText(message);
    box->setFont(AppFonts::Window(MessagesInEnglish()));
    // The box stays above the program's windows, as a topmost box would.
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (kind) {
    case MbInfo:
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MbError:
    case MbWarning:
        box->setIcon(QMessageBox::Warning);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MbYesNo:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    case MbYesNoCancel:
        box->setIcon(QMessageBox::Question);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        break;
    }
    // The buttons speak the program's language, as the system's boxes speak
    // the system's.
    if (!MessagesInEnglish()) {
        const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
            {QMessageBox::Ok, "OK"},
            {QMessageBox::Yes, TextUtf8(TextId::BoxYes, false)},
            {QMessageBox::No, TextUtf8(TextId::BoxNo, false)},
            {QMessageBox::Cancel, TextUtf8(TextId::CancelKana, false)},
        };
        for (const auto& [button, label] : texts)
            if (QAbstractButton* b = box->button(button))
                b->setText(QString::fromUtf8(label));
    }
    return box;
}

int QtMessageBoxes::Show(MessageBoxKind kind, const char* title, const char* text)
{
    // Without an owner the box blocks the whole program, as a task-modal box.
    QWidget* owner = QApplication::activeWindow();
    auto box = Make(kind, title, text, owner);
    box->setWindowModality(Qt::ApplicationModal);
    switch (box->exec()) {
    case QMessageBox::Yes: return IdYes;
    case QMessageBox::No: return IdNo;
    case QMessageBox::Cancel: return IdCancel;
    case QMessageBox::Ok: return IdOk;
    default:
        // Closed by the window's close box: the answer that changes nothing.
        return kind == MbYesNo ? IdNo : kind == MbYesNoCancel ? IdCancel : IdOk;
    }
}
