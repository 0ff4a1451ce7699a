// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/language.hpp"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#ifndef RAVEMO_BUILD_TREE
#error "RAVEMO_BUILD_TREE must be defined by the build"
#endif

namespace ravemo {

namespace {

// The translators of the last InstallLanguage, found again by this name.
constexpr char kTranslatorName[] = "ravemo-language";

// An empty variable counts as unset, so the search in ChooseLanguage moves on to the next one.
bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// "de" of "de_AT.UTF-8@euro" and of "de-CH", in small letters.
std::string LanguageCode(std::string_view name) {
    // Without a separator find_first_of gives npos, and substr then keeps the whole name.
    std::string code(name.substr(0, name.find_first_of("_.@-")));
    for (char& c : code) {
        // Only ASCII letters are mapped, by hand, so the C locale of the process has no influence.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return code;
}

Language OfName(std::string_view name) {
    return LanguageCode(name) == "de" ? Language::German : Language::English;
}

}  // namespace

LanguageVariables ThisProcessLanguageVariables() {
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

Language ChooseLanguage(const LanguageVariables& variables) {
    const char* messages = nullptr;
    // The order is the precedence: LC_ALL="" with LANG=en_US.UTF-8 passes over the empty value and
    // takes LANG.
    for (const char* value : {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (IsSet(value)) {
            messages = value;
            break;
        }
    }
    if (messages == nullptr) {
        return Language::German;
    }
    const std::string code = LanguageCode(messages);
    // The code is already cut at the dot and in small letters, so "C.UTF-8" counts as C too.
    if (code == "c" || code == "posix") {
        return Language::German;
    }
    std::string_view list = IsSet(variables.language) ? variables.language : "";
    // Skips empty entries at the front: "::de:en" loses two colons, then "de" decides. The first
    // entry with text settles it, so "fr:de" gives English. A list of colons alone runs empty and
    // leaves the choice to the locale.
    while (!list.empty()) {
        const size_t colon = list.find(':');
        if (colon != 0) {
            return OfName(list.substr(0, colon));
        }
        list.remove_prefix(1);
    }
    return OfName(messages);
}

QString TranslationsFolder() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString buildTree = QDir::cleanPath(QStringLiteral(RAVEMO_BUILD_TREE));
    // The added slash keeps a sibling folder out: with a build tree /a/build, a program in
    // /a/build2 does not match.
    if (programDir == buildTree || programDir.startsWith(buildTree + QLatin1Char('/'))) {
        return buildTree + QStringLiteral("/translations");
    }
    return QDir::cleanPath(programDir + QStringLiteral("/../share/quentaro/translations"));
}

void InstallLanguage(QCoreApplication& app, Language language) {
    // findChildren returns a list of its own, so deleting the children inside the loop does not
    // disturb it.
    for (QTranslator* old :
         app.findChildren<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const auto install = [&app](const QString& file, const QString& dir) {
        auto* translator = new QTranslator(&app);
        // The name is what lets the next call find and remove this translator; the application
        // owns it as its parent.
        translator->setObjectName(QLatin1String(kTranslatorName));
        if (!translator->load(file, dir)) {
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
        return true;
    };
    if (language == Language::German) {
        // The result is ignored because Ravemo32's own texts are German without a catalog.
        install(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return;
    }
    const QString dir = TranslationsFolder();
    if (!install(QStringLiteral("ravemo32_en"), dir)) {
        std::fprintf(stderr, "Ravemo32: ravemo32_en.qm is missing in %s; the texts stay German.\n",
                     qPrintable(QDir::toNativeSeparators(dir)));
    }
}

}  // namespace ravemo
