// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

#include <cstddef>

// Keeps an edit's text within a number of CP932 bytes: typing past the
// limit is refused, a longer paste is cut at a character boundary.
class Cp932LimitValidator : public QValidator {
public:
    Cp932LimitValidator(size_t maxBytes, QObject* parent);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    size_t Limit;
};
