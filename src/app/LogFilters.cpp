// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogFilters.h"

#include "app/FileChooser.h"
#include "app/WindowText.h"

#include <QFileInfo>

QStringList LogFilters::Dialog(bool english)
{
    // Splits the language's filter text into dialog filters, in the order the Index values number
    // them.
    return FileChooser::SplitFilter(Text(TextId::LogFileFilter, english));
}

int LogFilters::OfFile(const QString& path)
{
    // suffix() is the part after the last dot, so "a.b.ADI" gives adi. A name without a dot gives
    // an empty suffix and so 0.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("lgd"))
        return kTarno;
    if (extension == QLatin1String("adi") || extension == QLatin1String("adif") ||
        extension == QLatin1String("adx"))
        return kAdif;
    if (extension == QLatin1String("l2"))
        return kLog200;
    if (extension == QLatin1String("dbs"))
        return kHamlog;
    return 0;
}

bool LogFilters::Shows(int index, int format)
{
    // Example: Shows(kAllLogs, kHamlog) is true and Shows(kAdif, kTarno) is false.
    return index == kAllLogs || index == kAllFiles || index == format;
}
