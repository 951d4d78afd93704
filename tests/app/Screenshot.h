#pragma once

// Saves a picture of a window as <name>.png into the folder named by
// VELKORA_SCREENSHOTS, when that is set, so a person can look at every
// window in both languages without a display.

#include <QByteArray>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QByteArray folder = qgetenv("VELKORA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    window->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}
