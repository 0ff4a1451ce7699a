// SPDX-License-Identifier: GPL-3.0-or-later
// ZetStart, the start settings dialog: the timing mode, the COM port and the two delays.
#pragma once

#include <QDialog>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "clock/session_clock.hpp"
#include "regional/regional_settings.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

class NumericField;

class ZetStart final : public QDialog {
    Q_OBJECT

  public:
    // comPortDevices: the [ComPorts] entries, so that the window shows what the chosen port is
    // mapped to (a device or a network link).
    ZetStart(const StartSettings& current, const std::string& serviceLabel, const RegionalSettings& rs,
             std::function<void()> closeHelp, std::map<int, std::string> comPortDevices = {},
             QWidget* parent = nullptr);

    // The chosen settings after OK; nothing after "Abbruch".
    const std::optional<StartSettings>& outcome() const { return m_outcome; }
    QWidget* control(const char* name) const { return m_controls.widget(name); }

  public slots:
    void reject() override { onCancel(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void selectStartMode(int index);
    void selectComPort(int index);
    void onOk();
    void onCancel();

    RegionalSettings m_rs;
    std::function<void()> m_closeHelp;
    std::map<int, std::string> m_comPortDevices;
    ControlTable m_controls;
    int16_t m_selStartMode = 0;
    int16_t m_selComPort = 0;
    NumericField* m_telDelay = nullptr;
    NumericField* m_zetDelay = nullptr;
    std::optional<StartSettings> m_outcome;
};

}  // namespace quentaro::ui
