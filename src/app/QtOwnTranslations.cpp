// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QtOwnTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The translator now installed, owned here; null while Qt's own English texts are in use.
QTranslator* Installed = nullptr;

} // namespace

bool QtOwnTranslations::Apply(bool english)
{
    // The earlier translator is removed and freed first, so repeated calls never stack two
    // translators, and English needs nothing more.
    if (Installed) {
        QCoreApplication::removeTranslator(Installed);
        delete Installed;
        Installed = nullptr;
    }
    if (english)
        return true;
    auto* translator = new QTranslator;
    // Qt builds the candidate file names from the locale (qtbase_ja_JP.qm, then qtbase_ja.qm) in
    // Qt's translations folder.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure no translator is left installed, so Qt's English texts show.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    Installed = translator;
    return true;
}
