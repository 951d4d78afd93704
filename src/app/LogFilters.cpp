// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogFilters.h"

#include "app/FileChooser.h"

#include <QFileInfo>

namespace {

const char kFilterEn[] = "All logs (lgd, adi, adif, adx, l2, dbs)|*.lgd;*.adi;*.adif;*.adx;*.l2;*.dbs|"
                         "TARNO data files(lgd)|*.lgd|ADIF files(adi, adif, adx)|*.adi;*.adif;*.adx|LOG200 files(l2)|*.l2|"
                         "Turbo HAMLOG files(dbs)|*.dbs|All files|*";
const char kFilterJa[] =
    "すべてのログ (lgd, adi, adif, adx, l2, dbs)|*.lgd;*.adi;*.adif;*.adx;*.l2;*.dbs|"
    "TARNOデータファイル(lgd)|*.lgd|ADIF ファイル(adi, adif, adx)|*.adi;*.adif;*.adx|LOG200 ファイル(l2)|*.l2|"
    "Turbo HAMLOG ファイル(dbs)|*.dbs|すべてのファイル|*";

} // namespace

QStringList LogFilters::Dialog(bool english)
{
    return FileChooser::SplitFilter(QString::fromUtf8(english ? kFilterEn : kFilterJa));
}

int LogFilters::OfFile(const QString& path)
{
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
    return index == kAllLogs || index == kAllFiles || index == format;
}
