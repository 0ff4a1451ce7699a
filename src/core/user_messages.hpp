// SPDX-License-Identifier: GPL-3.0-or-later
// Warnings and questions to the user, behind an interface so that logic can be tested.
#pragma once

#include <string>

namespace quentaro {

enum class MessageIcon { Critical, Exclamation, Question, Information };
enum class MessageButtons { Ok, OkCancel };
enum class MessageResult { Ok, Cancel };

class UserMessages {
  public:
    virtual ~UserMessages() = default;
    // Shows a message box and waits for the answer. A title of "" means the program title "Quentaro".
    virtual MessageResult show(const std::string& text, const std::string& title, MessageIcon icon,
                               MessageButtons buttons) = 0;

    void warn(const std::string& text, const std::string& title = "") {
        show(text, title, MessageIcon::Exclamation, MessageButtons::Ok);
    }
};

}  // namespace quentaro
