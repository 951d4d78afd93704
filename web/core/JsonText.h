// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A JSON object built field by field, for the texts the page's worker
// reads back. Strings must be UTF-8.
class JsonText {
public:
    void Open();
    void Close();
    void Field(const char* name, const std::string& value);
    void Field(const char* name, const char* value) { Field(name, std::string(value)); }
    void Field(const char* name, int value);
    // A JSON true or false (named apart, so no integer turns into one).
    void Flag(const char* name, bool value);
    void Field(const char* name, const std::vector<int>& values);
    void Field(const char* name, const std::vector<double>& values);
    void Field(const char* name, const std::vector<std::string>& values);
    const std::string& Text() const { return text; }

private:
    void Name(const char* name);
    void Quoted(const std::string& value);

    std::string text;
    bool first = true;
};
