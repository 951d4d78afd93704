// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The messages an operation of the core returned, worded as a front end
// shows them: kind, title and text in the language the user reads, with
// velkora-cli's advice for a folder that takes no new file.
//
//   ShownMessages shown(english);
//   shown.Add(log.Messages());         // or Shown(list, english)
//   ASSERT_EQ(shown.Count(), 1u);
//   EXPECT_EQ(shown[0].kind, MessageKind::Error);
//   EXPECT_EQ(shown[0].text, "Cannot open '" + path + "'.");

#include "util/Cp932.h"
#include "util/Language.h"
#include "util/Message.h"
#include "util/ProgramFolder.h"
#include "util/Texts.h"

#include <cstddef>
#include <string>
#include <vector>

struct ShownMessage {
    MessageKind kind = MessageKind::Error;
    std::string title; // CP932
    std::string text;  // CP932
    std::string utf8;  // the text as the front end receives it
};

// velkora-cli's advice (UTF-8) after "Make it writable, or ".
inline std::string CliFolderAdviceUtf8(bool english)
{
    return FillPlaceholders(TextUtf8(TextId::CliFolderAdvice, english), {kUserFolderShown});
}

inline ShownMessage Shown(const Message& message, bool english)
{
    const Language language = LanguageOf(english);
    ShownMessage shown;
    shown.kind = message.kind;
    shown.title = Utf8ToCp932(MessageTitleUtf8(message.kind, language));
    shown.utf8 = MessageUtf8(message, language, CliFolderAdviceUtf8(english));
    shown.text = Utf8ToCp932(shown.utf8.c_str());
    return shown;
}

inline std::vector<ShownMessage> Shown(const MessageList& messages, bool english)
{
    std::vector<ShownMessage> shown;
    for (const Message& message : messages)
        shown.push_back(Shown(message, english));
    return shown;
}

// The messages of several operations in the order they were returned.
class ShownMessages {
public:
    explicit ShownMessages(bool english = false)
        : english_(english)
    {}

    // Words `messages` in the language set now and adds them.
    void Add(const MessageList& messages)
    {
        for (const Message& message : messages)
            shown_.push_back(Shown(message, english_));
    }
    void SetEnglish(bool english) { english_ = english; }

    std::size_t Count() const { return shown_.size(); }
    bool Empty() const { return shown_.empty(); }
    const ShownMessage& operator[](std::size_t i) const { return shown_.at(i); }
    const std::vector<ShownMessage>& All() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    bool english_;
    std::vector<ShownMessage> shown_;
};
