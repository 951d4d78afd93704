// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// A resizable dialog that shows a text read-only (the help text). Its
// language is chosen when it is made; the user may choose the text's font.
// Its controls are laid out, not placed: made larger, the dialog shows
// larger text and buttons, as if it were looked at through a magnifier.
class TTextEditDlg : public QDialog {
    Q_OBJECT
public:
    // The size the font heights below are for, and the dialog's first size
    // (larger when its controls need more).
    static constexpr int kDesignWidth = 792;
    static constexpr int kDesignHeight = 572;
    static constexpr int kFontHeight = 18;
    // Made smaller, the text shrinks down to this height only (or its own,
    // when that is smaller).
    static constexpr int kReadablePixels = 12;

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
    // The factor the fonts follow: the smaller of the width's and the
    // height's against the design size.
    double Scale() const;
    // Gives the text and the buttons their heights at the present size.
    void ScaleFonts();

    const bool English;
    QString pendingText_;
    bool pending_ = false;
    // The text's font and the heights at the design size; a font the user
    // chose is taken as chosen for the size the dialog had then.
    QFont memoFont_;
    double memoHeight_ = kFontHeight;
    double buttonHeight_ = kFontHeight;
};
