// SPDX-License-Identifier: GPL-3.0-or-later
// ZetDatentarif, the dialog "Datentarif und Warnungen": the billing day, the volume plan, the
// alert thresholds and the action at the limit; it hands them back on OK.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "regional/regional_settings.hpp"
#include "tools/plan_settings.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

class NumericField;

class ZetDatentarif final : public QDialog {
    Q_OBJECT

  public:
    ZetDatentarif(const PlanSettings& current, const RegionalSettings& rs, std::function<void()> closeHelp,
                  QWidget* parent = nullptr);

    // The settings after OK; nothing after "Abbruch".
    const std::optional<PlanSettings>& outcome() const { return m_outcome; }
    QWidget* control(const char* name) const { return m_controls.widget(name); }

  public slots:
    void reject() override { onCancel(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void onOk();
    void onCancel();
    NumericField* attach(const char* name, FieldLeaveRule rule);

    RegionalSettings m_rs;
    std::function<void()> m_closeHelp;
    ControlTable m_controls;
    PlanSettings m_original;
    NumericField* m_stichtag = nullptr;
    NumericField* m_inklusive = nullptr;
    NumericField* m_blockgroesse = nullptr;
    NumericField* m_blockpreis = nullptr;
    NumericField* m_schwellen = nullptr;
    std::optional<PlanSettings> m_outcome;
};

}  // namespace quentaro::ui
