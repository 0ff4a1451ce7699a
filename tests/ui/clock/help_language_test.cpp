// SPDX-License-Identifier: GPL-3.0-or-later
// The help window shows the document of the interface's language, and the two documents have
// the same chapters, so that every link of the window and of the contents finds its place.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "locale/ui_language.hpp"
#include "ui/clock/window_services.hpp"
#include "ui_test_app.hpp"

namespace quentaro::ui {
namespace {

// Collects the chapter names and link targets of one help document into a single set, which the
// second test compares between the languages. The "#" is optional in the pattern, so a
// name="inhalt" and an href="#inhalt" both give "inhalt". Being a set, it ignores order and
// repetition. The first test instead opens the real help window once per language and looks at its
// title and text.
QSet<QString> Anchors(const char* resource) {
    QFile file(QString::fromLatin1(resource));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource;
    const QString html = QString::fromUtf8(file.readAll());
    QSet<QString> names;
    static const QRegularExpression anchor(QStringLiteral("<a (?:name|href)=\"#?([^\"]+)\""));
    for (auto it = anchor.globalMatch(html); it.hasNext();) {
        names.insert(it.next().captured(1));
    }
    return names;
}

TEST(HelpLanguage, TheHelpWindowShowsTheDocumentOfTheInterfacesLanguage) {
    QCoreApplication& app = test::TestApp();
    // The interface language belongs to the whole process. The destructor puts German back on
    // every way out, including a failed ASSERT_NE in the loop, so that later tests find the texts
    // they expect.
    struct GermanAgain {
        QCoreApplication& app;
        ~GermanAgain() { InstallUiLanguage(app, UiLanguage::German, {}); }
    } germanAgain{app};
    const struct {
        UiLanguage language;
        const char* title;
        const char* chapter;
        // A heading of the other language's document, whose absence shows that the window did not
        // load the wrong one.
        const char* notThere;
    } cases[] = {
        {UiLanguage::English, "Quentaro 95 – Help", "The files in the data folder",
         "Die Dateien im Datenverzeichnis"},
        {UiLanguage::German, "Quentaro 95 – Hilfe", "Die Dateien im Datenverzeichnis",
         "The files in the data folder"},
    };
    // English comes first, so the German round also proves that the language can be switched back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        InstallUiLanguage(app, c.language, {"quentaro95"});
        HelpService help;
        help.ShowHelpContents();
        auto* browser = qobject_cast<QTextBrowser*>(help.window());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8(c.chapter)));
        EXPECT_FALSE(browser->toPlainText().contains(QString::fromUtf8(c.notThere)));
        help.CloseHelp();
    }
}

TEST(HelpLanguage, BothDocumentsHaveTheSameChaptersAndLinks) {
    test::TestApp();
    const QSet<QString> german = Anchors(":/quentaro/help/quentaro_hilfe.html");
    const QSet<QString> english = Anchors(":/quentaro/help/quentaro_help.html");
    // Two empty sets would be equal too; a known anchor shows that the documents were read and the
    // pattern matched.
    EXPECT_TRUE(german.contains(QStringLiteral("inhalt")));
    EXPECT_EQ(english, german) << "only German: "
                               << QStringList((german - english).values()).join(u' ').toStdString()
                               << "; only English: "
                               << QStringList((english - german).values()).join(u' ').toStdString();
}

}  // namespace
}  // namespace quentaro::ui
