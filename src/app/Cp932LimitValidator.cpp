// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Cp932LimitValidator.h"

#include "app/Cp932Edge.h"

Cp932LimitValidator::Cp932LimitValidator(size_t maxBytes, QObject* parent)
    : QValidator(parent)
    , Limit(maxBytes)
{}

QValidator::State Cp932LimitValidator::validate(QString& input, int& pos) const
{
    if (Cp932Edge::Cp932Size(input) <= Limit)
        return Acceptable;
    // A paste that does not fit keeps what fits, not nothing.
    input = Cp932Edge::CutToCp932Size(input, Limit);
    if (pos > input.size())
        pos = static_cast<int>(input.size());
    return Acceptable;
}

void Cp932LimitValidator::fixup(QString& input) const
{
    input = Cp932Edge::CutToCp932Size(input, Limit);
}
