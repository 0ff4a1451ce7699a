// SPDX-License-Identifier: GPL-3.0-or-later
// ZETEnde, the session-end window: the run's time and costs, with the two amounts to correct.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "clock/clock_services.hpp"
#include "regional/regional_settings.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

class NumericField;

class ZETEnde final : public QDialog {
    Q_OBJECT

  public:
    ZETEnde(const SessionEndView& view, const RegionalSettings& rs, std::function<void()> closeHelp,
            QWidget* parent = nullptr);

    // The corrected amounts after OK; nothing after "Abbruch".
    const std::optional<SessionEndResult>& outcome() const { return m_outcome; }
    QWidget* control(const char* name) const { return m_controls.widget(name); }

  public slots:
    // Only the two buttons leave the window: Escape does nothing.
    void reject() override {}

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void onOk();
    void onCancel();

    RegionalSettings m_rs;
    std::function<void()> m_closeHelp;
    ControlTable m_controls;
    NumericField* m_zet = nullptr;
    NumericField* m_tel = nullptr;
    std::optional<SessionEndResult> m_outcome;
};

}  // namespace quentaro::ui
