/*
 * Works on the fixed-size text slots of a QSOREC. TerminateSlots puts a NUL in the last byte of
 * each slot. MarkIndex finds where the edit mark of a 9-byte multiplier or continent field sits;
 * HasEditMark reads the mark there and PutEditMark writes it. SetSlotText rewrites a slot and
 * zeroes the rest of it, so no mark from the earlier text survives.
 */
#include "contest/QsoTexts.h"

#include "logstore/QSOREC.h"

#include <cstring>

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
    // Examples: "" gives index 2; "JA1" (length 3) gives 4, the byte after its NUL; a 7-character
    // text gives 8, the field's last byte; an 8-character text reaches the guard above and has no
    // room.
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
    // strnlen stops at size - 1, so the memset always leaves at least one NUL at the end of the
    // slot, even when `text` is longer than the slot.
    size_t length = strnlen(text, size - 1);
    std::memcpy(slot, text, length);
    std::memset(slot + length, 0, size - length);
}
