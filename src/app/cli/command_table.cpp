// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/command_table.hpp"

#include <QCommandLineOption>
#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/cli/cli_text.hpp"
#include "app/cli/json_writer.hpp"
#include "core/fatal_error.hpp"

#ifndef QUENTARO_VERSION
#error "QUENTARO_VERSION must be defined by the build"
#endif

namespace quentaro::cli {

namespace {

// Reads the companion's command line and runs the chosen handler. RunCli answers general help and
// version itself, finds the command by the first argument, builds a parser from that command's
// options and calls its run function with the parsed context. Handlers signal refusals by
// exceptions, which RunCli turns into exit statuses. Error messages go through Fail, which writes
// text or JSON and returns the status; Usage adds the command's synopsis. Help and parser read the
// same table entries, so an option added there appears in both.
std::string Utf8(const QString& s) {
    return s.toStdString();
}

// A text that already fills the width comes back unchanged, without a separating blank.
std::string Padded(std::string text, size_t width) {
    // The column counts characters, not the bytes of umlauts.
    size_t chars = 0;
    for (const unsigned char c : text) {
        // The later bytes of a UTF-8 character have the form 10xxxxxx and are not counted: "ü" is
        // the bytes C3 BC, and only C3 adds one.
        chars += (c & 0xC0) != 0x80;
    }
    if (chars < width) {
        text.append(width - chars, ' ');
    }
    return text;
}

// A text of the command table (marked where the table is written) in the interface's language.
std::string Shown(const char* source) {
    // The context "Commands" must be the one under which the table's texts are marked; without a
    // translation Qt returns the source text.
    return QCoreApplication::translate("Commands", source).toStdString();
}

// The summary as the sentence that opens a command's help: the list of commands shows it as a
// phrase, which in English (and in one German case) starts in lower case.
std::string SummarySentence(const Command& c) {
    std::string text = Shown(c.summary);
    // Only the letters a to z are raised. The first byte of an umlaut lies outside that range, so
    // a multi-byte character is left whole.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text + ".";
}

std::string GeneralHelp(const CommandTable& table) {
    std::string text = Filled(QCoreApplication::translate(
        "CommandTable",
        "Aufruf: quentaro BEFEHL [ARGUMENTE] [--json]\n"
        "\n"
        "Antworten des Online-Kostenzählers Quentaro, ohne ein Fenster zu öffnen.\n"
        "\n"
        "Befehle:\n"));
    for (const Command& c : table) {
        // Names must stay shorter than 14 characters, or they run into their summary.
        text += "  " + Padded(c.name, 14) + Shown(c.summary) + "\n";
    }
    text += "\n";
    text += Filled(QCoreApplication::translate(
        "CommandTable",
        "Zeiten in Ortszeit als JJJJ-MM-TT HH:MM:SS (ein T darf für das Leerzeichen stehen); »price«\n"
        "nimmt auch den Abstand zu UTC an (2026-10-25T01:58:00+02:00) und rechnet die wirkliche Dauer.\n"
        "--json gibt ein JSON-Objekt aus, einen Fehler als JSON-Objekt auf der Fehlerausgabe;\n"
        "die Hilfe (--help) ist immer Text.\n"
        "»quentaro BEFEHL --help« zeigt die Optionen eines Befehls.\n"
        "Exit-Status: 0 erledigt, 1 Eingabe abgelehnt, 2 Aufruf fehlerhaft.\n"));
    return text;
}

// Shared by the help and the usage errors, so both show the same call.
std::string Synopsis(const Command& c) {
    return std::string("quentaro ") + c.name + " " + Shown(c.synopsis);
}

// The lines for --json and --help are written by hand because RunCli gives these two options to
// every command and the table does not list them.
std::string CommandHelp(const Command& c) {
    std::string text = Filled(QCoreApplication::translate("CommandTable", "Aufruf: %1"), {Synopsis(c)}) +
                       "\n" + SummarySentence(c) + "\n\n" +
                       Filled(QCoreApplication::translate("CommandTable", "Optionen:")) + "\n";
    for (const OptionSpec& o : c.options) {
        // A flag has no valueName and is shown by its name alone.
        std::string left =
            std::string("--") + o.name + (o.valueName ? std::string(" ") + Shown(o.valueName) : "");
        text += "  " + Padded(left, 20) + Shown(o.description) + "\n";
    }
    text += "  " + Padded("--json", 20) +
            Filled(QCoreApplication::translate("CommandTable", "ein JSON-Objekt ausgeben")) + "\n";
    text += "  " + Padded("-h, --help", 20) +
            Filled(QCoreApplication::translate("CommandTable", "diese Hilfe")) + "\n";
    if (c.details != nullptr) {
        text += std::string("\n") + Shown(c.details);
    }
    return text;
}

// A failure on standard error, as a line of text, or with --json as one JSON object that
// scripts can read as they read the output; usage, when given, is the command's synopsis.
int Fail(std::ostream& err, bool json, int status, const std::string& message,
         const std::string& usage = {}) {
    if (json) {
        JsonObject o = JsonObject::Document();
        o.text("error", message).integer("status", status);
        // The key is left out when there is no usage, so a script can tell a refused input from a
        // misread command line by its presence as well as by the status.
        if (!usage.empty()) {
            o.text("usage", usage);
        }
        err << o.str() << "\n";
    } else {
        err << message << "\n";
        if (!usage.empty()) {
            err << Filled(QCoreApplication::translate("CommandTable", "Aufruf: %1"), {usage}) << "\n";
        }
    }
    // Handing the status back lets a caller report and leave in one return statement.
    return status;
}

// The prefix "quentaro price: " is for people; in JSON the message stands bare and the synopsis
// has its own key.
int Usage(std::ostream& err, bool json, const Command& c, const std::string& message) {
    const std::string usage = Synopsis(c);
    return Fail(err, json, kExitUsage, json ? message : "quentaro " + std::string(c.name) + ": " + message,
                usage);
}

// Whether --json stands among the options, for a command line that the parser does not read.
bool AsksForJson(const QStringList& arguments) {
    for (const QString& a : arguments) {
        // After "--" everything is a positional argument, even a text that reads "--json".
        if (a == QLatin1String("--")) {
            break;
        }
        if (a == QLatin1String("--json")) {
            return true;
        }
    }
    return false;
}

// The option that stands without its value: at the end, or before another option, which the
// parser would take as the value ("status --dir --json" reading the folder "--json").
std::optional<const OptionSpec*> OptionWithoutValue(const Command& c, const QStringList& arguments) {
    // Starts at 1 because the first argument is the command name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) {
            break;
        }
        for (const OptionSpec& o : c.options) {
            // Only the exact spelling counts: "--zone=3" carries its value within the same
            // argument and does not match. Flags are skipped, as they need no value.
            if (o.valueName == nullptr || a != QStringLiteral("--") + QString::fromUtf8(o.name)) {
                continue;
            }
            // A single dash may begin a value, such as -1, so only two dashes or exactly "-h"
            // count as the next option.
            if (i + 1 == arguments.size() || arguments[i + 1].startsWith(QLatin1String("--")) ||
                arguments[i + 1] == QLatin1String("-h")) {
                // Points into the command's own option list, so the result is valid only as long
                // as the table.
                return &o;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

CommandTable AllCommands() {
    CommandTable table;
    // The order of these calls is the order of the commands in the general help.
    AddPricingCommands(table);
    AddLogCommands(table);
    return table;
}

int RunCli(const CommandTable& table, const QStringList& arguments, const CliEnvironment& env,
           std::ostream& out, std::ostream& err) {
    // A call without arguments is an error, so the help goes to err with the usage status; when
    // asked for, it goes to out with status 0.
    if (arguments.isEmpty()) {
        err << GeneralHelp(table);
        return kExitUsage;
    }
    const std::string first = Utf8(arguments.front());
    // These words are tested before the table is searched, so a command named "help" would never
    // be reached.
    if (first == "--help" || first == "-h" || first == "help") {
        out << GeneralHelp(table);
        return kExitDone;
    }
    if (first == "--version") {
        out << "quentaro " << QUENTARO_VERSION << "\n";
        return kExitDone;
    }
    const auto command =
        std::find_if(table.begin(), table.end(), [&](const Command& c) { return first == c.name; });
    if (command == table.end()) {
        // No parser exists before the command is known, so the arguments are searched directly.
        const bool json = AsksForJson(arguments);
        return Fail(
            err, json, kExitUsage,
            std::string(json ? "" : "quentaro: ") +
                Filled(QCoreApplication::translate(
                           "CommandTable", "Unbekannter Befehl »%1«. »quentaro --help« nennt die Befehle."),
                       {first}));
    }

    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    // Declared as an ordinary option instead of through Qt's own help option, so that the text
    // comes from CommandHelp and goes to out.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(json);
    parser.addOption(help);
    for (const OptionSpec& o : command->options) {
        QCommandLineOption option(QString::fromUtf8(o.name));
        // The value name is what makes Qt expect a value; without one the option is a flag.
        if (o.valueName) {
            option.setValueName(QString::fromUtf8(o.valueName));
        }
        parser.addOption(option);
    }
    // Has to come before parsing, since the parser would accept the following option as the value.
    // It therefore also wins over help: "--zone --help" reports the missing value.
    if (const auto option = OptionWithoutValue(*command, arguments)) {
        return Usage(
            err, AsksForJson(arguments), *command,
            Filled(QCoreApplication::translate("CommandTable", "Der Option »--%1« fehlt ihr Wert (%2)."),
                   {(*option)->name, Shown((*option)->valueName)}));
    }
    QStringList argv = arguments;
    // The parser skips the first entry as the program name. The command name stands there, so it
    // is overwritten and does not count as a positional argument: "price A B" leaves A and B.
    argv.front() = QStringLiteral("quentaro");
    // Unlike process, parse neither prints nor ends the program, so errors can be reported through
    // Usage.
    const bool parsed = parser.parse(argv);
    // A failed parse has still read the options before and after the fault.
    const bool asJson = parser.isSet(json);
    if (!parsed) {
        // An empty list means another fault, such as a value given to a flag ("--json=1"), for
        // which Qt's own error text is used. Otherwise only the first unknown option is named.
        const QStringList unknown = parser.unknownOptionNames();
        return Usage(
            err, asJson, *command,
            unknown.isEmpty()
                ? Filled(QCoreApplication::translate("CommandTable", "Der Aufruf ist fehlerhaft (%1)."),
                         {Utf8(parser.errorText())})
                : Filled(QCoreApplication::translate("CommandTable", "Unbekannte Option »%1«."),
                         {(unknown.front().size() > 1 ? "--" : "-") + Utf8(unknown.front())}));
    }
    // Asked before the arguments are counted, so "quentaro price --help" works without any; an
    // unknown option has already been reported by then.
    if (parser.isSet(help)) {
        out << CommandHelp(*command);
        return kExitDone;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < command->minArguments || positional.size() > command->maxArguments) {
        return Usage(err, asJson, *command,
                     Filled(positional.size() < command->minArguments
                                ? QCoreApplication::translate("CommandTable", "Es fehlen Argumente.")
                                : QCoreApplication::translate("CommandTable", "Zu viele Argumente.")));
    }
    // The context refers to the local parser and to env and out, so a handler must not keep it
    // beyond its run.
    CommandContext context{parser, positional, asJson, env, out};
    try {
        return command->run(context);
    } catch (const UsageError& e) {
        // Exit status 2 with the synopsis; the two handlers below give status 1 without it, since
        // there the call itself was readable. Exceptions of other types pass on to the caller.
        return Usage(err, asJson, *command, e.what());
    } catch (const InputRefused& e) {
        return Fail(err, asJson, kExitRefused, e.what());
    } catch (const FatalError& e) {
        return Fail(err, asJson, kExitRefused, e.what());
    }
}

}  // namespace quentaro::cli
