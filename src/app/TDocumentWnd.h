// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QRect>

#include <string>

class QSplitter;
class QTabWidget;
class TFileEdit;

// The documents of a run (log sheet, summary sheet, analysis) as tabs of
// one window beside the main window, never over its grid and score line:
// where the screen has no room beside it, the window docks in the main
// window under the status pane. Its menu bar holds the menus of the tab on
// show, so they act on that document, in that document's language.
class TDocumentWnd : public QMainWindow {
    Q_OBJECT
public:
    // The order of the tabs, whatever order the documents open in.
    enum Slot { LogSheet, Summary, Analysis };

    // `owner`: the main window; `dock`: where the documents go when there
    // is no room beside it (the main window's grid and status pane).
    TDocumentWnd(QWidget* owner, QSplitter* dock);

    // Opens the document at `path` in a new viewer of the language given,
    // as the tab of `slot`, selects it and shows the window. The viewer
    // belongs to this window (deleting it removes its tab); null when the
    // file could not be read (the user has been told).
    TFileEdit* Open(const std::string& path, bool english, Slot slot);
    // True while `viewer` is one of the tabs (not closed by the user).
    bool Holds(const TFileEdit* viewer) const;
    TFileEdit* Current() const;
    // Docked in the main window rather than a window of its own.
    bool Docked() const { return !isWindow(); }

    // Where the window goes, as a frame: beside `mainFrame` (the side with
    // more room), else below or above it, each within `area` and at most
    // `wanted`; an empty rectangle when no side has room for a usable
    // window (at least kMinimum), so the documents dock instead.
    static QRect PlaceBeside(const QRect& mainFrame, const QRect& area, const QSize& wanted);

    static constexpr QSize kWanted{720, 600};
    static constexpr QSize kMinimum{400, 240};

    QTabWidget* Tabs;

protected:
    // Closing the window closes every tab: each viewer with edits asks
    // first, and Cancel keeps them all.
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the window where PlaceBeside puts it, or docks it.
    void Present();
    // The tab on show gives its menus, title and status.
    void onCurrentChanged();
    void onClosed(TFileEdit* viewer);

    QWidget* owner_;
    QSplitter* dock_;
};
