// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;
struct RunSettings;

// The longest piece of a help-text line shown as one line; a longer line
// goes on in the next.
constexpr int kHelpPieceLength = 2047;

// Reads the help text at path into text (CP932 bytes): every line, cut into
// pieces of at most kHelpPieceLength bytes (never inside a double-byte
// character), each piece followed by CR LF. false when the file cannot be
// opened.
bool ReadHelpText(const char* path, std::string& text);

// Shows the help text fileName of the settings' program folder in a text
// dialog owned by owner, in the settings' language, captioned with
// fileName; a missing file is reported with its full path.
void ShowHelpText(QWidget* owner, const RunSettings& settings, const char* fileName);
