// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/day_option_group.hpp"

#include <QButtonGroup>
#include <QRadioButton>

#include <string>

#include "tools/day_options.hpp"
#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {

// Applies the look that DayOptionsFor derives from the day rule to the radio buttons already in
// the table and gathers them in a new group owned by `owner`. Button i gets id i, which lets
// callers turn a click straight into an option number.
QButtonGroup* DayOptionGroup(const ControlTable& controls, int16_t dayRule, QObject* owner) {
    const DayOptionsLook look = DayOptionsFor(dayRule);
    controls.widget("fraReduziert")->setEnabled(look.frameEnabled);
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < kDayOptionCount; ++i) {
        auto* option = controls.get<QRadioButton>(("optReduziert" + std::to_string(i)).c_str());
        option->setText(Q(look.captions[static_cast<size_t>(i)]));
        option->setVisible(look.visible[static_cast<size_t>(i)]);
        group->addButton(option, i);
    }
    return group;
}

}  // namespace quentaro::ui
