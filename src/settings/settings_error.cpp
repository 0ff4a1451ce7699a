#include "settings/settings_error.hpp"

namespace quentaro {

std::string SettingsErrorText(std::string_view label, int number, std::string_view description) {
    return "Fehler in Quentaro.INI Abschnitt : " + std::string(label) + "No : " + std::to_string(number) +
           " : " + std::string(description) +
           " Stimmen die Währungs- und Datumseinstellungen (. , : DM TT.MM.JJ in der "
           "Systemsteuerung/Ländereinstellung " +
           " Wurden Werte im INI-File freihand geändert ? " +
           " Wurde direkt von CD-ROM gestartet, haben die Files ein R-Attribut ?";
}

std::string SettingsErrorText(std::string_view label, int number, std::string_view description,
                              std::string_view nextLine) {
    std::string text = SettingsErrorText(label, number, description);
    if (!nextLine.empty()) {
        text += "\n";
        text += nextLine;
    }
    return text;
}

std::string SettingsError::message(std::string_view label) const {
    return SettingsErrorText(label, ErrorNumber(m_kind), description(), m_problem);
}

}  // namespace quentaro
