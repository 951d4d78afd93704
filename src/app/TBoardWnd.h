// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "contest/MultiplierBoard.h"

#include <QWidget>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The multiplier board of the last run in a window of its own: the ten JA
// areas and the days of August as coloured boxes (worked, still open, gone),
// then the board's text with the entities, continents and the QSOs whose
// multiplier a correction could still make count. Its language is chosen
// when it is made; the main window gives it every run's board.
class TBoardWnd : public QWidget {
    Q_OBJECT
public:
    TBoardWnd(QWidget* owner, bool english);

    void SetBoard(const MultiplierBoard& board);

    std::array<QLabel*, 10> AreaBoxes{};
    std::array<QLabel*, 31> DayBoxes{};
    QPlainTextEdit* BoardText = nullptr;
    QPushButton* CloseBtn = nullptr;

private:
    bool English;
};
