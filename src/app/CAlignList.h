// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/CAlign.h"

#include <cstdint>

class QRect;
class QWidget;

// The controls of a resizable form that keep their proportions when the
// form is resized. Owns its entries; the capacity starts at 16 and doubles
// when a full array gets one more.
class CAlignList {
public:
    CAlignList() = default;
    ~CAlignList();
    CAlignList(const CAlignList&) = delete;
    CAlignList& operator=(const CAlignList&) = delete;

    // Remembers control with its current bounds; design is the form's
    // client rectangle those bounds belong to (inclusive right and bottom,
    // as 0, 0 to 791, 571 for 792 x 572). With scaleFont the control's font
    // height is remembered too and scaled by Resize.
    void Add(QWidget* control, const QRect& design, bool scaleFont);
    // Puts every control at its remembered bounds scaled to form's client
    // size; a scaled font gets the remembered height times the smaller of
    // the two factors (truncated, at least 1 pixel).
    void Resize(const QWidget* form);
    // The user chose another font for control: its remembered height
    // becomes the new height at the form's current scale, so the next
    // Resize keeps the choice instead of going back to the design font.
    void Rebase(const QWidget* control, const QWidget* form);

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return capacity_; }

private:
    static double FontScale(const CAlign& entry, const QWidget* form);

    CAlign** entries_ = nullptr;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
};
