// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Cp932Edge.h"

#include "util/Cp932.h"
#include "util/Globals.h"
#include "app/MessageBoxes.h"
#include "util/TextUtil.h"
#include "util/Texts.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Length of the strictly valid UTF-8 sequence of three or four bytes at p,
// or 0. Two-byte sequences are left to CP932: half-width katakana pairs
// such as "ﾗｰ" would otherwise read as UTF-8.
size_t LongUtf8Sequence(const unsigned char* p)
{
    auto cont = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    const unsigned char c = p[0];
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
        if (p[1] >= lo && p[1] <= hi && cont(p[2]))
            return 3;
        return 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
        if (p[1] >= lo && p[1] <= hi && cont(p[2]) && cont(p[3]))
            return 4;
    }
    return 0;
}

// The characters of a text, as separate UTF-8 strings.
std::vector<QString> Characters(const QString& text)
{
    std::vector<QString> chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            chars.push_back(text.mid(i, 2));
            ++i;
        } else {
            chars.push_back(text.mid(i, 1));
        }
    }
    return chars;
}

// CP932 of one character; "?" when CP932 cannot hold it.
std::string CharToCp932(const QString& character)
{
    return Utf8ToCp932(character.toUtf8().constData());
}

} // namespace

QString Cp932Edge::ToQt(const char* text)
{
    return QString::fromUtf8(Cp932ToUtf8(text));
}

QString Cp932Edge::ToQtMixed(const char* text)
{
    QString result;
    if (text == nullptr)
        return result;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::string cp932;
    auto flush = [&] {
        if (!cp932.empty())
            result += ToQt(cp932.c_str());
        cp932.clear();
    };
    while (*p != 0) {
        if (const size_t n = LongUtf8Sequence(p)) {
            flush();
            result += QString::fromUtf8(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n));
            p += n;
            continue;
        }
        // A CP932 pair goes whole, so its trail byte is never taken for the
        // start of a UTF-8 sequence.
        const size_t step = IsLeadByte(*p) && p[1] != 0 ? 2 : 1;
        cp932.append(reinterpret_cast<const char*>(p), step);
        p += step;
    }
    flush();
    return result;
}

bool Cp932Edge::FromQt(const QString& text, std::string& out, std::string& bad)
{
    const std::string utf8 = text.toStdString();
    bad = UnstorableCharacters(utf8);
    if (!bad.empty())
        return false;
    out = Utf8ToCp932(utf8.c_str());
    return true;
}

std::string Cp932Edge::ToCp932(const QString& text)
{
    return Utf8ToCp932(text.toUtf8().constData());
}

void Cp932Edge::ReportRefused(const std::string& bad)
{
    // `bad` goes in as it is: CP932 cannot hold its characters, and the
    // message boxes read its UTF-8 (ToQtMixed).
    ErrorBox(MessageText(TextId::Unstorable), bad.c_str());
}

void Cp932Edge::ReportCannotOpen(const std::string& path, bool english)
{
    const std::string shown = english ? path : ToCp932(PathToQt(path.c_str()));
    ErrorBox(TextCp932(TextId::CannotOpenFile, english), shown.c_str());
}

size_t Cp932Edge::Cp932Size(const QString& text)
{
    return Utf8ToCp932(text.toUtf8().constData()).size();
}

QString Cp932Edge::CutToCp932Size(const QString& text, size_t maxBytes)
{
    if (Cp932Size(text) <= maxBytes)
        return text;
    QString result;
    size_t size = 0;
    for (const QString& c : Characters(text)) {
        const size_t n = CharToCp932(c).size();
        if (size + n > maxBytes)
            break;
        size += n;
        result += c;
    }
    return result;
}

// The core's paths are UTF-8 on Windows (util/FileSystem.h), where Qt's
// encodeName would give the ANSI code page; elsewhere the system's bytes.
QString Cp932Edge::PathToQt(const char* path)
{
#ifdef _WIN32
    return QString::fromUtf8(path);
#else
    return QFile::decodeName(path);
#endif
}

std::string Cp932Edge::PathFromQt(const QString& path)
{
#ifdef _WIN32
    return path.toUtf8().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}
