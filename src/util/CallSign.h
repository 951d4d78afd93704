// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Call-sign rules: whether a station is in Japan proper, and which part of a
// compound call (JA1ABC/3, W6/JA1ABC, KH6/W1AW/P) locates the station or
// names the operator. Letters are compared as capitals only.

// True when the station is in Japan proper (JA-JS except JD, 7J-7N, 8J-8N).
bool IsJaCall(const char* call);
// True when a part of a compound call looks like a complete call sign.
bool IsCallLike(const char* part);
// Position of the last character when call ends in "/" and one digit;
// nullptr otherwise.
const char* PortableDigit(const char* call);
char* PortableDigit(char* call);
// In place: a call ending in "/" and a digit gets that digit as its area
// digit and loses the suffix (JA1ABC/3 -> JA3ABC); unchanged when no digit
// lies before the "/".
void ApplyAreaSuffix(char* call);
// The operator's own call out of a compound call: a position in call or a
// private 17-byte buffer, valid until the next HomeCall.
const char* HomeCall(const char* call);
// The call whose prefix locates the station (key for the JA call area and
// the second DXCC lookup): a position in a private 17-byte buffer or the
// result of HomeCall, valid until the next BaseCall / HomeCall.
const char* BaseCall(const char* call);
