// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (the file, font and find dialogs' buttons and labels,
// the context menus of text boxes) in the window's language: Japanese
// comes from Qt's translations (Debian's qt6-translations-l10n), English
// is Qt's own.
class QtOwnTranslations {
public:
    // Installs Qt's Japanese translations, or takes them away for English.
    // False when Japanese was asked for and they are not installed.
    static bool Apply(bool english);
};
