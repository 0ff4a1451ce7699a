// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the `quentaro` companion: a table of names, options and handlers.
#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/cli/cli_environment.hpp"

namespace quentaro::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // input refused; the message on standard error
inline constexpr int kExitUsage = 2;    // the command line cannot be read

// A command line the command cannot read (exit status 2).
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Input that the command refuses (exit status 1). FatalError of the logic is refused the same way.
class InputRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    const char* name;       // "zone" for --zone
    const char* valueName;  // "N"; nullptr for a flag
    const char* description;
};

// What a handler works with: the parsed command line, the environment and the output.
struct CommandContext {
    const QCommandLineParser& parser;
    QStringList arguments;  // the positional arguments after the command name
    bool json;
    const CliEnvironment& env;
    std::ostream& out;
};

struct Command {
    const char* name;                 // "price"
    const char* synopsis;             // "VON BIS [--zone N] ..."
    const char* summary;              // one German line for the command list
    std::vector<OptionSpec> options;  // besides --json and --help
    int minArguments;
    int maxArguments;
    int (*run)(CommandContext&);  // the exit status; may throw UsageError, InputRefused, FatalError
    const char* details = nullptr;  // German lines that --help shows after the options
};

using CommandTable = std::vector<Command>;

// Each command file adds its commands to the table; AllCommands calls these in order.
void AddPricingCommands(CommandTable& table);
void AddLogCommands(CommandTable& table);

CommandTable AllCommands();

// Runs the command line (the arguments after the program name) against the table and gives the
// exit status. Results go to out, messages to err.
int RunCli(const CommandTable& table, const QStringList& arguments, const CliEnvironment& env,
           std::ostream& out, std::ostream& err);

}  // namespace quentaro::cli
