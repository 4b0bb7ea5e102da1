#pragma once

#include <cstdint>

// The code page's two-byte characters, as tables made when the program is built from the
// converter of the Qt it is built with: reading a file then needs no converter, which would
// keep about a megabyte of library and data resident from the first sheet file read.

constexpr int kCp932LeadBytes = 31 + 29;  // 0x81-0x9F and 0xE0-0xFC

// Index of a lead byte (0x81-0x9F, 0xE0-0xFC) in the pair table.
constexpr int cp932LeadIndex(unsigned char lead)
{
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
}

// The UTF-16 unit of a lead byte and trail byte, at [lead index * 256 + trail]; U+FFFD where
// the code page defines no character.
extern const char16_t kCp932PairUnits[kCp932LeadBytes * 256];

// The bytes of a UTF-16 unit outside ASCII, the one-byte katakana and the surrogates: two
// bytes as (first << 8) | second, one byte as itself ('?' where the code page lacks it), 0
// for the few that are written as nothing (a soft hyphen).
extern const uint16_t kCp932UnitBytes[0x10000];
