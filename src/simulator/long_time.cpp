// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/long_time.hpp"

namespace ravemo {

// Walks the locale's pattern once and drops each t outside quotes, while quoted literal text keeps
// its own. LongTimeText formats with the result.
QString LongTimeFormat(const QLocale& locale) {
    const QString pattern = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
        }
        if (quoted || c != u't') {
            out += c;
        }
    }
    // Whatever framed the zone goes with it.
    out.replace(QStringLiteral("()"), QString());
    out.replace(QStringLiteral("[]"), QString());
    out = out.simplified();
    // A pattern that held nothing but the zone would be empty here, hence the fixed format.
    return out.isEmpty() ? QStringLiteral("HH:mm:ss") : out;
}

QString LongTimeText(const QTime& time, const QLocale& locale) {
    return locale.toString(time, LongTimeFormat(locale));
}

}  // namespace ravemo
