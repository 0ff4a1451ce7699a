// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/about_info.hpp"

#include "core/translate.hpp"

namespace quentaro {

AboutInfo ProgramAboutInfo() {
    // The build label names the language of the interface; the "/32" that follows marks the
    // 32-bit build of the original release and stays part of the program's name for its users.
    // Built at each call, so that the texts follow the language chosen at start-up.
    return AboutInfo{"Quentaro 95", Tr("AboutInfo", "Ermittlung von Online-Kosten"), 2, 1, 4,
                     Tr("AboutInfo", "Deutsch")};
}

std::string AboutVersionText(const AboutInfo& info) {
    return Arg(Tr("AboutInfo", "Version %1"), {std::to_string(info.Major) + "." + std::to_string(info.Minor) +
                                                   "." + std::to_string(info.Revision)});
}

std::string AboutBuildText(const AboutInfo& info) {
    return info.BuildLabel + "/32";
}

}  // namespace quentaro
