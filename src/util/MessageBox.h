// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/FileError.h"
#include "util/PrintfFormat.h"

#include <cstdint>
#include <functional>

enum class TextId; // util/Texts.h

// The five message boxes through which every part of the program talks to
// the user. Each formats its message printf-style (at most 1023 bytes; a
// longer one is cut), picks its title by the message language and passes
// kind, title and text (CP932) to the installed handler. A box asked for while another
// is showing is not shown: YesNoBox gives IdNo, YesNoCancelBox IdCancel.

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

// Shows one box and gives the button pressed. The GUI shows a real box, the
// CLI prints it (cli/Terminal.h), tests record it.
using MessageBoxHandler = std::function<int(MessageBoxKind kind, const char* title, const char* text)>;
// Installs handler (an empty one restores the default: print to stderr and
// answer No / Cancel) and returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// The language the boxes speak (Japanese until set): the front end that
// shows them sets it with its interface language, so the core never has
// to know which language the user reads.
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
// ErrorBox telling that the file of `error` failed to be updated: the
// read-only text when the file exists and is read-only (IsReadOnlyFile),
// else "Could not update"; then the system's reason on a line of its own,
// and, when a folder refused, a line that says no new file can be made in
// it and what to do about it.
void UpdateFailedBox(const FileError& error);
// ErrorBox saying that `path` is held open by another program and could not
// be replaced, and that its new content is the file `kept`.
void HeldOpenBox(const char* path, const char* kept);
// ErrorBox saying that no new file can be made in `folder` and what to do
// about it, then the system's reason for `error` (none for 0).
void FolderRefusedBox(const char* folder, int error);
// What to do about such a folder, in the front end's own terms (CP932,
// English and Japanese, each after "Make it writable, or "); velkora-cli's
// advice (its --folder option) until a front end sets its own.
void SetFolderAdvice(const char* english, const char* japanese);
