// The `quentaro` companion: the command table run over the process's command line.
#include <QCoreApplication>
#include <QStringList>

#include <iostream>

#include "app/cli/command_table.hpp"
#include "core/clock.hpp"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quentaro::SystemClock clock;
    const quentaro::cli::CliEnvironment env =
        quentaro::cli::SystemCliEnvironment(QCoreApplication::applicationFilePath().toStdString(), clock);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return quentaro::cli::RunCli(quentaro::cli::AllCommands(), arguments, env, std::cout, std::cerr);
}
