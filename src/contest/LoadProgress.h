// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far a load has come, told to the view while it runs: a log of a few
// hundred thousand records takes long enough that the user must see it
// move. Within one phase every figure only grows; each phase is told every
// kProgressStep records (import/ImportDriver.h) and once at its end.
struct LoadProgress {
    enum class Phase {
        Converting, // a foreign log into the own-format log
        Reading,    // the own-format log into the working log
        Totalizing, // the taken QSOs scored and the documents written
    };
    Phase phase = Phase::Reading;
    // Records read so far and QSOs taken of them: while converting, those
    // of the foreign file; from then on, those of the own-format log.
    long records = 0;
    long taken = 0;
    // Of the phase's work, `done` of `total`: records read while
    // converting or reading; while totalising, QSOs on the log sheet (0
    // while the QSOs are sorted and scored), all once the documents are
    // written. `total` is 0 while it is not known (a foreign log's records).
    long done = 0;
    long total = 0;
};
