// SPDX-License-Identifier: GPL-3.0-or-later
// VELKORA.ini: read, written, read and written again: the second file must
// be the first, or a setting did not survive its own round trip.
#include "contest/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Defaults(RunSettings& settings)
{
    settings = RunSettings{};
    settings.ProgramFolder = fuzz::Folder();
    settings.Interface = Language::English;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteInput("VELKORA.ini", data, size);
    RunSettings settings;
    Defaults(settings);
    ReadSettings(settings);
    MessageList messages;
    const bool written = WriteSettings(settings, messages);
    fuzz::Word(messages);
    if (!written)
        return 0;
    const std::string first = ReadBack(path);
    Defaults(settings);
    ReadSettings(settings);
    if (!WriteSettings(settings, messages))
        std::abort();
    if (ReadBack(path) != first)
        std::abort();
    return 0;
}
