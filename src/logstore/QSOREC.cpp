// SPDX-License-Identifier: GPL-3.0-or-later
#include "logstore/QSOREC.h"

#include "util/TextUtil.h"

#include <cstring>

namespace {

// The report slot that holds user field `which` (0 or 1), or null.
char* UserSlot(QSOREC& record, int which)
{
    if (which == 0)
        return record.his;
    if (which == 1)
        return record.my;
    return nullptr;
}

} // namespace

const char* UserField(const QSOREC& record, int which)
{
    static_assert(kUserFieldText + kUserFieldWidth == sizeof(record.his),
                  "the user field fills the tail of the report slot");
    const char* slot = which == 0 ? record.his : which == 1 ? record.my : nullptr;
    if (!slot || slot[kUserFieldGuard] != 0 || slot[kUserFieldText] == 0)
        return "";
    // A text with no NUL inside the slot would run into the next field; a
    // foreign file may hold one, and it counts as no user field.
    if (!std::memchr(slot + kUserFieldText, 0, kUserFieldWidth))
        return "";
    return slot + kUserFieldText;
}

void SetOptField(QSOREC& record, int which, const char* text)
{
    if (which == kOptField1 || which == kOptField2) {
        char* field = which == kOptField1 ? record.opt1 : record.opt2;
        // Only the text and its NUL are written: the bytes after it (the
        // edit mark of a hand correction) stay as they are.
        CopyN(field, text, sizeof(record.opt1) - 1);
        UpperCase(field);
        return;
    }
    char* slot = UserSlot(record, which - kUserField1);
    if (!slot)
        return;
    if (*text) {
        CopyN(slot + kUserFieldText, text, kUserFieldWidth - 1);
        UpperCase(slot + kUserFieldText);
        slot[kUserFieldGuard] = 0;
        return;
    }
    // A report of 12 or more characters covers the field: leave it alone.
    if (slot[kUserFieldGuard] == 0)
        slot[kUserFieldText] = 0;
}

void TerminateSlots(QSOREC& record)
{
    record.call[sizeof record.call - 1] = '\0';
    record.his[sizeof record.his - 1] = '\0';
    record.my[sizeof record.my - 1] = '\0';
    record.power[sizeof record.power - 1] = '\0';
    record.name[sizeof record.name - 1] = '\0';
    record.qth[sizeof record.qth - 1] = '\0';
    record.qsl[sizeof record.qsl - 1] = '\0';
    record.rem[sizeof record.rem - 1] = '\0';
    record.opt1[sizeof record.opt1 - 1] = '\0';
    record.opt2[sizeof record.opt2 - 1] = '\0';
}

namespace {

// Where the mark of the field's text goes; kMultiFieldSize when it has no room.
size_t MarkIndex(const char* field)
{
    size_t length = strnlen(field, kMultiFieldSize);
    if (length >= kMultiFieldSize - 1)
        return kMultiFieldSize;
    return length == 0 ? 2 : length + 1;
}

} // namespace

bool HasEditMark(const char* field)
{
    size_t at = MarkIndex(field);
    return at < kMultiFieldSize && field[at] == 1;
}

bool PutEditMark(char* field)
{
    size_t at = MarkIndex(field);
    if (at >= kMultiFieldSize)
        return false;
    field[at] = 1;
    return true;
}

void SetSlotText(char* slot, size_t size, const char* text)
{
    size_t length = strnlen(text, size - 1);
    std::memcpy(slot, text, length);
    std::memset(slot + length, 0, size - length);
}
