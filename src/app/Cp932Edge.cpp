// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Cp932Edge.h"

#include "util/Cp932.h"
#include "util/Globals.h"
#include "util/MessageBox.h"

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

bool IsCp932Lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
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
        const size_t step = IsCp932Lead(*p) && p[1] != 0 ? 2 : 1;
        cp932.append(reinterpret_cast<const char*>(p), step);
        p += step;
    }
    flush();
    return result;
}

bool Cp932Edge::FromQt(const QString& text, std::string& out, std::string& bad)
{
    bad.clear();
    std::string converted = Utf8ToCp932(text.toUtf8().constData());
    // The converter puts "?" for what it cannot convert: as many "?" as the
    // text had means nothing was lost.
    const auto marks = std::count(converted.begin(), converted.end(), '?');
    if (marks == text.count(QLatin1Char('?'))) {
        out = std::move(converted);
        return true;
    }
    for (const QString& c : Characters(text)) {
        if (c == QLatin1String("?") || CharToCp932(c) != "?")
            continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.toUcs4().value(0)));
        if (bad.find(code) != std::string::npos)
            continue;
        if (!bad.empty())
            bad += ", ";
        bad += code;
    }
    return false;
}

std::string Cp932Edge::ToCp932(const QString& text)
{
    return Utf8ToCp932(text.toUtf8().constData());
}

void Cp932Edge::ReportRefused(const std::string& bad)
{
    if (MessagesInEnglish()) {
        ErrorBox("These characters cannot be stored in Shift-JIS (CP932): %s\r\nPlease change the text.", bad.c_str());
        return;
    }
    ErrorBox("%s",
             ToCp932(QString::fromUtf8("次の文字は Shift-JIS (CP932) で保存できません: %1\r\n入力を修正して下さい.")
                         .arg(QString::fromStdString(bad)))
                 .c_str());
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

QString Cp932Edge::PathToQt(const char* path)
{
    return QFile::decodeName(path);
}

std::string Cp932Edge::PathFromQt(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
