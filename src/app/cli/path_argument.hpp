// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line arguments as the bytes they are: a file name that is not UTF-8 still names its file.
#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string_view>

namespace quentaro::cli {

// The bytes of one argument as text: UTF-8 as it is, each byte that is no part of valid UTF-8
// as the lone surrogate U+DC80 + byte, so that PathArgument gives the bytes back.
QString ArgumentText(std::string_view bytes);
// The arguments after the program name, each through ArgumentText.
QStringList ArgumentsOf(int argc, const char* const* argv);
// The file an argument names, byte for byte.
std::filesystem::path PathArgument(const QString& text);

// The length of the valid UTF-8 sequence at text[i], 0 when the byte there starts none.
size_t Utf8SequenceAt(std::string_view text, size_t i);

}  // namespace quentaro::cli
