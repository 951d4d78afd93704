// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sets the language of the message boxes for as long as it lives, then puts
// back the one before, so one test's language never leaks into the next.

#include "app/MessageBoxes.h"

class MessageLanguage {
public:
    explicit MessageLanguage(bool english)
        : previous_(MessagesInEnglish())
    {
        SetMessageLanguage(english);
    }
    ~MessageLanguage() { SetMessageLanguage(previous_); }
    MessageLanguage(const MessageLanguage&) = delete;
    MessageLanguage& operator=(const MessageLanguage&) = delete;

    void Set(bool english) { SetMessageLanguage(english); }

private:
    bool previous_;
};
