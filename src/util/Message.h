// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/FileError.h"
#include "util/Language.h"
#include "util/Texts.h"

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What an operation of the core has to tell the user, as a value: the core
// never shows anything itself. The operation that met it returns it (in a
// MessageList, in the order met); each front end words it in its own
// language (MessageUtf8) and shows it its own way.
enum class MessageKind {
    Info,    // title "VELKORA"
    Error,   // "Error" / "ｴﾗｰ"
    Warning, // "Warning" / "警告"
};

// One placeholder's value: a UTF-8 text, or a text of the catalogue that is
// worded in the user's language with the rest.
struct MessageArg {
    std::string text;
    std::optional<TextId> textId;
};

struct Message {
    MessageKind kind = MessageKind::Error;
    TextId text = TextId::CannotOpen;
    // The text's placeholders in order: a path as the user gave it (never
    // re-read as CP932), a number in decimal, a text of the catalogue.
    std::vector<MessageArg> args;
    // The system's reason, on a line of its own after the text.
    std::string reason;
    // A folder that takes no new file: a last line says so and what to do.
    std::string refusingFolder;
    // The few low-level messages that exist in Japanese only (the LOG200 and
    // Turbo HAMLOG readers) keep it whatever the user reads.
    bool japaneseOnly = false;

    template <typename... Args>
    static Message Error(TextId id, const Args&... args)
    {
        return Message{MessageKind::Error, id, {Arg(args)...}, {}, {}, false};
    }
    template <typename... Args>
    static Message Warning(TextId id, const Args&... args)
    {
        return Message{MessageKind::Warning, id, {Arg(args)...}, {}, {}, false};
    }
    template <typename... Args>
    static Message Info(TextId id, const Args&... args)
    {
        return Message{MessageKind::Info, id, {Arg(args)...}, {}, {}, false};
    }
    // The file of `error` could not be updated: "read-only" when it exists
    // and is read-only, else "Could not update"; then the reason and the
    // refusing folder.
    static Message UpdateFailed(const FileError& error);
    // No new file can be made in `folder` (`error`: the system's reason, 0
    // for none).
    static Message FolderRefused(const std::string& folder, int error);
    // `path` is held open by another program: no document was replaced, and
    // the new ones are `kept` (their paths, joined by "', '").
    static Message HeldOpen(const std::string& path, const std::string& kept);

    Message&& InJapanese() &&
    {
        japaneseOnly = true;
        return std::move(*this);
    }

    static MessageArg Arg(const std::string& text) { return {text, {}}; }
    static MessageArg Arg(const char* text) { return {text ? text : "", {}}; }
    static MessageArg Arg(TextId id) { return {{}, id}; }
    template <std::integral T>
    static MessageArg Arg(T number)
    {
        return {std::to_string(number), {}};
    }
};

using MessageList = std::vector<Message>;

// Appends `more` to `list`, keeping the order met.
void Append(MessageList& list, MessageList&& more);

// A CP932 text of the core (a call sign, an entity name) as a placeholder.
std::string Cp932Arg(const std::string& cp932);

// The message's title and text (UTF-8, CR LF between lines) in `language`.
// `folderAdvice` ends the refusing-folder line: what the front end's user
// can do (after "Make it writable, or ").
const char* MessageTitleUtf8(MessageKind kind, Language language);
std::string MessageUtf8(const Message& message, Language language, const std::string& folderAdvice);

// The numbered placeholders of `format` (%1 to %9) filled with `args`.
std::string FillNumbered(const char* format, const std::vector<std::string>& args);
// printf's placeholders of `format` (%s, %u, %lu, %02u, %%) filled with
// `args` in order: a number's conversion keeps its width and flags.
std::string FillPlaceholders(const char* format, const std::vector<std::string>& args);
