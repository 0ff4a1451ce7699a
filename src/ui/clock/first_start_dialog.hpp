// SPDX-License-Identifier: GPL-3.0-or-later
// ZetErstStart, the assistant of the first start: the tariff, the fees and the budget, the link
// to watch and a data plan; "Überspringen" keeps every default.
#pragma once

#include <QDialog>

#include <optional>

#include "tools/first_start.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

class NumericField;

class ZetErstStart final : public QDialog {
    Q_OBJECT

  public:
    explicit ZetErstStart(const FirstStartView& view, QWidget* parent = nullptr);

    // The choice after OK; nothing after "Überspringen" (or Escape, or the window's close).
    const std::optional<FirstStartChoice>& outcome() const { return m_outcome; }
    QWidget* control(const char* name) const { return m_controls.widget(name); }

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void onOk();
    // The figure spent before any session, for the fees the fields hold now.
    void showSpending();
    NumericField* attach(const char* name, FieldLeaveRule rule);
    Money moneyOf(const char* name, Money original) const;

    FirstStartView m_view;
    ControlTable m_controls;
    std::vector<NumericField*> m_fields;
    std::optional<FirstStartChoice> m_outcome;
};

// The assistant as the start-up asks it: the dialog, modal, before any other window.
class DialogFirstStart final : public FirstStartAssistant {
  public:
    std::optional<FirstStartChoice> ask(const FirstStartView& view) override;
};

}  // namespace quentaro::ui
