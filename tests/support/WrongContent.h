// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Contents of files chosen by mistake, which the readers of logs and of
// settings must refuse.

#include <cstddef>
#include <cstdint>
#include <string>

// The start of a PNG picture (signature, header chunk, the start of its
// data): what a file renamed by mistake most often holds.
inline std::string PngStart()
{
    static const unsigned char bytes[] = {
        0x89, 'P',  'N',  'G',  '\r', '\n', 0x1A, '\n', // signature
        0,    0,    0,    13,   'I',  'H',  'D',  'R',  0,    0,    0,    1,    0,    0, 0, 1,    8,    6,
        0,    0,    0,          // 1 x 1, RGBA
        0x1F, 0x15, 0xC4, 0x89, // its CRC
        0,    0,    0,    13,   'I',  'D',  'A',  'T',  0x78, 0x9C, 0x63, 0xF8, 0x0F, 0, 0, 0x01, 0x01, 0,
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// `size` bytes of a fixed pseudo-random sequence.
inline std::string RandomBytes(std::size_t size, unsigned seed = 2025)
{
    std::string bytes(size, '\0');
    uint32_t state = seed;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}
