// SPDX-License-Identifier: GPL-3.0-or-later
// The one exception type for conditions that end the program: it carries the message text.
#pragma once

#include <stdexcept>
#include <string>

namespace quentaro {

// Thrown by logic when the program must end at once, without saving. The application shows
// the text with the stop icon under the given title and exits with status 1.
class FatalError : public std::runtime_error {
  public:
    explicit FatalError(const std::string& text, std::string title = "Quentaro")
        : std::runtime_error(text), m_title(std::move(title)) {}
    const std::string& title() const { return m_title; }

  private:
    std::string m_title;
};

}  // namespace quentaro
