// SPDX-License-Identifier: GPL-3.0-or-later
// The program's version information as the about box shows it.
#pragma once

#include <string>

namespace quentaro {

struct AboutInfo {
    std::string ProductName;
    std::string FileDescription;
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
    std::string BuildLabel;  // the fixed text in front of "/32"
};

// The version information of Quentaro95, its texts in the interface's language.
AboutInfo ProgramAboutInfo();

// "Version 2.1.4": major, minor and revision as plain decimal numbers.
std::string AboutVersionText(const AboutInfo& info);
// The build label followed by "/32".
std::string AboutBuildText(const AboutInfo& info);

}  // namespace quentaro
