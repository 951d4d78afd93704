// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// In the order of the log-file dialog's filters.
const char* const kLogExtensions[] = {"lgd", "adi", "l2", "dbs"};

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
    for (int i = 0; i < 4; ++i) {
        if (extension == kLogExtensions[i]) {
            drop.path = path;
            drop.filterIndex = i + 1;
            return true;
        }
    }
    return false;
}
