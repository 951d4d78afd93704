// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seam through which tests make the program's file output fail the way
// a full disk, an I/O error or a dying process makes it fail. Every write,
// flush, rename, resize and close of a user's file (logs, documents) asks
// IoStepFails first; the steps are counted, so a test can walk them all:
// arm step n, run the operation, check the file, repeat for every n.

enum class IoStep { Write, Flush, Rename, Resize, Close };

// True when this step is to fail; errno is then set (ENOSPC for a write or
// flush, EIO otherwise), as the system would have set it.
bool IoStepFails(IoStep step);

// Tests only: from now on, step number `failAt` (counted from 1 after this
// call) fails; with `failRest` every later step fails too, as if the process
// had died there. failAt 0 disarms. Also resets the count.
void ArmIoFault(long failAt, bool failRest);
// Steps counted since the last ArmIoFault.
long IoStepsCounted();
