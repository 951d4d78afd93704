// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where the program's windows go: every window lies within the available
// area of the main window's screen (the screen less its panels), whatever
// the scale factor makes of the sizes they ask for, and every secondary
// window closes on Escape.
class ScreenFit {
public:
    // The available area of `anchor`'s screen, else the primary screen's;
    // empty when there is no screen.
    static QRect Area(const QWidget* anchor);

    // A frame of `wanted` size (title bar and borders included) cut to
    // `area` and placed centred on `centre`, then moved into `area`.
    static QRect FrameWithin(QSize wanted, QPoint centre, const QRect& area);

    // Sizes `window` to `wanted` (its own size, without the frame), smaller
    // where the area of `anchor`'s screen is smaller, and centres it over
    // `anchor` (or on the area with no anchor), inside that area. A window
    // that cannot shrink that far (its minimum size) is still kept at the
    // area's top left, so its title bar can be reached.
    static void Place(QWidget* window, QSize wanted, const QWidget* anchor);

    // Moves and, where it must, shrinks a shown `window` so that its frame
    // lies within the area of `anchor`'s screen.
    static void KeepInside(QWidget* window, const QWidget* anchor);

    // Escape closes `window` (a dialog closes on it already).
    static void CloseOnEscape(QWidget* window);

    // The title bar and borders a window manager gives `window`: guessed
    // from `anchor`'s window before it has been shown, or from a typical
    // frame before any window has.
    static QMargins FrameMargins(const QWidget* window, const QWidget* anchor = nullptr);
};
