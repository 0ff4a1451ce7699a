// SPDX-License-Identifier: GPL-3.0-or-later
// Texts shown to a user: marked where they are written, translated into the interface's language.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quentaro {

using TranslateFunction = std::string (*)(const char* context, const char* source);

// Installed once by a program's main after the language is chosen; before that texts stay German.
// nullptr uninstalls it (tests).
void SetTranslateFunction(TranslateFunction function);

// The text in the interface's language (UTF-8); the German source itself when nothing is installed.
// The context and the source must be string literals, so that the translation tools find them.
std::string Tr(const char* context, const char* source);

// The pattern with %1 ... %9 replaced by the values in order. A translated sentence may put its
// arguments in another order; the values are inserted as they are and never scanned for % again.
// A % not followed by the number of a given value stays as it is.
std::string Arg(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace quentaro
