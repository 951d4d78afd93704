// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShowHelpText.h"
#include "app/Cp932Edge.h"
#include "app/TTextEditDlg.h"
#include "util/CWaitCursor.h"
#include "contest/RunSettings.h"
#include "util/FileSystem.h"
#include "app/MessageBoxes.h"
#include "util/Texts.h"
#include "util/TextUtil.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <string_view>
#include <algorithm>

namespace {

// Appends line (without its line end) as pieces of at most
// kHelpPieceLength bytes, each cut at its first CR (or NUL) and followed by
// CR LF. A piece never ends between the two bytes of a character.
void AppendPieces(std::string_view line, std::string& text)
{
    // The CR of a CR LF line end would otherwise make an empty piece of its
    // own after a line of exactly kHelpPieceLength bytes.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    do {
        size_t length = 0;
        while (length < line.size()) {
            const size_t width =
                IsLeadByte(static_cast<unsigned char>(line[length])) && length + 1 < line.size() ? 2 : 1;
            if (length + width > static_cast<size_t>(kHelpPieceLength))
                break;
            length += width;
        }
        std::string_view piece = line.substr(0, length);
        piece = piece.substr(0, std::min(piece.find('\r'), piece.find('\0')));
        text.append(piece);
        text += "\r\n";
        line.remove_prefix(length);
    } while (!line.empty());
}

} // namespace

bool ReadHelpText(const char* path, std::string& text)
{
    text.clear();
    std::FILE* file = OpenFile(path, "rb");
    if (!file)
        return false;
    std::string bytes;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return false;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = std::min(bytes.find('\n', at), bytes.size());
        AppendPieces(std::string_view(bytes).substr(at, end - at), text);
        at = end + 1;
    }
    return true;
}

void ShowHelpText(QWidget* owner, const RunSettings& settings, const char* fileName)
{
    const std::string file = settings.ProgramFile(fileName);
    const char* path = file.c_str();
    std::string text;
    bool read = false;
    {
        // The hour-glass while the file is read, not while the user reads
        // it in the dialog.
        CWaitCursor wait;
        read = ReadHelpText(path, text);
    }
    if (!read) {
        ErrorBox(TextCp932(TextId::HelpFileMissing, settings.English()), path);
        return;
    }
    TTextEditDlg dialog(owner, settings.English());
    dialog.ShowText(Cp932Edge::ToQt(text), Cp932Edge::ToQt(fileName));
}
