// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CCountry;

// Multiplier text and continent text of a station, as the loader stores
// them: for a Japanese call "JA" and its call area with "AS"; for a foreign
// call the entity code and continent that the DXCC list gives through the
// two-step lookup (the call as logged, then its base call) in `dxcc`. `multi` and
// `cont` take at most 8 characters and a NUL each (9-byte fields).
// Result: Japanese; Foreign for a call known to the list (either text may
// still be empty when the list holds it empty or with a "?"); Unknown for
// a foreign call the list does not know or an empty list, with both texts
// empty.
enum class CallClass { Unknown, Japanese, Foreign };
CallClass ClassifyCall(CCountry& dxcc, const char* call, char* multi, char* cont);
