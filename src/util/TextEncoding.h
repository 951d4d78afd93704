// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text encoding of a foreign log: CP932 (what Japanese logging programs
// have always written) or UTF-8 (what most others write today). Auto asks
// for the file's own evidence (CEncodingScan).
enum class TextEncoding { Auto, Cp932, Utf8 };

// "CP932", "UTF-8"; "auto" for Auto.
const char* EncodingName(TextEncoding encoding);

// A user's choice: "cp932" (or "sjis", "shift_jis"), "utf-8" (or "utf8"),
// "auto", in any case. False for anything else.
bool ParseEncodingName(const char* text, TextEncoding& encoding);
