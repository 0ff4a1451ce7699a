// SPDX-License-Identifier: GPL-3.0-or-later
// The single writes of the settings file that the user's answers cause: the first start's
// assistant and the dialog "Datentarif und Warnungen".
#pragma once

#include <filesystem>

#include "startup/startup.hpp"
#include "support/fake_clock.hpp"
#include "support/recording_messages.hpp"
#include "tools/first_start.hpp"
#include "tools/plan_settings.hpp"

namespace quentaro::test {

// The assistant's answer: the built-in tariff, other fees and budget, a watched link, a plan.
FirstStartChoice TheFirstStartAnswer(const FirstStartView& view);

// A first start on the folder (no settings file there yet, or one an earlier start left); the
// assistant answers with TheFirstStartAnswer when it is asked.
ProgramState FirstStartOn(const std::filesystem::path& folder, RecordingMessages& messages);

// The dialog's choice: another billing day, plan, blocks, thresholds and the limit action.
PlanSettings TheChosenPlan();

// The start on a folder with SettingsBeforeTheRun, then OK in the dialog with TheChosenPlan:
// the one write the menu does. False when the write failed.
bool ConfirmThePlanOn(const std::filesystem::path& folder);

}  // namespace quentaro::test
