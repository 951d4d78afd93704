#include "ref/StationLookup.h"

#include "ref/CCountry.h"
#include "util/CallSign.h"

int FindStation(CCountry& list, const char* call)
{
    if (const int n = list.Find(call))
        return n;
    // A compound call the list does not know as a whole is located by the
    // part that BaseCall picks (the prefix in W6/JA1ABC, the designator in
    // JA1ABC/KH6).
    return list.Find(BaseCall(call));
}

int FindStation(const char* call)
{
    return FindStation(Country, call);
}
