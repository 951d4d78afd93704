// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

// The status pane: read-only, fixed pitch, no wrapping, so each line of
// the status text is one line here. It reports clicks and double clicks
// after the caret has moved to where the user clicked.
class StatusPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit StatusPane(QWidget* parent);

    // The line (0-based) under the caret: the start of the selection.
    int CaretLine() const;

signals:
    void Clicked();
    void DoubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
