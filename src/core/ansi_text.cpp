// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ansi_text.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace quentaro {

namespace {

// Code points of the bytes 0x80..0x9F; 0 marks a byte that Windows-1252 leaves undefined.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Picks the shortest UTF-8 form by the size of the code point. It does not check for surrogates or
// values past U+10FFFF; the caller must pass a valid one.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC takes this branch: the top four bits give E2, the next six 82, the last six AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at pos; returns the code point and advances pos, or returns
// U+110000 for a malformed sequence (advancing by one byte).
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    // The caller guarantees pos < s.size(). The cast keeps bytes from 0x80 up from turning
    // negative where char is signed.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte gives the length and the first payload bits; min is the smallest code point
    // that needs that length.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++pos;
        return 0x110000;
    }
    // A sequence cut off by the end of the text must be caught before the loop reads past it.
    if (pos + static_cast<size_t>(len) > s.size()) {
        ++pos;
        return 0x110000;
    }
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a possible start.
            ++pos;
            return 0x110000;
        }
        // Six more bits per byte: C3 A4 starts with 3 and becomes 0xE4.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below its min of 0x80), values past Unicode's
    // end and UTF-16 surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0x110000;
    }
    pos += static_cast<size_t>(len);
    return cp;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else if (b < 0xA0) {
            const char32_t cp = kHigh[b - 0x80];
            AppendUtf8(out, cp == 0 ? 0xFFFD : cp);
        } else {
            // From 0xA0 up the byte equals its code point: E4 is U+00E4 and is written as C3 A4.
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = NextCodePoint(text, pos);
        // U+0080 to U+009F are left out here, since those byte values stand for other characters
        // in the code page; they end as '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        // Stays '?' for the malformed marker too, once per skipped byte: a lone E2 82 gives two.
        char mapped = '?';
        for (size_t i = 0; i < kHigh.size(); ++i) {
            if (kHigh[i] != 0 && kHigh[i] == cp) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

bool IsUtf8WithNonAscii(std::string_view bytes) {
    bool nonAscii = false;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // A settings file is ASCII but for a few values: its runs of ASCII go eight bytes a step.
        uint64_t word = 0;
        // The size check must come first, as it guards the eight-byte read; memcpy allows any
        // alignment. The mask tests the top bit of each byte, so byte order does not matter, and
        // an all-ASCII step leaves pos at a character's start.
        if (pos + sizeof word <= bytes.size() &&
            (std::memcpy(&word, bytes.data() + pos, sizeof word), (word & 0x8080808080808080ULL) == 0)) {
            pos += sizeof word;
            continue;
        }
        const char32_t cp = NextCodePoint(bytes, pos);
        if (cp == 0x110000) {
            return false;
        }
        nonAscii = nonAscii || cp >= 0x80;
    }
    // Empty or pure ASCII input gives false.
    return nonAscii;
}

std::string DecodeWindowsText(std::string_view bytes) {
    // One malformed sequence makes the whole text Windows-1252: a lone E4 is converted, while C3
    // A4 is kept as one UTF-8 character. Pure ASCII comes out the same either way.
    return IsUtf8WithNonAscii(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

size_t Utf8Length(std::string_view text) {
    size_t n = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // Called only to advance pos; a malformed byte counts as one character.
        NextCodePoint(text, pos);
        ++n;
    }
    return n;
}

// Cuts only between decoded characters, so a valid sequence is never split: n = 2 keeps three
// bytes of "aäb". An n past the end returns the whole text.
std::string Utf8Left(std::string_view text, size_t n) {
    size_t pos = 0;
    for (size_t i = 0; i < n && pos < text.size(); ++i) {
        NextCodePoint(text, pos);
    }
    return std::string(text.substr(0, pos));
}

}  // namespace quentaro
