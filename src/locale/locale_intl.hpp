// SPDX-License-Identifier: GPL-3.0-or-later
// The [intl] keys of the virtual WIN.INI taken from the user's locale (Qt Core only).
#pragma once

#include <QLocale>

#include "settings/win_ini.hpp"

namespace quentaro {

// iCountry (the calling code of the territory), sThousand, sDecimal, sTime, iTime, iTLZero,
// s1159, s2359, sDate, sShortDate (in Windows letters), sCurrency, iCurrency, iCurrDigits and
// iNegCurr of a locale. The C locale gives no keys, so that every built-in default applies; a
// key the locale does not let us derive is left out and keeps its default.
IntlKeys LocaleIntlKeys(const QLocale& locale);

// WIN.INI of this user: the keys of QLocale::system(), overridden by the user's win.ini.
WinIniProfile SystemWinIni();

}  // namespace quentaro
