// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// A title bar and thin borders: what most window managers add.
const QMargins kGuessedFrame(8, 32, 8, 8);

// `frame` moved (not resized) as little as it takes to lie in `area`;
// `frame` is no larger than `area`.
QRect MovedInto(QRect frame, const QRect& area)
{
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.left() + area.width() - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.top() + area.height() - frame.height()));
    return frame;
}

// Gives `window` the frame `frame`, its own size less `margins`.
void SetFrame(QWidget* window, const QRect& frame, const QMargins& margins)
{
    const QRect client = frame.marginsRemoved(margins);
    window->resize(client.size());
    // A window that cannot be that small (its minimum size) still has its
    // title bar in the area.
    window->move(frame.topLeft());
}

} // namespace

QRect ScreenFit::Area(const QWidget* anchor)
{
    const QScreen* screen = anchor ? anchor->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect ScreenFit::FrameWithin(QSize wanted, QPoint centre, const QRect& area)
{
    QRect frame(QPoint(0, 0), wanted.boundedTo(area.size()));
    frame.moveCenter(centre);
    return MovedInto(frame, area);
}

QMargins ScreenFit::FrameMargins(const QWidget* window, const QWidget* anchor)
{
    // Known once a window is shown: its own, else those of the window it
    // is placed by, which the same window manager framed.
    const QWidget* const candidates[] = {window, anchor ? anchor->window() : nullptr};
    for (const QWidget* shown : candidates) {
        const QWindow* handle = shown ? shown->windowHandle() : nullptr;
        if (handle && shown->isVisible())
            return handle->frameMargins();
    }
    return kGuessedFrame;
}

void ScreenFit::Place(QWidget* window, QSize wanted, const QWidget* anchor)
{
    Q_ASSERT_X(window && window->isWindow(), "ScreenFit::Place", "places top-level windows only");
    const QWidget* over = anchor ? anchor->window() : nullptr;
    const QRect area = Area(over ? over : window);
    if (area.isEmpty())
        return;
    const QMargins margins = FrameMargins(window, over);
    const QSize frameSize = wanted.grownBy(margins);
    const QPoint centre = over && over->isVisible() ? over->frameGeometry().center() : area.center();
    SetFrame(window, FrameWithin(frameSize, centre, area), margins);
}

void ScreenFit::KeepInside(QWidget* window, const QWidget* anchor)
{
    Q_ASSERT_X(window && window->isWindow(), "ScreenFit::KeepInside", "places top-level windows only");
    const QRect area = Area(anchor ? anchor : window);
    const QRect frame = window->frameGeometry();
    if (area.isEmpty() || area.contains(frame))
        return;
    const QMargins margins = FrameMargins(window, anchor);
    SetFrame(window, MovedInto(QRect(frame.topLeft(), frame.size().boundedTo(area.size())), area), margins);
}

void ScreenFit::CloseOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
