#include "app/cli/command_table.hpp"

#include <QCommandLineOption>

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/cli/json_writer.hpp"
#include "core/fatal_error.hpp"

#ifndef QUENTARO_VERSION
#error "QUENTARO_VERSION must be defined by the build"
#endif

namespace quentaro::cli {

namespace {

std::string Utf8(const QString& s) {
    return s.toStdString();
}

std::string Padded(std::string text, size_t width) {
    // The column counts characters, not the bytes of umlauts.
    size_t chars = 0;
    for (const unsigned char c : text) {
        chars += (c & 0xC0) != 0x80;
    }
    if (chars < width) {
        text.append(width - chars, ' ');
    }
    return text;
}

std::string GeneralHelp(const CommandTable& table) {
    std::string text =
        "Aufruf: quentaro BEFEHL [ARGUMENTE] [--json]\n"
        "\n"
        "Antworten des Online-Kostenzählers Quentaro, ohne ein Fenster zu öffnen.\n"
        "\n"
        "Befehle:\n";
    for (const Command& c : table) {
        text += "  " + Padded(c.name, 14) + c.summary + "\n";
    }
    text +=
        "\n"
        "Zeiten in Ortszeit als JJJJ-MM-TT HH:MM:SS (ein T darf für das Leerzeichen stehen); »price«\n"
        "nimmt auch den Abstand zu UTC an (2026-10-25T01:58:00+02:00) und rechnet die wirkliche Dauer.\n"
        "--json gibt ein JSON-Objekt aus, einen Fehler als JSON-Objekt auf der Fehlerausgabe;\n"
        "die Hilfe (--help) ist immer Text.\n"
        "»quentaro BEFEHL --help« zeigt die Optionen eines Befehls.\n"
        "Exit-Status: 0 erledigt, 1 Eingabe abgelehnt, 2 Aufruf fehlerhaft.\n";
    return text;
}

std::string CommandHelp(const Command& c) {
    std::string text =
        std::string("Aufruf: quentaro ") + c.name + " " + c.synopsis + "\n" + c.summary + ".\n\nOptionen:\n";
    for (const OptionSpec& o : c.options) {
        std::string left = std::string("--") + o.name + (o.valueName ? std::string(" ") + o.valueName : "");
        text += "  " + Padded(left, 20) + o.description + "\n";
    }
    text += "  " + Padded("--json", 20) + "ein JSON-Objekt ausgeben\n";
    text += "  " + Padded("-h, --help", 20) + "diese Hilfe\n";
    if (c.details != nullptr) {
        text += std::string("\n") + c.details;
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
        if (!usage.empty()) {
            o.text("usage", usage);
        }
        err << o.str() << "\n";
    } else {
        err << message << "\n";
        if (!usage.empty()) {
            err << "Aufruf: " << usage << "\n";
        }
    }
    return status;
}

int Usage(std::ostream& err, bool json, const Command& c, const std::string& message) {
    const std::string usage = std::string("quentaro ") + c.name + " " + c.synopsis;
    return Fail(err, json, kExitUsage, json ? message : "quentaro " + std::string(c.name) + ": " + message,
                usage);
}

// Whether --json stands among the options, for a command line that the parser does not read.
bool AsksForJson(const QStringList& arguments) {
    for (const QString& a : arguments) {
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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) {
            break;
        }
        for (const OptionSpec& o : c.options) {
            if (o.valueName == nullptr || a != QStringLiteral("--") + QString::fromUtf8(o.name)) {
                continue;
            }
            if (i + 1 == arguments.size() || arguments[i + 1].startsWith(QLatin1String("--")) ||
                arguments[i + 1] == QLatin1String("-h")) {
                return &o;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

CommandTable AllCommands() {
    CommandTable table;
    AddPricingCommands(table);
    AddLogCommands(table);
    return table;
}

int RunCli(const CommandTable& table, const QStringList& arguments, const CliEnvironment& env,
           std::ostream& out, std::ostream& err) {
    if (arguments.isEmpty()) {
        err << GeneralHelp(table);
        return kExitUsage;
    }
    const std::string first = Utf8(arguments.front());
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
        const bool json = AsksForJson(arguments);
        return Fail(err, json, kExitUsage,
                    std::string(json ? "" : "quentaro: ") + "Unbekannter Befehl »" + first +
                        "«. »quentaro --help« nennt die Befehle.");
    }

    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(json);
    parser.addOption(help);
    for (const OptionSpec& o : command->options) {
        QCommandLineOption option(QString::fromUtf8(o.name));
        if (o.valueName) {
            option.setValueName(QString::fromUtf8(o.valueName));
        }
        parser.addOption(option);
    }
    if (const auto option = OptionWithoutValue(*command, arguments)) {
        return Usage(err, AsksForJson(arguments), *command,
                     std::string("Der Option »--") + (*option)->name + "« fehlt ihr Wert (" + (*option)->valueName +
                         ").");
    }
    QStringList argv = arguments;
    argv.front() = QStringLiteral("quentaro");
    const bool parsed = parser.parse(argv);
    // A failed parse has still read the options before and after the fault.
    const bool asJson = parser.isSet(json);
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        return Usage(err, asJson, *command,
                     unknown.isEmpty()
                         ? "Der Aufruf ist fehlerhaft (" + Utf8(parser.errorText()) + ")."
                         : "Unbekannte Option »" + std::string(unknown.front().size() > 1 ? "--" : "-") +
                               Utf8(unknown.front()) + "«.");
    }
    if (parser.isSet(help)) {
        out << CommandHelp(*command);
        return kExitDone;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < command->minArguments || positional.size() > command->maxArguments) {
        return Usage(
            err, asJson, *command,
            positional.size() < command->minArguments ? "Es fehlen Argumente." : "Zu viele Argumente.");
    }
    CommandContext context{parser, positional, asJson, env, out};
    try {
        return command->run(context);
    } catch (const UsageError& e) {
        return Usage(err, asJson, *command, e.what());
    } catch (const InputRefused& e) {
        return Fail(err, asJson, kExitRefused, e.what());
    } catch (const FatalError& e) {
        return Fail(err, asJson, kExitRefused, e.what());
    }
}

}  // namespace quentaro::cli
