// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The web pages of the Help menu, kept in the [Web] section of the
// settings file. Addresses are UTF-8; an empty address leaves its menu
// item disabled. There are no built-in addresses: this program has no
// pages of its own to point at, so the user (or a packager) sets them.
struct WEBSET {
    std::string DownloadEnglish; // where the latest version is had
    std::string DownloadJapanese;
    std::string ReflectorEnglish; // the mailing list
    std::string ReflectorJapanese;
    std::string Home; // the contest organiser's home page
};
