// SPDX-License-Identifier: GPL-3.0-or-later
// ZetUPD, the fees and budget dialog: edits the fees and hands them back on OK.
#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "clock/fees_update.hpp"
#include "regional/regional_settings.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

// The caller passes in the fees with what the window displays, runs the modal dialog and then
// reads outcome(), which onOk fills and onCancel clears; the fields' rules work on copies of the
// regional settings.
class NumericField;

struct FeesDialogInput {
    FeeValues fees;
    std::string ServiceLabel;
    int16_t ScriptCountry = 0;
    // Shown in the window for information; the dialog does not write to it.
    std::filesystem::path IniFile;
};

class ZetUPD final : public QDialog {
    Q_OBJECT

  public:
    ZetUPD(const FeesDialogInput& input, const RegionalSettings& rs, std::function<void()> closeHelp,
           QWidget* parent = nullptr);

    // The fees after OK; nothing after "Abbruch".
    const std::optional<FeeValues>& outcome() const { return m_outcome; }
    QWidget* control(const char* name) const { return m_controls.widget(name); }

  public slots:
    // Qt calls this for Escape and for the window's close button, so both take the path of
    // "Abbruch" and close the help as well.
    void reject() override { onCancel(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void onOk();
    void onCancel();
    NumericField* attachMoney(const char* name, QWidget* next, bool strictlyPositive);

    RegionalSettings m_rs;
    std::function<void()> m_closeHelp;
    ControlTable m_controls;
    NumericField* m_telTarif = nullptr;
    NumericField* m_kostenTakt = nullptr;
    NumericField* m_zetTarif = nullptr;
    NumericField* m_zetStunde = nullptr;
    NumericField* m_zetFrei = nullptr;
    NumericField* m_budget = nullptr;
    // The exact amounts, for fields whose text was not changed.
    FeeValues m_original;
    std::optional<FeeValues> m_outcome;
};

}  // namespace quentaro::ui
