// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/ui_language.hpp"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/translate.hpp"

namespace quentaro {

namespace {

// The translators of the last InstallUiLanguage are the application's children by this name,
// so that the next call finds and removes them.
constexpr char kTranslatorName[] = "quentaro-ui-language";

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Folds only A to Z, byte by byte, so the result does not depend on the process locale and UTF-8
// bytes pass through unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The language part of a locale or language name: "de" of "de_AT.UTF-8@euro" and of "de-CH".
std::string LanguageCode(std::string_view name) {
    // Without a separator, end is npos and the whole name is taken. The dot in the set also cuts
    // "C.UTF-8" to "c", which the C and POSIX test in ChooseUiLanguage relies on.
    const size_t end = name.find_first_of("_.@-");
    return Lower(name.substr(0, end));
}

UiLanguage LanguageOfName(std::string_view name) {
    return LanguageCode(name) == "de" ? UiLanguage::German : UiLanguage::English;
}

// Qt returns the source text when no installed translator knows it, so an untranslated text comes
// out in German.
std::string TranslateWithQt(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace

LanguageEnvironment ThisProcessLanguageEnvironment() {
    // The order must match the fields of LanguageEnvironment. The pointers belong to the process
    // environment and may go stale once it is changed.
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

UiLanguage ChooseUiLanguage(std::string_view setting, const LanguageEnvironment& environment) {
    const std::string chosen = Lower(Trimmed(setting));
    if (chosen == "de") {
        return UiLanguage::German;
    }
    if (chosen == "en") {
        return UiLanguage::English;
    }
    const char* messages = nullptr;
    // The list order is the precedence, and the first set variable ends the search even if it
    // names C: LC_ALL=C with LANG=en_US gives German.
    for (const char* value : {environment.lcAll, environment.lcMessages, environment.lang}) {
        if (IsSet(value)) {
            messages = value;
            break;
        }
    }
    if (messages == nullptr) {
        return UiLanguage::German;
    }
    const std::string code = LanguageCode(messages);
    if (code == "c" || code == "posix") {
        return UiLanguage::German;
    }
    if (IsSet(environment.language)) {
        std::string_view list(environment.language);
        while (!list.empty()) {
            const size_t colon = list.find(':');
            const std::string_view first = list.substr(0, colon);
            // Empty entries are skipped, and the first real one decides alone: ":en:de" gives
            // English, and so does "fr:de", although German comes second.
            if (!first.empty()) {
                return LanguageOfName(first);
            }
            // The npos case needs its own branch: npos + 1 wraps to 0 and would start the same
            // list again without end.
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    return LanguageOfName(messages);
}

UiLanguage ChooseUiLanguage(std::string_view setting) {
    return ChooseUiLanguage(setting, ThisProcessLanguageEnvironment());
}

QString TranslationsDir() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString buildTree = QDir::cleanPath(QStringLiteral(QUENTARO_BUILD_TREE));
    // The slash keeps a sibling folder out: with the build tree /src/build, a program in
    // /src/build2 does not match.
    if (programDir == buildTree || programDir.startsWith(buildTree + QLatin1Char('/'))) {
        return buildTree + QStringLiteral("/translations");
    }
    return QDir::cleanPath(programDir + QStringLiteral("/../share/quentaro/translations"));
}

void InstallUiLanguage(QCoreApplication& app, UiLanguage language,
                       std::initializer_list<const char*> catalogs) {
    // findChildren returns a list of its own, so deleting the children inside the loop does not
    // disturb it.
    for (QTranslator* old :
         app.findChildren<QTranslator*>(QLatin1String(kTranslatorName), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    const auto install = [&app](const QString& file, const QString& dir) {
        // The application owns the translator as its parent. One that fails to load is deleted at
        // once, so only installed ones carry the name.
        auto* translator = new QTranslator(&app);
        translator->setObjectName(QLatin1String(kTranslatorName));
        if (!translator->load(file, dir)) {
            delete translator;
            return false;
        }
        QCoreApplication::installTranslator(translator);
        return true;
    };
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == UiLanguage::German) {
        // Without Qt's German file (qt6-translations-l10n) Qt's few own texts stay English.
        install(QStringLiteral("qtbase_de"), qtDir);
        // Drops the function that an earlier call for English may have set.
        SetTranslateFunction(nullptr);
        return;
    }
    // The result is ignored because Qt's own texts are English already. Qt searches the translator
    // installed last first, so the program's catalogs below take precedence over this one.
    install(QStringLiteral("qtbase_en"), qtDir);
    const QString dir = TranslationsDir();
    for (const char* catalog : catalogs) {
        const QString file = QString::fromUtf8(catalog) + QStringLiteral("_en");
        // A missing catalog does not end the loop; the remaining ones are still installed.
        if (!install(file, dir)) {
            const QString text = QCoreApplication::translate("UiLanguage",
                                                             "%1: Die Übersetzung %2.qm fehlt in %3; "
                                                             "ihre Texte bleiben deutsch.")
                                     .arg(QCoreApplication::applicationName(), file, dir);
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    }
    SetTranslateFunction(&TranslateWithQt);
}

}  // namespace quentaro
