// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: Windows-1252 and UTF-8. Every byte the code page defines comes back from a
// round trip through UTF-8, and UTF-8 text of those characters comes back the other way.
#include <cstdint>
#include <string>

#include "core/ansi_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quentaro;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = Cp1252ToUtf8(bytes);
    const std::string back = Utf8ToCp1252(text);
    if (back.size() != bytes.size()) {
        __builtin_trap();  // one character per byte, whatever the byte
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        if (!undefined && back[i] != bytes[i]) {
            __builtin_trap();  // a defined byte did not survive the round trip
        }
    }
    if (Utf8ToCp1252(Cp1252ToUtf8(back)) != back) {
        __builtin_trap();
    }
    (void)IsUtf8WithNonAscii(bytes);
    const std::string decoded = DecodeWindowsText(bytes);
    const size_t length = Utf8Length(decoded);
    if (Utf8Length(Utf8Left(decoded, length / 2)) != length / 2) {
        __builtin_trap();  // the left part of a text is not as long as asked
    }
    (void)Utf8ToCp1252(bytes);
    return 0;
}
