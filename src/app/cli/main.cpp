// The `quentaro` companion: the command table run over the process's command line.
#include <QCoreApplication>
#include <QStringList>

#include <iostream>

#include "app/cli/command_table.hpp"
#include "app/cli/path_argument.hpp"
#include "core/clock.hpp"

int main(int argc, char** argv) {
    // The arguments as bytes, before Qt reads them as text of the locale.
    const QStringList arguments = quentaro::cli::ArgumentsOf(argc, argv);
    QCoreApplication app(argc, argv);
    const quentaro::SystemClock clock;
    const quentaro::cli::CliEnvironment env =
        quentaro::cli::SystemCliEnvironment(QCoreApplication::applicationFilePath().toStdString(), clock);
    return quentaro::cli::RunCli(quentaro::cli::AllCommands(), arguments, env, std::cout, std::cerr);
}
