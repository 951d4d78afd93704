// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QMenu;

// The program's fonts. The windows were designed for Arial and Courier New
// (English) and MS P Gothic and MS Gothic (Japanese); here they map to
// installed faces of the same kind: Liberation Sans and Liberation Mono
// (metric twins of Arial and Courier New) and Noto Sans CJK JP and Noto
// Sans Mono CJK JP (Japanese glyphs, proportional and fixed pitch). Sizes
// are the design's heights in logical pixels.
class AppFonts {
public:
    // Proportional face of the language at `pixelHeight`.
    static QFont Proportional(bool english, int pixelHeight);
    // Fixed-pitch face of the language at `pixelHeight`.
    static QFont Fixed(bool english, int pixelHeight);

    // The proportional face for a dialog laid out to the pixel: a face with
    // a tall line (the CJK faces) is made smaller until a line is at most a
    // fifth taller than `pixelHeight`, so the controls of the design hold it.
    static QFont FittedProportional(bool english, int pixelHeight);

    // Japanese menu items are measured narrower than the style draws them,
    // which would cut them short: gives `menu` room to spare. Call after
    // its texts and font are set.
    static void RoomForItems(QMenu* menu);

    // The main window (and its grid), 15 pixels.
    static QFont Window(bool english) { return Proportional(english, kWindowHeight); }
    // The status pane: the main window's size, fixed pitch.
    static QFont StatusPane(bool english) { return Fixed(english, kWindowHeight); }

    static constexpr int kWindowHeight = 15;
    static constexpr int kDialogHeight = 17;
};
