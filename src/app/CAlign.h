// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QWidget;

// One control remembered for proportional re-layout: its bounds and font
// height as they were for a form of the design client size. Positions are
// always recomputed from these, so repeated resizing does not drift.
struct CAlign {
    int32_t designWidth = 0;  // client width of the form the bounds hold for
    int32_t designHeight = 0; // client height of that form
    int32_t top = 0;
    int32_t left = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t fontHeight = 0; // pixel height of the control's font when registered
    QWidget* control = nullptr;
    bool scaleFont = false; // the control's font follows the smaller scale factor
};
