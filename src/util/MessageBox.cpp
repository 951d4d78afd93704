// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/MessageBox.h"
#include "util/ProgramFolder.h"
#include "util/PathUtil.h"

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
const char kTitleErrorEn[] = "Error";
const char kTitleErrorJa[] = "\xb4\xd7\xb0"; // ｴﾗｰ
const char kTitleWarningEn[] = "Warning";
const char kTitleWarningJa[] = "\x8c\x78\x8d\x90"; // 警告

const char* TitleOf(MessageBoxKind kind)
{
    switch (kind) {
    case MbError: return English ? kTitleErrorEn : kTitleErrorJa;
    case MbWarning: return English ? kTitleWarningEn : kTitleWarningJa;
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

const char* MessageText(const char* english, const char* japanese)
{
    return English ? english : japanese;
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

// After "Make it writable, or " / its Japanese form.
std::string FolderAdviceEn =
    std::string("use another folder (velkora-cli --folder DIR, or the per-user folder ") + kUserFolderShown + ").";
std::string FolderAdviceJa =
    "\x95\xca\x82\xcc\x83t\x83H\x83\x8b\x83_ (velkora-cli --folder DIR, \x82\xdc\x82\xbd\x82\xcd\x83\x86\x81[\x83U\x81["
    "\x82\xb2\x82\xc6\x82\xcc\x83t\x83H\x83\x8b\x83_ " +
    std::string(kUserFolderShown) + ") \x82\xf0\x8eg\x82\xc1\x82\xc4\x89\xba\x82\xb3\x82\xa2.";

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
    std::snprintf(text, sizeof text,
                  English ? "No new file can be made in the folder '%s'. Make it writable, or %s"
                          : "\x83t\x83H\x83\x8b\x83_ '%s' \x82\xc9\x90V\x82\xb5\x82\xa2\x83t\x83@\x83"
                            "C\x83\x8b\x82\xf0\x8d\xec\x82\xea\x82\xdc\x82\xb9\x82\xf1. "
                            "\x83t\x83H\x83\x8b\x83_\x82\xf0\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x89\xc2\x94\x5c\x82\xc9"
                            "\x82\xb7\x82\xe9\x82\xa9, %s",
                  folder, English ? FolderAdviceEn.c_str() : FolderAdviceJa.c_str());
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
    if (FileExists(path) && IsReadOnlyFile(path)) {
        if (English)
            std::snprintf(text, sizeof text, "'%s' is read-only (fail to update).", path);
        else
            std::snprintf(
                text, sizeof text,
                "'%s'\x82\xaa \x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97p \x82\xc9\x90\xdd\x92\xe8\x82\xb3"
                "\x82\xea\x82\xc4\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x8dX\x90V\x82\xc9\x8e\xb8\x94s\x82\xb5\x82\xdc"
                "\x82\xb5\x82\xbd.",
                path);
    } else {
        std::snprintf(text, sizeof text, "Could not update '%s'", path);
    }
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
    if (English)
        ErrorBox("'%s' is open in another program and could not be replaced. The new one is '%s'.", path, kept);
    else
        ErrorBox("'%s'"
                 "\x82\xcd\x91\xbc\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xc5\x8a\x4a\x82\xa9\x82\xea"
                 "\x82\xc4\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x92\x75\x82\xab\x8a\xb7\x82\xa6\x82\xe7\x82\xea\x82\xdc"
                 "\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd. \x90\x56\x82\xb5\x82\xa2\x95\xb6\x8f\x91\x82\xcd '%s' "
                 "\x82\xc5\x82\xb7.",
                 path, kept);
}
