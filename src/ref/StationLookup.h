// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CCountry;

// The DXCC entry of a non-Japanese station, read as contest loggers read
// the Country Files:
//  1. a call the list holds as a whole (an exact call) takes that entry;
//  2. suffixes that name no place (/P, /M, /QRP, /LH ...) are dropped, and
//     so are /MM and /AM, which count for the operator's own entity;
//  3. a one-digit suffix replaces the area digit: RA3ABC/9 is RA9ABC;
//  4. otherwise the shortest part is the designator, looked up like a
//     prefix (KG5EVS/DV5, W6/JA1ABC, JA1ABC/KH6).
// When that gives nothing, the BaseCall of the call is looked up.
// Result: an entry number for GetEntity / GetContinent, or 0.
int FindStation(CCountry& list, const char* call);
