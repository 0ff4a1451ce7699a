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
// Filenamen" for a country code other than scriptCountry, else "Fehler in <file> Abschnitt :
// <section>, Parameter : <key>". Beyond the bare reading, a script is refused when it has no
// band or no zone, a band value breaks the form "hh:mm-hh:mm" with "|" and one "/", a zone
// line holds fewer prices than price columns or a price that is not a positive number, or the
// unit price is negative. A minute no band covers is found only by the band lookup.
void LoadTariffScript(TariffTables& tables, ZoneList& zoneList, Money& kostenTakt,
                      const ProfileReader& script, int16_t scriptCountry, const std::string& scriptFile,
                      OleDate today);

// The time ranges of one band value ("05:00-08:59|18:00-20:59/02:00-20:59"); empty when the
// value breaks the form or needs a fourth range in a day group. A trailing "; comment" is
// allowed; an empty value gives a band that is never in force.
std::optional<BandRangeList> ParseBandValue(std::string_view value);

// A holiday or special-day value ("24.12", "OSTERN+39", either with "; comment") resolved for a
// year; empty when it is neither form.
std::optional<OleDate> ParseSpecialDay(std::string_view value, int year);

}  // namespace quentaro
