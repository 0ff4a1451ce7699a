// SPDX-License-Identifier: GPL-3.0-or-later
// The failures of the start-up that end the program with the settings error message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/translate.hpp"

namespace quentaro {

// Each kind has a fixed number and a short German description that the message shows.
enum class SettingsErrorKind {
    Conversion = 1,    // a text of the settings file that is no value of its kind
    OutOfRange = 2,    // a value beyond the range of its setting
    FileMove = 3,      // a file cannot be moved to its new name
    FileCreate = 4,    // a file cannot be created
    FileRead = 5,      // a file cannot be read
    FileWrite = 6,     // a file cannot be written
    CommandStart = 7,  // the job command cannot be started
};

inline int ErrorNumber(SettingsErrorKind kind) {
    return static_cast<int>(kind);
}

inline std::string ErrorDescription(SettingsErrorKind kind) {
    switch (kind) {
        case SettingsErrorKind::Conversion:
            return Tr("SettingsError", "Wert kann nicht umgewandelt werden");
        case SettingsErrorKind::OutOfRange:
            return Tr("SettingsError", "Wert außerhalb des zulässigen Bereichs");
        case SettingsErrorKind::FileMove:
            return Tr("SettingsError", "Datei kann nicht umbenannt werden");
        case SettingsErrorKind::FileCreate:
            return Tr("SettingsError", "Datei kann nicht angelegt werden");
        case SettingsErrorKind::FileRead:
            return Tr("SettingsError", "Datei kann nicht gelesen werden");
        case SettingsErrorKind::FileWrite:
            return Tr("SettingsError", "Datei kann nicht geschrieben werden");
        case SettingsErrorKind::CommandStart:
            return Tr("SettingsError", "Befehl kann nicht gestartet werden");
    }
    return Tr("SettingsError", "Unbekannter Fehler");
}

// Thrown by the reads and file steps of the start-up; the start-up turns it into the one
// message that names the section it was working on. detail names the key, file or command.
// problem, when given, is a line of its own that shows the value and what was expected
// ("TelDelay=zwanzig: ganze Zahl erwartet, z. B. 20").
class SettingsError : public std::runtime_error {
  public:
    SettingsError(SettingsErrorKind kind, std::string detail, std::string problem = {})
        : std::runtime_error(ErrorDescription(kind)),
          m_kind(kind),
          m_detail(std::move(detail)),
          m_problem(std::move(problem)) {}

    SettingsErrorKind kind() const { return m_kind; }
    const std::string& detail() const { return m_detail; }
    const std::string& problem() const { return m_problem; }

    // The description with the detail: "Wert kann nicht umgewandelt werden (StayOnTop)".
    std::string description() const {
        return m_detail.empty() ? std::string(what()) : std::string(what()) + " (" + m_detail + ")";
    }

    // The settings error message for the section label, with the problem on the next line.
    std::string message(std::string_view label) const;

  private:
    SettingsErrorKind m_kind;
    std::string m_detail;
    std::string m_problem;
};

// The settings error message: label is the section the start-up was working on ("Anzeige",
// "KontoStand", "Tarife", "Laden : <job command>").
std::string SettingsErrorText(std::string_view label, int number, std::string_view description);

// The settings error message with a line of its own below it (nothing added when it is empty).
std::string SettingsErrorText(std::string_view label, int number, std::string_view description,
                              std::string_view nextLine);

}  // namespace quentaro
