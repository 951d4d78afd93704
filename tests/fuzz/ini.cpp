// VELKORA.ini: read, written, read and written again: the second file must
// be the first, or a setting did not survive its own round trip.
#include "contest/SettingsFile.h"
#include "fuzz/FuzzSupport.h"
#include "util/Globals.h"
#include "util/SYSSET.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Defaults(int32_t& filterIndex)
{
    sys = SYSSET{};
    UseEnglish = 1;
    LogFolder[0] = 0;
    filterIndex = 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    std::snprintf(ProgramFolder, sizeof ProgramFolder, "%s", fuzz::Folder().c_str());
    const std::string path = fuzz::WriteInput("VELKORA.ini", data, size);
    int32_t filterIndex = 0;
    Defaults(filterIndex);
    ReadSettings(filterIndex);
    if (!WriteSettings(filterIndex))
        return 0;
    const std::string first = ReadBack(path);
    Defaults(filterIndex);
    ReadSettings(filterIndex);
    if (!WriteSettings(filterIndex))
        std::abort();
    if (ReadBack(path) != first)
        std::abort();
    return 0;
}
