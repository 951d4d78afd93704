// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures of the windows for a person to look at: PNG files in the build
// tree (screenshots/), kept by CI. Nothing is compared.

#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QtTest>

inline QString ShotFolder()
{
    const QString folder = QString::fromUtf8(VELKORA_BIN_DIR) + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    return QDir(folder).absolutePath();
}

// Saves the window as <name>.png.
inline void SaveScreenshot(QWidget* widget, const QString& name)
{
    QVERIFY(widget != nullptr);
    // Let pending layouts (scroll bars among them) settle first.
    QTest::qWait(30);
    const QString path = ShotFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
    // What the screen shows of the window, as the user sees it; a window
    // the screen cannot give is rendered on its own.
    QPixmap shot = widget->screen()->grabWindow(widget->winId());
    if (shot.isNull() || shot.size() != widget->size())
        shot = widget->grab();
    QVERIFY2(shot.save(path), qPrintable(path));
}

// Opens the menu, saves it as <name>.png and closes it.
inline void SaveMenuScreenshot(QMenu* menu, const QString& name)
{
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    SaveScreenshot(menu, name);
    menu->hide();
}
