// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBoxes.h"

#include "app/Cp932Edge.h"
#include "util/Texts.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr int kMessageSize = 1024;

// Non-zero while a box is showing: a box asked for meanwhile (from an
// event that the showing box lets through) is dropped.
int Nesting = 0;

MessageBoxHandler Handler;
bool English = false;

MessageKind KindOf(MessageBoxKind kind)
{
    switch (kind) {
    case MbError: return MessageKind::Error;
    case MbWarning: return MessageKind::Warning;
    default: return MessageKind::Info;
    }
}

MessageBoxKind BoxOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return MbError;
    case MessageKind::Warning: return MbWarning;
    case MessageKind::Info: break;
    }
    return MbInfo;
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

int Show(MessageBoxKind kind, const std::string& utf8)
{
    if (Nesting != 0)
        return Unanswered(kind);
    struct Guard {
        Guard() { ++Nesting; }
        ~Guard() { --Nesting; }
    } guard;
    const char* title = MessageTitleUtf8(KindOf(kind), LanguageOf(English));
    return Handler ? Handler(kind, title, utf8.c_str()) : DefaultHandler(kind, title, utf8.c_str());
}

int ShowBox(MessageBoxKind kind, const char* format, va_list args) VELKORA_PRINTF(2, 0);

int ShowBox(MessageBoxKind kind, const char* format, va_list args)
{
    // vsnprintf cuts a longer message at 1023 bytes.
    char text[kMessageSize];
    std::vsnprintf(text, sizeof text, format, args);
    return Show(kind, Cp932Edge::ToQtMixed(text).toStdString());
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

void ShowMessages(const MessageList& messages)
{
    const Language language = LanguageOf(English);
    const std::string advice = TextUtf8(TextId::DesktopFolderAdvice, English);
    for (const Message& message : messages)
        Show(BoxOf(message.kind), MessageUtf8(message, language, advice));
}

void UpdateFailedBox(const FileError& error)
{
    ShowMessages({Message::UpdateFailed(error)});
}
