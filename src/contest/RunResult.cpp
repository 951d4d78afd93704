// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/RunResult.h"

namespace {

// The English message uses "\r\n" line ends; kUnknownJa is its CP932 counterpart, described by the
// comment above it.
const char kUnknownEn[] =
    "There are unknown DXCC entities.\r\nDouble click on [DXCC Unknown] in the status window, and then edit the multi.";
// "未確定のDXCCエンティティが存在します.\r\n「DXCC Unknown」をダブルクリックし修正して下さい."
const char kUnknownJa[] = "\x96\xa2\x8am\x92\xe8\x82\xcc"
                          "DXCC\x83G\x83\x93\x83"
                          "e\x83"
                          "B\x83"
                          "e\x83"
                          "B\x82\xaa\x91\xb6\x8d\xdd\x82"
                          "\xb5\x82\xdc\x82\xb7.\r\n\x81uDXCC Unknown\x81v\x82\xf0\x83_\x83u\x83\x8b\x83N\x83\x8a\x83"
                          "b\x83N\x82\xb5\x8f"
                          "C\x90\xb3\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2.";

} // namespace

// Returns a pointer to a static array, which stays valid for the program's whole run.
const char* UnknownEntitiesMessage(bool english)
{
    return english ? kUnknownEn : kUnknownJa;
}
