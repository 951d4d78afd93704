// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/Message.h"
#include "util/SYSSET.h"

#include <cstddef>
#include <string>

// The entrant's details that are texts (call sign, name, address, ...):
// what each may hold, in the settings file and on the summary sheet. The
// setup dialog, velkora-cli setup and the page take them through Take(),
// so a text is kept whole or refused with the same words everywhere.
struct EntrantText {
    const char* key; // the page's and velkora-cli's name ("call", "name", ...)
    std::string SYSSET::*field;
    std::size_t limit; // CP932 bytes

    enum class Verdict {
        Taken,       // `cp932` is the text to store
        TooLong,     // more than `limit` bytes in CP932
        NotStorable, // CP932 cannot hold some of its characters (`bad`)
        DeviceName,  // a call sign whose documents would name a Windows device
    };
    struct Answer {
        Verdict verdict = Verdict::Taken;
        std::string cp932;
        std::size_t bytes = 0; // the text's size in CP932
        std::string bad;       // the characters, as UnstorableCharacters lists them
        // Why it was refused (empty when taken).
        MessageList messages;
    };
    // The text `utf8` as this field stores it: the call sign upper-cased.
    Answer Take(const std::string& utf8) const;

    // Every text field, the call sign first.
    static const EntrantText kFields[7];
    // The field named `key`; nullptr when there is none.
    static const EntrantText* Named(const char* key);
};
