// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppFonts.h"

#include <QFontMetrics>
#include <QMenu>
#include <QStringList>

namespace {

// First choice, the Windows face it stands for, then a face with Japanese
// glyphs so a Japanese character in an English window (a path) still shows.
const QStringList kSansEn = {"Liberation Sans", "Arial", "Noto Sans CJK JP"};
const QStringList kMonoEn = {"Liberation Mono", "Courier New", "Noto Sans Mono CJK JP"};
const QStringList kSansJa = {"Noto Sans CJK JP", "MS PGothic"};
const QStringList kMonoJa = {"Noto Sans Mono CJK JP", "MS Gothic"};

// The families are tried in list order. Fixed pitch is requested only with the Monospace hint, so
// a proportional face is never asked to be fixed.
QFont Make(const QStringList& families, QFont::StyleHint hint, int pixelHeight)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setFixedPitch(hint == QFont::Monospace);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace

QFont AppFonts::Proportional(bool english, int pixelHeight)
{
    return Make(english ? kSansEn : kSansJa, QFont::SansSerif, pixelHeight);
}

QFont AppFonts::Fixed(bool english, int pixelHeight)
{
    return Make(english ? kMonoEn : kMonoJa, QFont::Monospace, pixelHeight);
}

QFont AppFonts::FittedProportional(bool english, int pixelHeight)
{
    QFont font = Proportional(english, pixelHeight);
    // Room is six fifths of the height in integer pixels, so 17 gives 20. The loop shrinks from 17
    // down to 9 and stops at the first size whose line height fits. If none fits, the font is left
    // at 9, just above half the height.
    const int room = pixelHeight * 6 / 5;
    for (int size = pixelHeight; size > pixelHeight / 2; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= room)
            break;
    }
    return font;
}

void AppFonts::RoomForItems(QMenu* menu)
{
    // The minimum width is cleared first, so the size hint is taken without an earlier minimum. A
    // second call then does not pile spare room onto the first.
    menu->setMinimumWidth(0);
    // The spare room is the width of four "M" characters in the menu's own font.
    const int spare = QFontMetrics(menu->font()).horizontalAdvance(QStringLiteral("MMMM"));
    menu->setMinimumWidth(menu->sizeHint().width() + spare);
}
