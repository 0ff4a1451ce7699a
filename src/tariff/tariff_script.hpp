// SPDX-License-Identifier: GPL-3.0-or-later
// The tariff script: a profile file that describes a telephone tariff.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "settings/profile_file.hpp"
#include "tariff/tariff_tables.hpp"

namespace quentaro {

// Reads the script into fresh tables (ScriptCountry and ScriptFile included), puts its zone
// names into the zone list in zone order (replacing what the list held) and sets kostenTakt.
// Holidays and special days are resolved for the year of `today`.
//
// Every fault throws FatalError with the meter's message: "Ländercode in <file> paßt nicht zum
// Filenamen" for a country code other than scriptCountry, "Fehler in <file> Reduziert/Feiertage"
// for a day rule outside 0 to 4, else "Fehler in <file> Abschnitt : <section>, Parameter :
// <key>". Below the message a second line shows the value and the form expected
// ("KostenTakt=0,12: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12"). A value is
// refused unless it is read to its end (a "; comment" may follow): whole numbers, the unit
// price (a number with a point, at most 9 characters, not negative), band values of the form
// "hh:mm-hh:mm" with "|" and one "/", dates that exist in every year, and zone lines with a
// positive number with a point for every price column. A script is refused too when it has no
// band or no zone, or a band or zone value beyond 254 characters. A minute no band covers is
// found only by the band lookup.
void LoadTariffScript(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt,
                      const ProfileReader& script, int16_t scriptCountry, const std::string& scriptFile,
                      OleDate today);

// The time ranges of one band value ("05:00-08:59|18:00-20:59/02:00-20:59"); empty when the
// value breaks the form or needs a fourth range in a day group, with the reason in *problem
// ("»25:99« ist keine Uhrzeit: ..."). A trailing "; comment" is allowed; an empty value gives a
// band that is never in force.
std::optional<BandRangeList> ParseBandValue(std::string_view value, std::string* problem = nullptr);

// A holiday or special-day value ("24.12", "OSTERN+39", either with "; comment") resolved for a
// year; empty when it is neither form or names a day that not every year has (31.04, 29.02),
// with the reason in *problem.
std::optional<OleDate> ParseSpecialDay(std::string_view value, int year, std::string* problem = nullptr);

}  // namespace quentaro
