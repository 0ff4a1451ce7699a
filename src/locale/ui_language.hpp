// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the interface, German (the language every text is written in) or English, and
// the catalogs that translate a program's texts into it (Qt Core only).
#pragma once

#include <QCoreApplication>
#include <QString>

#include <initializer_list>
#include <string_view>

namespace quentaro {

enum class UiLanguage { German, English };

// The variables the user's language comes from; nullptr for one that is unset.
struct LanguageEnvironment {
    const char* language = nullptr;    // LANGUAGE: languages by preference, separated by ':'
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

// The variables of this process.
LanguageEnvironment ThisProcessLanguageEnvironment();

// [Anzeige] Sprache "de" or "en" (any letter case, blanks around ignored) wins; any other value
// leaves the choice to the environment. There the locale of messages is the first set one of
// LC_ALL, LC_MESSAGES and LANG: unset, empty, C or POSIX (with any codeset) gives German, and
// LANGUAGE is then ignored as the C library ignores it, so that whatever runs under C stays as it
// was. Otherwise the first language of LANGUAGE, or without one the locale itself, decides:
// German for de*, English for every other language.
UiLanguage ChooseUiLanguage(std::string_view setting, const LanguageEnvironment& environment);
UiLanguage ChooseUiLanguage(std::string_view setting);

// The folder of the programs' catalogs: <build tree>/translations while the program runs from
// its build tree, otherwise <prefix>/share/quentaro/translations for a program in <prefix>/bin.
QString TranslationsDir();

// Puts the application's texts into the language: for English the catalogs named ("quentaro95"
// loads quentaro95_en.qm from TranslationsDir()) and Qt's English texts, for German Qt's German
// texts and nothing else (German is the texts' own language). The logic layers' texts (Tr of
// core/translate.hpp) follow through the same catalogs. A second call replaces what the first
// installed. A catalog that is missing is reported on standard error; its texts stay German.
void InstallUiLanguage(QCoreApplication& app, UiLanguage language,
                       std::initializer_list<const char*> catalogs);

}  // namespace quentaro
