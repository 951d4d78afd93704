// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogDrop.h"

#include "app/LogFilters.h"

#include <QMimeData>
#include <QUrl>

bool LogDrop::FromMime(const QMimeData* mime, LogDrop& drop)
{
    drop = LogDrop{};
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    // One log at a time, as the dialog chooses one.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return false;
    const QString path = urls.front().toLocalFile();
    const int format = LogFilters::OfFile(path);
    if (format == 0)
        return false;
    drop.path = path;
    drop.filterIndex = format;
    return true;
}
