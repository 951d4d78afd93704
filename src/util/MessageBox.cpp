// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/MessageBox.h"
#include "util/ProgramFolder.h"
#include "util/PathUtil.h"
#include "util/Texts.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr int kMessageSize = 1024;

// Non-zero while a box is showing: a box asked for meanwhile (from an
// event that the showing box lets through) is dropped.
int Nesting = 0;

MessageBoxHandler Handler;
bool English = false;

const char kTitleApp[] = "VELKORA";

const char* TitleOf(MessageBoxKind kind)
{
    switch (kind) {
    case MbError: return TextCp932(TextId::BoxTitleError, English);
    case MbWarning: return TextCp932(TextId::BoxTitleWarning, English);
    default: return kTitleApp;
    }
}

// The answer of a box that is not shown.
int Unanswered(MessageBoxKind kind)
{
    switch (kind) {
    case MbYesNo: return IdNo;
    case MbYesNoCancel: return IdCancel;
    default: return IdOk;
    }
}

// Without a handler nobody can answer: print the box and take the safe
// answer (No / Cancel).
int DefaultHandler(MessageBoxKind kind, const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", title, text);
    return Unanswered(kind);
}

int ShowBox(MessageBoxKind kind, const char* format, va_list args) VELKORA_PRINTF(2, 0);

int ShowBox(MessageBoxKind kind, const char* format, va_list args)
{
    if (Nesting != 0)
        return Unanswered(kind);
    struct Guard {
        Guard() { ++Nesting; }
        ~Guard() { --Nesting; }
    } guard;
    // vsnprintf cuts a longer message at 1023 bytes.
    char text[kMessageSize];
    std::vsnprintf(text, sizeof text, format, args);
    const char* title = TitleOf(kind);
    return Handler ? Handler(kind, title, text) : DefaultHandler(kind, title, text);
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(Handler, std::move(handler));
}

void SetMessageLanguage(bool english)
{
    English = english;
}

bool MessagesInEnglish()
{
    return English;
}

const char* MessageText(TextId id)
{
    return TextCp932(id, English);
}

#define VELKORA_SHOW_BOX(kind)                                                                                         \
    va_list args;                                                                                                      \
    va_start(args, format);                                                                                            \
    int result = ShowBox(kind, format, args);                                                                          \
    va_end(args)

void InfoBox(const char* format, ...)
{
    VELKORA_SHOW_BOX(MbInfo);
    (void)result;
}

void ErrorBox(const char* format, ...)
{
    VELKORA_SHOW_BOX(MbError);
    (void)result;
}

void WarningBox(const char* format, ...)
{
    VELKORA_SHOW_BOX(MbWarning);
    (void)result;
}

int YesNoBox(const char* format, ...)
{
    VELKORA_SHOW_BOX(MbYesNo);
    return result;
}

int YesNoCancelBox(const char* format, ...)
{
    VELKORA_SHOW_BOX(MbYesNoCancel);
    return result;
}

namespace {

// After "Make it writable, or " / its Japanese form; velkora-cli's advice
// while empty.
std::string FolderAdviceEn;
std::string FolderAdviceJa;

std::string CliFolderAdvice(bool english)
{
    char text[kMessageSize];
    std::snprintf(text, sizeof text, TextCp932(TextId::CliFolderAdvice, english), kUserFolderShown);
    return text;
}

const std::string& FolderAdvice()
{
    std::string& advice = English ? FolderAdviceEn : FolderAdviceJa;
    if (advice.empty())
        advice = CliFolderAdvice(English);
    return advice;
}

} // namespace

void SetFolderAdvice(const char* english, const char* japanese)
{
    FolderAdviceEn = english;
    FolderAdviceJa = japanese;
}

// What the user can do when a folder takes no new file.
static std::string FolderRefusedText(const char* folder)
{
    char text[kMessageSize];
    std::snprintf(text, sizeof text, MessageText(TextId::FolderRefused), folder, FolderAdvice().c_str());
    return text;
}

void FolderRefusedBox(const char* folder, int error)
{
    std::string message = FolderRefusedText(folder);
    if (error != 0)
        message += std::string("\r\n") + std::strerror(error);
    ErrorBox("%s", message.c_str());
}

void UpdateFailedBox(const FileError& error)
{
    const char* path = error.path.c_str();
    char text[kMessageSize];
    if (FileExists(path) && IsReadOnlyFile(path))
        std::snprintf(text, sizeof text, MessageText(TextId::ReadOnlyNotUpdated), path);
    else
        std::snprintf(text, sizeof text, "Could not update '%s'", path);
    std::string message = text;
    // The system's reason, on a line of its own, lets the user act on it.
    if (error.code != 0)
        message += "\r\n" + error.Reason();
    if (!error.refusingFolder.empty())
        message += "\r\n" + FolderRefusedText(error.refusingFolder.c_str());
    ErrorBox("%s", message.c_str());
}

void HeldOpenBox(const char* path, const char* kept)
{
    ErrorBox(MessageText(TextId::HeldOpen), path, kept);
}
