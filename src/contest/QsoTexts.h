#pragma once

#include <cstddef>

struct QSOREC;

// Helpers for the text slots of a QSOREC as the totaliser uses them.

// Width of the multiplier (opt1) and continent (opt2) fields.
constexpr size_t kMultiFieldSize = 9;

// Ends every text slot of the record at its last byte at the latest. A log
// file may hold anything; after this no text of the record runs past its
// slot, whatever the file held.
void TerminateSlots(QSOREC& record);

// The edit mark of a hand correction: a byte of value 1 right after the
// text's terminating NUL (the third byte for the empty text). A text of 8
// characters fills its field and has no room for the mark.
bool HasEditMark(const char* field);
// Puts the mark on the text of a 9-byte field when there is room for it;
// a text of 8 characters is left unmarked. Returns whether it was marked.
bool PutEditMark(char* field);

// Replaces the text of a slot of `size` bytes with at most size - 1 bytes of
// `text`, clearing the rest of the slot so that no byte of an earlier text
// (a stray mark among them) stays behind.
void SetSlotText(char* slot, size_t size, const char* text);
