// SPDX-License-Identifier: GPL-3.0-or-later
// UserMessages that records every message and answers with a preset result.
#pragma once

#include <string>
#include <vector>

#include "core/user_messages.hpp"

namespace quentaro::test {

struct RecordedMessage {
    std::string text;
    std::string title;
    MessageIcon icon;
    MessageButtons buttons;
};

class RecordingMessages final : public UserMessages {
  public:
    MessageResult show(const std::string& text, const std::string& title, MessageIcon icon,
                       MessageButtons buttons) override {
        messages.push_back({text, title, icon, buttons});
        return answer;
    }
    std::vector<RecordedMessage> messages;
    MessageResult answer = MessageResult::Ok;
};

}  // namespace quentaro::test
