// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <string>

// Opens web pages in the user's browser. The browser's command template
// comes from $BROWSER (its first entry) once, when the launcher is made;
// without one the desktop's opener is used. The command is started with an
// argument list, never through a shell.
class CWebRef {
public:
    // The longest command line a page is opened with; a longer one is
    // refused rather than cut.
    static constexpr size_t kMaxCommandLine = 1023;

    CWebRef();
    // A launcher with this template ("%1" where the address goes); the
    // empty template means the desktop's opener.
    explicit CWebRef(std::string commandTemplate);

    // Opens address (UTF-8). false when it was refused (too long, or an
    // empty address) or could not be started.
    bool OpenUrl(const char* address) const;

    // The program and its arguments that open address with the template:
    // the template expanded as a command line by ExpandCommand, split into
    // words at blanks outside double quotes, with address put in whole
    // where the expansion placed it, so blanks or quotes in an address
    // never make words of their own. false when the command line would
    // pass kMaxCommandLine characters or the template has no program (the
    // empty template among them).
    bool CommandArguments(const char* address, QString& program, QStringList& arguments) const;

private:
    std::string template_;
};
