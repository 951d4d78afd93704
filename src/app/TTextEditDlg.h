// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CAlignList.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// A resizable dialog that shows a text read-only (the help text). Its
// language is chosen when it is made; its controls keep their proportions
// when it is resized, and the user may choose the text's font.
class TTextEditDlg : public QDialog {
    Q_OBJECT
public:
    // Design client size; the controls' bounds below are for this size.
    static constexpr int kDesignWidth = 792;
    static constexpr int kDesignHeight = 572;

    TTextEditDlg(QWidget* owner, bool english);

    // Shows text read-only under the caption title (kept when empty) until
    // the user closes the dialog. The text is put in at the first paint, so
    // the window shows before a long text is laid out.
    void ShowText(const QString& text, const QString& title);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* FontBtn = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void FontBtnClick();

private:
    void FitToScreen(QWidget* owner);

    const bool English;
    QString pendingText_;
    bool pending_ = false;
    CAlignList align_;
};
