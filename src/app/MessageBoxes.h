// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/FileError.h"
#include "util/Message.h"
#include "util/PrintfFormat.h"

#include <functional>
#include <string>
#include <vector>

// The desktop program's message boxes. The windows ask for them directly
// (printf-style texts in CP932, a file system's UTF-8 path among them), and
// show the messages the core returns (ShowMessages). Each box goes with its
// kind, title, text and button captions (UTF-8) to the installed handler:
// real boxes in the program, a recorder in the tests. A box asked for while
// another is showing is not shown: YesNoBox gives IdNo, SaveDiscardCancelBox
// IdCancel.

enum MessageBoxKind {
    MbInfo,        // information, OK; title "VELKORA"
    MbError,       // exclamation, OK; "Error" / "ｴﾗｰ"
    MbWarning,     // exclamation, OK; "Warning" / "警告"
    MbYesNo,       // question, Yes and No; "VELKORA"
    MbSaveDiscardCancel, // question, Save, Discard and Cancel; "VELKORA"
};

// Buttons, numbered as Win32 numbers them.
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;
// Save answers as Yes would, Discard as No.
constexpr int IdSave = IdYes;
constexpr int IdDiscard = IdNo;

// One box as it is to be shown, all texts in UTF-8.
struct MessageBoxRequest {
    MessageBoxKind kind = MbInfo;
    bool english = false; // the language of its text and buttons
    std::string title;
    std::string text;
    std::vector<std::string> buttons; // captions, in the order shown
};

// Shows one box and gives the button pressed.
using MessageBoxHandler = std::function<int(const MessageBoxRequest& box)>;
// Installs handler (an empty one restores the default: print to stderr and
// answer No / Cancel) and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// The language the boxes speak: the window's (Japanese until set).
void SetMessageLanguage(bool english);
bool MessagesInEnglish();
// The text `id` (CP932) in the language the boxes speak.
const char* MessageText(TextId id);
// The captions of the buttons of a box of `kind` in a language, in the
// order shown (UTF-8).
std::vector<std::string> ButtonTexts(MessageBoxKind kind, bool english);

void InfoBox(const char* format, ...) VELKORA_PRINTF(1, 2);
void ErrorBox(const char* format, ...) VELKORA_PRINTF(1, 2);
void WarningBox(const char* format, ...) VELKORA_PRINTF(1, 2);
// IdYes or IdNo.
int YesNoBox(const char* format, ...) VELKORA_PRINTF(1, 2);
// The keep-edits question of a window that speaks its own language
// (`english`), in text and buttons alike: IdSave, IdDiscard or IdCancel.
int SaveDiscardCancelBox(bool english, const char* format, ...) VELKORA_PRINTF(2, 3);

// One box for each message, in order, in the language the boxes speak;
// a folder that takes no new file ends with the desktop's advice.
void ShowMessages(const MessageList& messages);
// The box saying that the file of `error` could not be updated.
void UpdateFailedBox(const FileError& error);
