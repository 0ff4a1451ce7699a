// SPDX-License-Identifier: GPL-3.0-or-later
// The `quentaro` companion: the command table run over the process's command line.
#include <QCoreApplication>
#include <QStringList>

#include <iostream>

#include "app/cli/command_table.hpp"
#include "app/cli/path_argument.hpp"
#include "core/clock.hpp"
#include "locale/ui_language.hpp"

int main(int argc, char** argv) {
    // The arguments as bytes, before Qt reads them as text of the locale.
    const QStringList arguments = quentaro::cli::ArgumentsOf(argc, argv);
    QCoreApplication app(argc, argv);
    const quentaro::SystemClock clock;
    const quentaro::cli::CliEnvironment env =
        quentaro::cli::SystemCliEnvironment(QCoreApplication::applicationFilePath().toStdString(), clock);
    // The language as the meter chooses it, with the setting of the settings file it reads.
    quentaro::InstallUiLanguage(app, quentaro::ChooseUiLanguage(env.language),
                                {"quentaro", "quentaro_logic"});
    return quentaro::cli::RunCli(quentaro::cli::AllCommands(), arguments, env, std::cout, std::cerr);
}
