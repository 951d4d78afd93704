// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Puts CWaitCursor's hour-glass on the screen through Qt's override cursor.
class QtWaitCursor {
public:
    // Installs the cursor hooks of CWaitCursor.
    static void Install();
};
