#include "ui/platform/qt_german.hpp"

#include <QLibraryInfo>
#include <QTranslator>

namespace quentaro::ui {

bool InstallQtGerman(QCoreApplication& app) {
    // The interface is German whatever the user's locale says, so the German file is asked for
    // by name rather than by the system's languages.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace quentaro::ui
