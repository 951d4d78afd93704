// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonText.h"

#include <cstdio>

// Open resets the text and the comma state, so one JsonText can build one object after another;
// anything built before is dropped.
void JsonText::Open()
{
    text = "{";
    first = true;
}

void JsonText::Close()
{
    // Close adds only the brace, so Text() is a whole object only after it.
    text += "}";
}

void JsonText::Name(const char* name)
{
    // The first name after Open gets no comma and every later one a leading comma, e.g.
    // {"a":1,"b":2}.
    text += first ? "\"" : ",\"";
    first = false;
    text += name;
    text += "\":";
}

void JsonText::Quoted(const std::string& value)
{
    text += '"';
    for (unsigned char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            text += escape;
        } else {
            text += static_cast<char>(c);
        }
    }
    text += '"';
}

void JsonText::Field(const char* name, const std::string& value)
{
    Name(name);
    Quoted(value);
}

void JsonText::Field(const char* name, int value)
{
    Name(name);
    text += std::to_string(value);
}

void JsonText::Flag(const char* name, bool value)
{
    Name(name);
    text += value ? "true" : "false";
}

void JsonText::Field(const char* name, const std::vector<int>& values)
{
    Name(name);
    text += '[';
    for (size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ",") + std::to_string(values[i]);
    text += ']';
}

void JsonText::Field(const char* name, const std::vector<double>& values)
{
    Name(name);
    text += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        char number[32];
        // The comma goes into the same snprintf, and each number gets four decimals: 1.5 becomes
        // 1.5000.
        std::snprintf(number, sizeof number, "%s%.4f", i == 0 ? "" : ",", values[i]);
        text += number;
    }
    text += ']';
}

void JsonText::Field(const char* name, const std::vector<std::string>& values)
{
    Name(name);
    text += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        text += i == 0 ? "" : ",";
        Quoted(values[i]);
    }
    text += ']';
}
