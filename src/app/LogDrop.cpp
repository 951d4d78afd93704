// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Each extension with the log-file dialog's filter that lists it.
struct LogExtension {
    const char* extension;
    int filterIndex;
};
const LogExtension kLogExtensions[] = {{"lgd", 1}, {"adi", 2}, {"adif", 2}, {"adx", 2}, {"l2", 3}, {"dbs", 4}};

} // namespace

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
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const LogExtension& log : kLogExtensions) {
        if (extension == QLatin1String(log.extension)) {
            drop.path = path;
            drop.filterIndex = log.filterIndex;
            return true;
        }
    }
    return false;
}
