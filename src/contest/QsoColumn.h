// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

// The columns of the QSO grid, left to right. The grid numbers its rows
// itself (Number); the totaliser gives the texts of the others by the same
// names (CTotalizer::QsoRowTexts).
namespace QsoColumn {
enum : int { Number, Date, Utc, Band, Call, Sent, Rcvd, Multi, Point, Count };
} // namespace QsoColumn

// The CP932 texts of one grid row, by QsoColumn.
using QsoRowText = std::array<std::string, QsoColumn::Count>;
