#pragma once

// Puts every program global a test may change back as it was when the
// object was made, so one test's settings never leak into the next.

#include "util/Globals.h"
#include "util/SYSSET.h"
#include "util/WEBSET.h"

#include <cstring>

class SavedGlobals {
public:
    SavedGlobals()
        : settings_(sys)
        , web_(webset)
        , language_(LocaleLanguage)
        , english_(UseEnglish)
        , time_(StartTime)
    {
        std::memcpy(folder_, ProgramFolder, sizeof folder_);
        std::memcpy(logFolder_, LogFolder, sizeof logFolder_);
    }
    ~SavedGlobals()
    {
        sys = settings_;
        webset = web_;
        LocaleLanguage = language_;
        UseEnglish = english_;
        StartTime = time_;
        std::memcpy(ProgramFolder, folder_, sizeof folder_);
        std::memcpy(LogFolder, logFolder_, sizeof logFolder_);
    }
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;

private:
    SYSSET settings_;
    WEBSET web_;
    int32_t language_;
    int32_t english_;
    LOCALTIME time_;
    char folder_[sizeof ProgramFolder];
    char logFolder_[sizeof LogFolder];
};
