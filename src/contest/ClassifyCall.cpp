// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ClassifyCall.h"

#include "logstore/QSOREC.h"
#include "ref/CCountry.h"
#include "ref/StationLookup.h"
#include "util/CallSign.h"
#include "util/TextUtil.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kBaseCallMax = 16;

// Copies a text of the entity list unless it is empty or holds a "?".
void TakeListText(char* field, const char* text)
{
    field[0] = '\0';
    if (text == nullptr || text[0] == '\0' || std::strchr(text, '?') != nullptr)
        return;
    CopyN(field, text, static_cast<int>(kMultiFieldSize) - 1);
}

} // namespace

CallClass ClassifyCall(CCountry& dxcc, const char* call, char* multi, char* cont)
{
    multi[0] = '\0';
    cont[0] = '\0';
    if (IsJaCall(call)) {
        char base[kBaseCallMax + 1];
        CopyN(base, BaseCall(call), kBaseCallMax);
        // A base call shorter than three characters has no area: "JA".
        char area = std::strlen(base) >= 3 ? base[2] : '\0';
        // 7K to 7N calls all belong to area 1.
        if (base[0] == '7' && base[1] != 'J')
            area = '1';
        std::snprintf(multi, kMultiFieldSize, "JA%c", area);
        std::snprintf(cont, kMultiFieldSize, "AS");
        return CallClass::Japanese;
    }
    if (dxcc.Count() == 0)
        return CallClass::Unknown;
    const int entry = FindStation(dxcc, call);
    if (entry == 0)
        return CallClass::Unknown;
    // Each text handed out by the list lasts only until its next call.
    TakeListText(multi, dxcc.GetEntity(entry));
    TakeListText(cont, dxcc.GetContinent(entry));
    return CallClass::Foreign;
}
