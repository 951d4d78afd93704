// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/EntrantText.h"

#include "util/CallSign.h"
#include "util/Cp932.h"
#include "util/PathUtil.h"
#include "util/TextUtil.h"

#include <cstring>

// A call sign fills a 16-byte slot of the documents; the other texts a line
// of the settings file.
const EntrantText EntrantText::kFields[7] = {
    {"call", &SYSSET::Call, 16},    {"name", &SYSSET::Name, 255}, {"zip", &SYSSET::Zip, 255},
    {"address", &SYSSET::Adr, 255}, {"mail", &SYSSET::Mail, 255}, {"license", &SYSSET::License, 255},
    {"power", &SYSSET::Power, 255},
};

const EntrantText* EntrantText::Named(const char* key)
{
    for (const EntrantText& field : kFields)
        if (std::strcmp(field.key, key) == 0)
            return &field;
    return nullptr;
}

EntrantText::Answer EntrantText::Take(const std::string& utf8) const
{
    Answer answer;
    answer.bad = UnstorableCharacters(utf8);
    if (!answer.bad.empty()) {
        answer.verdict = Verdict::NotStorable;
        answer.messages.push_back(Message::Error(TextId::Unstorable, answer.bad));
        return answer;
    }
    answer.cp932 = Utf8ToCp932(utf8.c_str());
    answer.bytes = answer.cp932.size();
    if (answer.bytes > limit) {
        // Cut, it would be kept as another text than the one given.
        answer.verdict = Verdict::TooLong;
        answer.messages.push_back(Message::Error(TextId::TextTooLong, answer.bytes, limit));
        answer.cp932.clear();
        return answer;
    }
    if (field != &SYSSET::Call)
        return answer;
    UpperCase(answer.cp932.data());
    // The documents are named after the home call: on Windows, where most
    // of them are opened, such a name is a device and no file.
    const std::string home = HomeCall(answer.cp932.c_str());
    if (IsDeviceName(home.c_str())) {
        answer.verdict = Verdict::DeviceName;
        answer.messages.push_back(Message::Error(TextId::CallIsDevice, Cp932Arg(home)));
        answer.cp932.clear();
    }
    return answer;
}
