// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// The one place where the program's CP932 texts meet Unicode (the terminal,
// the windows). Conversions never fail: a byte sequence that cannot be
// converted becomes U+FFFD (towards UTF-8) or '?' (towards CP932).

std::string Cp932ToUtf8(const char* text);
std::string Utf8ToCp932(const char* text);
// Bounded forms: at most size - 1 bytes and a NUL (size > 0), cut at a
// character boundary. Return the length written.
size_t Cp932ToUtf8(char* out, size_t size, const char* text);
size_t Utf8ToCp932(char* out, size_t size, const char* text);

// The characters of a UTF-8 text that CP932 cannot hold, each once, as
// "U+00E9, 😀 (U+1F600)": the character itself where it takes three or four
// bytes (a letter of another script, an emoji), and always its code, for
// one that looks like another or like nothing. Empty when all convert.
std::string UnstorableCharacters(const std::string& utf8);
