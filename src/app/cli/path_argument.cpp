// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/path_argument.hpp"

namespace quentaro::cli {

namespace {

// Turns raw argument bytes into a QString and back without losing a byte. ArgumentText walks the
// bytes with Utf8SequenceAt and adds each stray byte to kEscapeBase, so 0xE4 becomes U+DCE4;
// PathArgument subtracts the base again. Both directions must keep the same base and the range
// U+DC80 to U+DCFF.
constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

size_t Utf8SequenceAt(std::string_view text, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char c = at(0);
    if (c < 0x80) {
        return 1;
    }
    const size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    // This check comes before the loop reads ahead, so a sequence cut off at the end gives 0. The
    // first byte is read earlier, so i must be below text.size().
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(at(k))) {
            return 0;
        }
    }
    // No overlong form, no surrogate, nothing beyond U+10FFFF.
    if ((c == 0xE0 && at(1) < 0xA0) || (c == 0xED && at(1) >= 0xA0) || (c == 0xF0 && at(1) < 0x90) ||
        (c == 0xF4 && at(1) >= 0x90)) {
        return 0;
    }
    return length;
}

QString ArgumentText(std::string_view bytes) {
    QString text;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        text += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(length));
        i += length;
    }
    return text;
}

QStringList ArgumentsOf(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << ArgumentText(argv[i]);
    }
    return arguments;
}

std::filesystem::path PathArgument(const QString& text) {
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(u - kEscapeBase);
            continue;
        }
        // A pair is taken whole, so its low half is not mistaken for an escaped byte: U+1F480 is
        // D83D DC80.
        const qsizetype length = QChar::isHighSurrogate(u) && i + 1 < text.size() ? 2 : 1;
        bytes += text.mid(i, length).toStdString();
        i += length - 1;
    }
    return bytes;
}

}  // namespace quentaro::cli
