// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 text on disk, UTF-8 in memory.
#pragma once

#include <string>
#include <string_view>

namespace quentaro {

// Decodes Windows-1252 bytes into UTF-8. Bytes that the code page leaves undefined become U+FFFD.
std::string Cp1252ToUtf8(std::string_view bytes);

// Encodes UTF-8 text as Windows-1252. Characters the code page cannot hold (and broken UTF-8)
// become '?'.
std::string Utf8ToCp1252(std::string_view text);

// True when the bytes are well-formed UTF-8 and hold at least one non-ASCII character.
bool IsUtf8WithNonAscii(std::string_view bytes);

// Text of a file of the Windows format: UTF-8 when the bytes are UTF-8 with non-ASCII characters
// (files written on Linux), Windows-1252 otherwise.
std::string DecodeWindowsText(std::string_view bytes);

// Number of characters (code points) of UTF-8 text, and its first n characters.
size_t Utf8Length(std::string_view text);
std::string Utf8Left(std::string_view text, size_t n);

}  // namespace quentaro
