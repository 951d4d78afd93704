// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks a printf-style function so the compiler checks its arguments
// against the format: f is the position of the format, a that of the first
// argument (member functions count `this` as 1).
#if defined(__GNUC__)
#define VELKORA_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define VELKORA_PRINTF(f, a)
#endif
