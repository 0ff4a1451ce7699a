#include "tools/about_info.hpp"

namespace quentaro {

const AboutInfo& ProgramAboutInfo() {
    // The German edition; the "/32" that follows marks the 32-bit build of the original release
    // and stays part of the program's name for its users.
    static const AboutInfo info{"Quentaro 95", "Ermittlung von Online-Kosten", 2, 1, 4, "Deutsch"};
    return info;
}

std::string AboutVersionText(const AboutInfo& info) {
    return "Version " + std::to_string(info.Major) + "." + std::to_string(info.Minor) + "." +
           std::to_string(info.Revision);
}

std::string AboutBuildText(const AboutInfo& info) {
    return info.BuildLabel + "/32";
}

}  // namespace quentaro
