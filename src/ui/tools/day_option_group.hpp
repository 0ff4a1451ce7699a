// SPDX-License-Identifier: GPL-3.0-or-later
// The day-type options that the tariff window and the download estimator share.
#pragma once

#include <cstdint>

class QButtonGroup;
class QObject;

namespace quentaro::ui {

class ControlTable;

// The options optReduziert0 to optReduziert3 of a window's table, captioned and shown by the
// tariff's day rule, in one group whose ids are the option numbers; the frame fraReduziert is
// enabled as the rule says. No option is checked yet.
QButtonGroup* DayOptionGroup(const ControlTable& controls, int16_t dayRule, QObject* owner);

}  // namespace quentaro::ui
