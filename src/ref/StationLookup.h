#pragma once

class CCountry;

// The DXCC entry of a non-Japanese station: the call as logged first, and
// when the list knows nothing of it, its BaseCall (W6/JA1ABC, JA1ABC/KH6).
// Result: an entry number for GetEntity / GetContinent, or 0.
int FindStation(CCountry& list, const char* call);
// The same on the global list.
int FindStation(const char* call);
