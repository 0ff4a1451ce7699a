// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes of the program, through the UserMessages interface.
#pragma once

#include <QWidget>

#include "core/user_messages.hpp"

namespace quentaro::ui {

class QtUserMessages final : public UserMessages {
  public:
    explicit QtUserMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    MessageResult show(const std::string& text, const std::string& title, MessageIcon icon,
                       MessageButtons buttons) override;

  private:
    QWidget* m_parent;
};

}  // namespace quentaro::ui
