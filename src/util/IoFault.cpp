// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/IoFault.h"

#include <cerrno>

namespace {

long counted = 0;
long failAt = 0;
bool failRest = false;

} // namespace

bool IoStepFails(IoStep step)
{
    // Counts every call, armed or not.
    ++counted;
    // With failAt 3, only the third call fails; with failRest, the third and every later one.
    if (failAt == 0 || counted < failAt || (counted > failAt && !failRest))
        return false;
    errno = step == IoStep::Write || step == IoStep::Flush ? ENOSPC : EIO;
    return true;
}

void ArmIoFault(long at, bool rest)
{
    counted = 0;
    failAt = at;
    failRest = rest;
}

long IoStepsCounted()
{
    return counted;
}
