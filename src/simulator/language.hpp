// SPDX-License-Identifier: GPL-3.0-or-later
// The language of Ravemo32's texts: German, in which they are written, or English.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace ravemo {

enum class Language { German, English };

// The variables the user's language comes from; nullptr for one that is unset.
struct LanguageVariables {
    const char* language = nullptr;    // LANGUAGE: languages by preference, separated by ':'
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

LanguageVariables ThisProcessLanguageVariables();

// The locale of messages is the first set one of LC_ALL, LC_MESSAGES and LANG. Unset, C or POSIX
// gives German (and LANGUAGE is ignored then, as the C library ignores it), so that whatever runs
// under C stays as it was; otherwise the first language of LANGUAGE, or the locale itself,
// decides: German for de*, English for every other language.
Language ChooseLanguage(const LanguageVariables& variables);

// Where ravemo32_en.qm lies: the build tree's translations folder while Ravemo32 runs from its
// build tree, else <prefix>/share/quentaro/translations beside <prefix>/bin.
QString TranslationsFolder();

// Installs the texts of the language on the application: for English Ravemo32's catalog, for
// German Qt's German texts (the menu of the port field). A missing catalog is reported on
// standard error and leaves the texts German. A second call replaces what the first installed.
void InstallLanguage(QCoreApplication& app, Language language);

}  // namespace ravemo
