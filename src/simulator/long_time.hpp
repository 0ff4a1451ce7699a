// SPDX-License-Identifier: GPL-3.0-or-later
// The regional "Long Time" of the simulator's Zeiten: the locale's long time, without time zone.
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace ravemo {

// The locale's long time pattern with the time-zone field (t, tt, ...) and the blanks around it
// taken out: de_DE gives HH:mm:ss.
QString LongTimeFormat(const QLocale& locale);

QString LongTimeText(const QTime& time, const QLocale& locale = QLocale::system());

}  // namespace ravemo
