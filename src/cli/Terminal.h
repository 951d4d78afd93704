// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Message boxes print to stderr as "Title: text" in UTF-8; questions are
// answered No (YesNoBox) or Cancel (YesNoCancelBox), since nobody is there
// to answer them.
void InstallTerminalMessageHandler();
