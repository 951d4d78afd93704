// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace {

// Empty until SetHandler installs one; while it is empty, Open hands the file to the desktop.
DesktopOpener::Handler Installed;

} // namespace

bool DesktopOpener::Open(const QString& path)
{
    if (Installed)
        return Installed(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DesktopOpener::Handler DesktopOpener::SetHandler(Handler handler)
{
    // std::exchange stores the new handler and returns the previous one, so a caller can reinstall
    // it.
    return std::exchange(Installed, std::move(handler));
}
