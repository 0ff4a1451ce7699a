// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the companion in-process over a command line, as its command tests do.
#pragma once

#include <QStringList>

#include <sstream>
#include <string>
#include <vector>

#include "app/cli/command_table.hpp"
#include "app/cli/path_argument.hpp"
#include "core/clock.hpp"

namespace quentaro::cli {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline QStringList ArgumentList(const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) {
        list << ArgumentText(a);
    }
    return list;
}

// The exit status and both outputs of one run, with the clock given as today.
inline Outcome RunCompanion(const std::vector<std::string>& args, CliEnvironment env, const Clock& clock) {
    std::ostringstream out;
    std::ostringstream err;
    env.clock = &clock;
    const int status = RunCli(AllCommands(), ArgumentList(args), env, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace quentaro::cli
