// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MessageBoxes.h"

#include "app/Cp932Edge.h"
#include "util/Texts.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// The formatted text's buffer size in bytes, terminator included.
constexpr int kMessageSize = 1024;

// Non-zero while a box is showing: a box asked for meanwhile (from an
// event that the showing box lets through) is dropped.
int Nesting = 0;

// Empty until SetMessageBoxHandler installs one; while it is empty, Show uses DefaultHandler.
MessageBoxHandler Handler;
// The language of the variadic boxes and ShowMessages. SaveDiscardCancelBox takes its language
// from its caller instead.
bool English = false;

// Turns a box kind into a message kind for the title; the question kinds fall to Info.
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
    case MbSaveDiscardCancel: return IdCancel;
    // Every box with only an OK button answers IdOk.
    default: return IdOk;
    }
}

// Without a handler nobody can answer: print the box and take the safe
// answer (No / Cancel).
int DefaultHandler(const MessageBoxRequest& box)
{
    // Title and text are already UTF-8 and are printed unchanged.
    std::fprintf(stderr, "%s: %s\n", box.title.c_str(), box.text.c_str());
    return Unanswered(box.kind);
}

int Show(MessageBoxKind kind, const std::string& utf8, bool english)
{
    // Checked before the guard exists, so a refused box leaves Nesting as it was.
    if (Nesting != 0)
        return Unanswered(kind);
    // The destructor lowers Nesting even when the handler throws, so later boxes are not refused
    // for good.
    struct Guard {
        Guard() { ++Nesting; }
        ~Guard() { --Nesting; }
    } guard;
    const MessageBoxRequest box{kind, english, MessageTitleUtf8(KindOf(kind), LanguageOf(english)), utf8,
                                ButtonTexts(kind, english)};
    return Handler ? Handler(box) : DefaultHandler(box);
}

int ShowBox(MessageBoxKind kind, bool english, const char* format, va_list args) VELKORA_PRINTF(3, 0);

int ShowBox(MessageBoxKind kind, bool english, const char* format, va_list args)
{
    // vsnprintf cuts a longer message at 1023 bytes.
    char text[kMessageSize];
    std::vsnprintf(text, sizeof text, format, args);
    // The formatted CP932 text may hold a UTF-8 path. ToQtMixed reads both, and toStdString gives
    // the UTF-8 that the request carries.
    return Show(kind, Cp932Edge::ToQtMixed(text).toStdString(), english);
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    // std::exchange installs the new handler and returns the old one, so a test can put it back.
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

std::vector<std::string> ButtonTexts(MessageBoxKind kind, bool english)
{
    std::vector<TextId> ids;
    switch (kind) {
    case MbInfo:
    case MbError:
    case MbWarning: ids = {TextId::Ok}; break;
    case MbYesNo: ids = {TextId::BoxYes, TextId::BoxNo}; break;
    case MbSaveDiscardCancel: ids = {TextId::BoxSave, TextId::BoxDiscard, TextId::CancelKana}; break;
    }
    std::vector<std::string> texts;
    for (TextId id : ids)
        texts.emplace_back(TextUtf8(id, english));
    return texts;
}

// Expands in the calling function to statements that declare args and result. The function must
// therefore name its format parameter `format`.
#define VELKORA_SHOW_BOX(kind)                                                                                         \
    va_list args;                                                                                                      \
    va_start(args, format);                                                                                            \
    int result = ShowBox(kind, English, format, args);                                                                          \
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

int SaveDiscardCancelBox(bool english, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Written out instead of through the macro, because this box speaks the caller's language
    // rather than English.
    const int result = ShowBox(MbSaveDiscardCancel, english, format, args);
    va_end(args);
    return result;
}

void ShowMessages(const MessageList& messages)
{
    const Language language = LanguageOf(English);
    // The advice is fetched once and passed with every message; MessageUtf8 decides which message
    // shows it.
    const std::string advice = TextUtf8(TextId::DesktopFolderAdvice, English);
    // Each message goes through Show, so if another box is open when this runs, every message is
    // dropped.
    for (const Message& message : messages)
        Show(BoxOf(message.kind), MessageUtf8(message, language, advice), English);
}

void UpdateFailedBox(const FileError& error)
{
    ShowMessages({Message::UpdateFailed(error)});
}
