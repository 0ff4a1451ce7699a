// SPDX-License-Identifier: GPL-3.0-or-later
// The regional long time of Zeiten: the locale's pattern without the time zone.
#include "simulator/long_time.hpp"

#include <gtest/gtest.h>

namespace ravemo {
namespace {

TEST(LongTime, TheLocalePatternWithoutTimeZone) {
    const struct {
        const char* locale;
        const char* text;
    } cases[] = {
        {"de_DE", "14:02:10"},
        {"en_US", "2:02:10 PM"},
        {"en_GB", "14:02:10"},
        {"C", "14:02:10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        const QString format = LongTimeFormat(locale);
        EXPECT_FALSE(format.contains(u't')) << format.toStdString();
        // Newer locale data puts a narrow no-break space before PM.
        const QString text = LongTimeText(QTime(14, 2, 10), locale).replace(QChar(0x202F), u' ');
        EXPECT_EQ(text.toStdString(), c.text);
    }
}

}  // namespace
}  // namespace ravemo
