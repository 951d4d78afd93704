#pragma once

// Puts the program globals a test changes back as they were when the
// object ends, so one test's settings never leak into the next.

#include "util/Globals.h"
#include "util/SYSSET.h"
#include "util/WEBSET.h"

#include <cstring>

class SavedGlobals {
public:
    SavedGlobals()
        : settings_(sys), web_(webset), english_(UseEnglish), time_(StartTime)
    {
        std::memcpy(folder_, ProgramFolder, sizeof folder_);
    }
    ~SavedGlobals()
    {
        sys = settings_;
        webset = web_;
        UseEnglish = english_;
        StartTime = time_;
        std::memcpy(ProgramFolder, folder_, sizeof folder_);
    }
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;

private:
    SYSSET settings_;
    WEBSET web_;
    int32_t english_;
    LOCALTIME time_;
    char folder_[sizeof ProgramFolder];
};
