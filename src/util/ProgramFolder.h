// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the program's files live (the settings file, the help texts,
// ARRL.DX, the working and converted logs, the output documents).

// The program's own files in the program folder.
inline constexpr const char* kArrlDxFile = "ARRL.DX"; // the DXCC entity list
inline constexpr const char* kSettingsFile = "VELKORA.ini";
inline constexpr const char* kWorkLogFile = "KIRPA.$$$";        // the working log
inline constexpr const char* kConvertedLogFile = "VELKORA.LGD"; // a foreign log, converted
// Beside the per-user ARRL.DX: the size and hash of the list copied there.
inline constexpr const char* kDxListRecordSuffix = ".installed";
inline constexpr const char* kHelpTextJa = "VELKORA.TXT";
inline constexpr const char* kHelpTextEn = "EVELKORA.TXT";

// How the per-user folder is named to the user (UserDataFolder).
#ifdef _WIN32
inline constexpr const char* kUserFolderShown = "%APPDATA%\\velkora\\";
#else
inline constexpr const char* kUserFolderShown = "~/.local/share/velkora/";
#endif

// The path of the running executable: /proc/self/exe on Linux,
// GetModuleFileName on Windows; the empty text when it cannot be had.
// Returns out.
char* ExecutablePath(char* out, int size);

// Sets `folder` to the folder of exePath (ending in the separator;
// the empty text, i.e. the current folder, when exePath has no folder
// part). When that folder is not writable (write denied, or no write
// permission bit at all) the per-user folder UserDataFolder() is used
// instead: it is created when missing and seeded from the executable's
// folder with ARRL.DX, VELKORA.TXT, EVELKORA.TXT and VELKORA.ini when they
// are missing there. An installed program (no ARRL.DX beside the executable, one in
// <prefix>/share/velkora/ beside its bin/) always uses the per-user folder,
// seeded from share/velkora/, writable installation folder or not.
// The per-user ARRL.DX follows the installed one: it is replaced when the
// installed list differs from the one copied there before and the user has
// not changed that copy (a record of what was copied, ARRL.DX.installed,
// lies beside it); a copy the user changed is kept, and `newerDxList`
// (when given) is set to the installed list it was kept over.
// Which folder `folder` became. Beside: the executable's folder (also when
// that is not writable and no per-user folder could be had: reading works,
// writing reports its failure). None: an installed program has no per-user
// folder (`folder` is then empty). Carried: PerUser, into which the
// settings file of the executable's folder, which takes no new file, was
// copied just now (the user's settings go on where they can be written).
enum class ProgramFolderFound { None, Beside, PerUser, Carried };
ProgramFolderFound FindProgramFolder(const char* exePath, std::string& folder, std::string* newerDxList = nullptr);

// ($XDG_DATA_HOME or $HOME/.local/share)/velkora/ with the separator at its
// end, into out (size bytes); false when neither variable is set or it
// does not fit. Windows: %APPDATA%\velkora\.
bool UserDataFolder(char* out, int size);
