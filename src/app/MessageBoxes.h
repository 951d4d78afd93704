// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/FileError.h"
#include "util/Message.h"
#include "util/PrintfFormat.h"

#include <functional>

// The desktop program's message boxes. The windows ask for them directly
// (printf-style texts in CP932, a file system's UTF-8 path among them), and
// show the messages the core returns (ShowMessages). Each box goes with its
// kind, title and text (UTF-8) to the installed handler: real boxes in the
// program, a recorder in the tests. A box asked for while another is
// showing is not shown: YesNoBox gives IdNo, YesNoCancelBox IdCancel.

enum MessageBoxKind {
    MbInfo,        // information, OK; title "VELKORA"
    MbError,       // exclamation, OK; "Error" / "ｴﾗｰ"
    MbWarning,     // exclamation, OK; "Warning" / "警告"
    MbYesNo,       // question, Yes and No; "VELKORA"
    MbYesNoCancel, // question, Yes, No and Cancel; "VELKORA"
};

// Buttons, numbered as Win32 numbers them.
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;

// Shows one box and gives the button pressed; title and text in UTF-8.
using MessageBoxHandler = std::function<int(MessageBoxKind kind, const char* title, const char* text)>;
// Installs handler (an empty one restores the default: print to stderr and
// answer No / Cancel) and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// The language the boxes speak: the window's (Japanese until set).
void SetMessageLanguage(bool english);
bool MessagesInEnglish();
// The text `id` (CP932) in the language the boxes speak.
const char* MessageText(TextId id);

void InfoBox(const char* format, ...) VELKORA_PRINTF(1, 2);
void ErrorBox(const char* format, ...) VELKORA_PRINTF(1, 2);
void WarningBox(const char* format, ...) VELKORA_PRINTF(1, 2);
// IdYes or IdNo.
int YesNoBox(const char* format, ...) VELKORA_PRINTF(1, 2);
// IdYes, IdNo or IdCancel.
int YesNoCancelBox(const char* format, ...) VELKORA_PRINTF(1, 2);

// One box for each message, in order, in the language the boxes speak;
// a folder that takes no new file ends with the desktop's advice.
void ShowMessages(const MessageList& messages);
// The box saying that the file of `error` could not be updated.
void UpdateFailedBox(const FileError& error);
