// SPDX-License-Identifier: GPL-3.0-or-later
// The argument forms of the companion: moments, day types, amounts, whole numbers; and ISO texts.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "core/day_type.hpp"
#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "regional/regional_settings.hpp"

namespace quentaro::cli {

// "YYYY-MM-DD HH:MM:SS" in local time (a "T" may stand for the blank; the date also in the regional
// short form, "01.10.26" with German settings), or a moment with its offset from UTC
// ("2026-10-25T01:58:00+02:00", "...Z"), on the real timeline in seconds since 1970 UTC.
// A local time that occurs twice (the hour the clock goes back) is its first occurrence; one the
// clock skips is refused with InputRefused, whose example is the time asked about with the offset
// in force before the clock leapt. Throws UsageError for any other form.
int64_t ParseRealMoment(const QString& text, const std::string& what, const RegionalSettings& rs);
// "YYYY-MM-DD", optionally with a time of day, which is ignored. Throws UsageError.
OleDate ParseDate(const QString& text, const std::string& what, const RegionalSettings& rs);
// -1, 0, 2, 3 or a name: Werktag, SaSo (Sa/So), Spezial, Feiertag, or the name DayTypeName gives
// in the interface's language. Throws UsageError.
DayType ParseDayType(const QString& text);
// A non-negative amount with "." or "," before the decimals ("2.95", "0,12"); more than four
// decimals round half to even. Throws UsageError.
Money ParseAmount(const QString& text, const std::string& what);
// A whole number from min to max. Throws UsageError.
int64_t ParseWhole(const QString& text, const std::string& what, int64_t min, int64_t max);

// "1996-07-24 10:00:00" and "1996-07-24".
std::string IsoMoment(OleDate d);
std::string IsoDate(OleDate d);

// "Werktag", "Sa/So", "Spezial", "Feiertag", in the interface's language.
std::string DayTypeName(DayType t);

}  // namespace quentaro::cli
