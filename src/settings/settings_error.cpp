// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_error.hpp"

#include "core/translate.hpp"

namespace quentaro {

// The list fills the placeholders by position, so its order must stay label, number, description,
// and a translation needs %1, %2 and %3.
std::string SettingsErrorText(std::string_view label, int number, std::string_view description) {
    return Arg(Tr("SettingsError",
                  "Fehler in Quentaro.INI Abschnitt : %1No : %2 : %3 Stimmen die Währungs- und "
                  "Datumseinstellungen (. , : DM TT.MM.JJ in der Systemsteuerung/Ländereinstellung  "
                  "Wurden Werte im INI-File freihand geändert ?  Wurde direkt von CD-ROM gestartet, haben "
                  "die Files ein R-Attribut ?"),
               {label, std::to_string(number), description});
}

std::string SettingsErrorText(std::string_view label, int number, std::string_view description,
                              std::string_view nextLine) {
    // Three arguments pick the overload above, so this does not call itself.
    std::string text = SettingsErrorText(label, number, description);
    if (!nextLine.empty()) {
        text += "\n";
        text += nextLine;
    }
    return text;
}

// For TelDelay=zwanzig, ReadInteger throws kind Conversion: the text gets number 1 and "Wert kann
// nicht umgewandelt werden (TelDelay)", then the problem below it.
std::string SettingsError::message(std::string_view label) const {
    return SettingsErrorText(label, ErrorNumber(m_kind), description(), m_problem);
}

}  // namespace quentaro
