// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CAlignList.h"

#include <QFont>
#include <QFontInfo>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cassert>

namespace {

constexpr int32_t kFirstCapacity = 16;

// The height of a font in pixels, however it was given (a font dialog
// hands back point sizes).
int32_t PixelHeight(const QWidget* control)
{
    const QFont font = control->font();
    // A font given in pixels reports a positive pixelSize. A font given in points reports none, so
    // QFontInfo supplies the pixel height it resolves to.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

} // namespace

CAlignList::~CAlignList()
{
    // The entries are owned: each is deleted before the pointer array itself.
    for (int32_t i = 0; i < count_; ++i)
        delete entries_[i];
    delete[] entries_;
}

void CAlignList::Add(QWidget* control, const QRect& design, bool scaleFont)
{
    assert(control && "CAlignList::Add needs a control");
    if (count_ == capacity_) {
        // A full list grows from 16 to 32 to 64, and so on. Only the pointers are copied, so each
        // CAlign keeps its address.
        const int32_t grown = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
        CAlign** larger = new CAlign*[grown];
        std::copy(entries_, entries_ + count_, larger);
        delete[] entries_;
        entries_ = larger;
        capacity_ = grown;
    }
    auto* entry = new CAlign;
    // The design rectangle is inclusive: 0 to 791 gives a width of 792.
    entry->designWidth = design.right() - design.left() + 1;
    entry->designHeight = design.bottom() - design.top() + 1;
    const QRect bounds = control->geometry();
    entry->top = bounds.top();
    entry->left = bounds.left();
    entry->width = bounds.width();
    entry->height = bounds.height();
    entry->control = control;
    entry->scaleFont = scaleFont;
    // Without scaleFont, fontHeight stays 0 and Resize leaves the control's font alone.
    if (scaleFont)
        entry->fontHeight = PixelHeight(control);
    entries_[count_++] = entry;
}

double CAlignList::FontScale(const CAlign& entry, const QWidget* form)
{
    const double sx = static_cast<double>(form->width()) / entry.designWidth;
    const double sy = static_cast<double>(form->height()) / entry.designHeight;
    // The smaller factor keeps text within both directions. A 396 x 572 form from a 792 x 572
    // design gives min(0.5, 1.0) = 0.5, so a 17-pixel font becomes 8.
    return std::min(sx, sy);
}

void CAlignList::Resize(const QWidget* form)
{
    for (int32_t i = 0; i < count_; ++i) {
        CAlign& e = *entries_[i];
        const double sx = static_cast<double>(form->width()) / e.designWidth;
        const double sy = static_cast<double>(form->height()) / e.designHeight;
        // Each coordinate is computed from the design values and truncated. A left edge of 100 at
        // sx 1.5 becomes 150, and the control's aspect follows the form's.
        e.control->setGeometry(static_cast<int>(e.left * sx), static_cast<int>(e.top * sy),
                               static_cast<int>(e.width * sx), static_cast<int>(e.height * sy));
        if (!e.scaleFont)
            continue;
        QFont font = e.control->font();
        // A font cannot be 0 pixels high; a tiny window gets 1-pixel text.
        font.setPixelSize(std::max(1, static_cast<int>(e.fontHeight * FontScale(e, form))));
        e.control->setFont(font);
    }
}

void CAlignList::Rebase(const QWidget* control, const QWidget* form)
{
    for (int32_t i = 0; i < count_; ++i) {
        CAlign& e = *entries_[i];
        if (e.control != control || !e.scaleFont)
            continue;
        const double s = FontScale(e, form);
        // The new height is divided by the current scale, so the next Resize restores it. A
        // 12-pixel choice at scale 0.5 is stored as 24. A zero scale, from a form with no width or
        // height, keeps the old height. Every entry for the control is updated.
        if (s > 0)
            e.fontHeight = static_cast<int32_t>(PixelHeight(control) / s);
    }
}
