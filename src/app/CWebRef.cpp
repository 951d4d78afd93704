// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CWebRef.h"
#include "util/TextUtil.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Stands for the address while the command line is split into words; a
// template cannot hold it (it is refused when it does).
constexpr char kAddressMark = '\x01';

// $BROWSER may list several commands separated by colons; the first is
// the user's choice.
std::string BrowserFromEnvironment()
{
    const char* value = std::getenv("BROWSER");
    if (!value)
        return {};
    std::string command(value);
    command = command.substr(0, command.find(':'));
    return command;
}

// Words of a command line: blanks separate them except inside double
// quotes; the quotes themselves are dropped.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

} // namespace

CWebRef::CWebRef()
    : template_(BrowserFromEnvironment())
{}

CWebRef::CWebRef(std::string commandTemplate)
    : template_(std::move(commandTemplate))
{}

bool CWebRef::CommandArguments(const char* address, QString& program, QStringList& arguments) const
{
    program.clear();
    arguments.clear();
    if (template_.find(kAddressMark) != std::string::npos)
        return false;
    // The real command line, one byte longer than allowed: if it fills
    // that, it is too long.
    std::vector<char> line(kMaxCommandLine + 2);
    ExpandCommand(line.data(), template_.c_str(), address, line.size());
    if (std::strlen(line.data()) > kMaxCommandLine)
        return false;

    const char mark[] = {kAddressMark, 0};
    ExpandCommand(line.data(), template_.c_str(), mark, line.size());
    std::vector<std::string> words = SplitWords(line.data());
    if (words.empty() || words.front().find(kAddressMark) != std::string::npos)
        return false;
    for (std::string& word : words) {
        const size_t at = word.find(kAddressMark);
        if (at != std::string::npos)
            word.replace(at, 1, address);
    }
    program = QString::fromStdString(words.front());
    for (size_t i = 1; i < words.size(); ++i)
        arguments << QString::fromStdString(words[i]);
    return true;
}

bool CWebRef::OpenUrl(const char* address) const
{
    if (!address || !*address)
        return false;
    if (template_.empty()) {
        if (std::strlen(address) > kMaxCommandLine)
            return false;
        return QDesktopServices::openUrl(QUrl(QString::fromUtf8(address)));
    }
    QString program;
    QStringList arguments;
    if (!CommandArguments(address, program, arguments))
        return false;
    return QProcess::startDetached(program, arguments);
}
