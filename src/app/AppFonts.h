#pragma once

#include <QFont>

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

    // The main window (and its grid), 15 pixels.
    static QFont Window(bool english) { return Proportional(english, kWindowHeight); }
    // The status pane: the main window's size, fixed pitch.
    static QFont StatusPane(bool english) { return Fixed(english, kWindowHeight); }

    static constexpr int kWindowHeight = 15;
    static constexpr int kDialogHeight = 17;
};
