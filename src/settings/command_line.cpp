// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/command_line.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/ansi_text.hpp"
#include "core/translate.hpp"
#include "platform/data_dir.hpp"
#include "settings/trace.hpp"

#ifndef QUENTARO_VERSION
#error "QUENTARO_VERSION must be defined by the build"
#endif

namespace quentaro {

namespace {

// Turns the command line into changes of the settings and answers a few questions about the raw
// arguments before the start-up. ParseCommandLine finds each "/" and hands its position to
// ParseSwitch, which changes the settings and returns where the search resumes; the text left
// after the last switch becomes the job. Switches act from left to right on the same AppSettings,
// so /T affects a bare name in /I: and the trace folder of /L only when it stands before them.
// EarlyExitText and PrefersXcbPlatform look at the separate arguments and change no settings.
std::string_view TrimBlanks(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The argument of /I: and /S: runs from pos up to the next blank, or to the end of the text.
struct SwitchArgument {
    // A view into the command line, not a copy, so it must not outlive that text.
    std::string_view text;
    size_t next;  // position of that blank, or kEndOfWalk
};

SwitchArgument ArgumentAt(std::string_view text, size_t pos) {
    // A switch that ends the text, such as a final "/I:", has an empty argument, and the walk ends
    // with it.
    if (pos >= text.size()) {
        return {{}, kEndOfWalk};
    }
    const size_t blank = text.find(' ', pos);
    if (blank == std::string_view::npos) {
        return {text.substr(pos), kEndOfWalk};
    }
    return {text.substr(pos, blank - pos), blank};
}

// The leading whole number of a text (an optional sign, then digits); nothing when the text
// starts with no number or the number does not fit a country code.
std::optional<int16_t> LeadingInt16(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int64_t value = 0;
    bool digits = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + (s[i] - '0');
        // Stopping here keeps a long run of digits from overflowing value. 32768 still passes
        // because the sign is applied later: "-32768" fits, while "32768" is turned down by the
        // range check below.
        if (value > std::numeric_limits<int16_t>::max() + 1) {
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

// A country code with at least two digits, as the script file extension carries it: 7 -> "07".
std::string TwoDigitCode(int16_t code) {
    // The magnitude is padded without its sign, so -7 becomes "-07". As an int, even the lowest
    // int16_t can be negated.
    const int magnitude = code < 0 ? -static_cast<int>(code) : code;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) {
        digits.insert(0, "0");
    }
    return (code < 0 ? "-" : "") + digits;
}

// The name as a path on this system: quotes as SplitPath takes them, a backslash as a "/".
std::string UnquotedPath(std::string_view arg) {
    std::string s(arg);
    if (!s.empty() && s.front() == '"') {
        s.erase(0, 1);
    }
    if (const size_t quote = s.find('"'); quote != std::string::npos) {
        s.erase(quote);
    }
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// The file name keeps its extension, but the label comes from the name without it: "Konto.ini"
// gives the label "Kon". A path with a directory is taken as it stands; a bare name is looked up
// in ProgramDir as set at this moment.
void SetIniFile(std::string_view arg, AppSettings& settings) {
    const std::string path = UnquotedPath(arg);
    const PathParts parts = SplitPath(arg);
    if (!parts.directory.empty()) {
        settings.IniFile = path;
    } else if (path.empty()) {
        // No name at all stands for the folder itself: its reads give the defaults and its
        // writes fail, as an empty settings file name always did.
        settings.IniFile = settings.ProgramDir;
    } else {
        settings.IniFile = ResolveNoCase(settings.ProgramDir, path);
    }
    settings.ServiceLabel = Utf8Left(parts.name, 3);
}

void SetScript(std::string_view arg, AppSettings& settings) {
    // Text without a usable number counts as country 0 and is itself the extension: "abc" gives
    // "QUENTARO.abc", whereas "7" gives country 7 and "QUENTARO.07". Anything after the digits is
    // dropped, so "49x" gives "QUENTARO.49".
    const int16_t country = LeadingInt16(arg).value_or(0);
    settings.ScriptCountry = country;
    settings.ScriptFile = "QUENTARO." + (country == 0 ? std::string(arg) : TwoDigitCode(country));
}

}  // namespace

PathParts SplitPath(std::string_view path) {
    std::string s(path);
    if (!s.empty() && s.front() == '"') {
        s.erase(0, 1);
    }
    if (const size_t quote = s.find('"'); quote != std::string::npos) {
        s.erase(quote);
    }
    PathParts parts;
    // Searching from the end finds the last dot, and stopping at a separator keeps a dot in a
    // folder name from counting: "a.b/c" has no extension, "a/b.c.ini" has "ini".
    for (size_t i = s.size(); i > 0; --i) {
        const char c = s[i - 1];
        if (c == '/' || c == '\\') {
            break;
        }
        if (c == '.') {
            parts.extension = s.substr(i);
            s.erase(i - 1);
            break;
        }
    }
    const size_t sep = s.find_last_of("/\\");
    // A separator at the very end splits nothing off: "data/" stays whole as the name, with an
    // empty directory.
    if (sep != std::string::npos && sep + 1 < s.size()) {
        parts.directory = s.substr(0, sep + 1);
        parts.name = s.substr(sep + 1);
    } else {
        parts.name = s;
    }
    return parts;
}

size_t ParseSwitch(std::string_view text, size_t pos, AppSettings& settings,
                   const CommandLineContext& context) {
    // The bounds checks let a "/" at the end of the text fall through to the default case.
    const char letter = pos + 1 < text.size() ? Upper(text[pos + 1]) : '\0';
    const bool colon = pos + 2 < text.size() && text[pos + 2] == ':';
    switch (letter) {
        case 'T':
            settings.ProgramDir = context.devDir;
            return pos + 2;
        case 'L':
            // A trace that cannot be written is no reason to refuse the start.
            (void)StartTrace(settings.ProgramDir, kTraceStartLine);
            settings.TraceOn = true;
            return pos + 2;
        case 'I': {
            if (!colon) {
                return pos + 2;
            }
            const SwitchArgument arg = ArgumentAt(text, pos + 3);
            SetIniFile(arg.text, settings);
            return arg.next;
        }
        case 'S': {
            // Set for both forms, before the colon is looked at.
            settings.ScriptBySwitch = true;
            if (!colon) {
                settings.ScriptCountry = 0;
                settings.ScriptFile = "QUENTARO.";
                // A bare /S ends the walk, so switches and job text behind it are ignored.
                return kEndOfWalk;
            }
            const SwitchArgument arg = ArgumentAt(text, pos + 3);
            SetScript(arg.text, settings);
            return arg.next;
        }
        default:
            // Only the "/" is passed over, which still moves the walk forward. The letter stays in
            // the text: "/X foo" leaves the job "X foo".
            return pos + 1;
    }
}

void ParseCommandLine(std::string_view text, AppSettings& settings, const CommandLineContext& context) {
    // Stays 0 when there is no switch, so the whole text is then the job.
    size_t pos = 0;
    size_t from = 0;
    while (true) {
        const size_t slash = from < text.size() ? text.find('/', from) : std::string_view::npos;
        if (slash == std::string_view::npos) {
            break;
        }
        pos = ParseSwitch(text, slash, settings, context);
        if (pos == kEndOfWalk) {
            // OLRAuftrag keeps its earlier value on this way out; it is not cleared.
            return;
        }
        from = pos;
    }
    // In "/T /I:a.ini Ravemo32 2" the walk resumes at 2, then at 11, and the job is "Ravemo32 2".
    // Text between two switches is dropped, since only what follows the last one is used.
    settings.OLRAuftrag = pos < text.size() ? std::string(TrimBlanks(text.substr(pos))) : std::string();
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& arg : arguments) {
        // Arguments are not quoted, so one that contains a blank looks like two afterwards.
        if (!line.empty()) {
            line += ' ';
        }
        line += arg;
    }
    return line;
}

std::optional<std::string> EarlyExitText(const std::vector<std::string>& arguments) {
    // With a second argument these words get no special answer. The comparisons below are exact
    // and case-sensitive, unlike the switch letters.
    if (arguments.size() != 1) {
        return std::nullopt;
    }
    const std::string& arg = arguments.front();
    if (arg == "--version") {
        return std::string("Quentaro 95 ") + QUENTARO_VERSION + "\n";
    }
    if (arg != "--help" && arg != "-h") {
        return std::nullopt;
    }
    // One text with the folder as its argument, so that a translation keeps the columns.
    return Arg(Tr("CommandLine",
                  "Aufruf: Quentaro95 [/T] [/L] [/I:DATEI] [/S:nn | /S] [AUFTRAG]\n"
                  "\n"
                  "Quentaro 95 ermittelt die Kosten von Online-Sitzungen.\n"
                  "\n"
                  "  /T          Entwicklungsverzeichnis als Datenverzeichnis verwenden:\n"
                  "              %1\n"
                  "  /L          Beginn und Ende des Programmstarts in Quentaro.TRC festhalten\n"
                  "  /I:DATEI    andere Einstellungsdatei (ohne Verzeichnis: im Datenverzeichnis);\n"
                  "              die ersten drei Buchstaben ihres Namens kennzeichnen das Konto\n"
                  "  /S:nn       Tarif-Script QUENTARO.nn statt des Scripts zum Ländercode laden\n"
                  "  /S          mit der internen, deutschen Tarif-Tabelle arbeiten\n"
                  "  AUFTRAG     Offline-Reader-Auftrag, der beim Start aufgerufen wird, z. B.\n"
                  "              \"Ravemo32 2\"; ein Programm aus dem Suchpfad, das hinter dem\n"
                  "              letzten Schalter steht und kein \"/\" enthält\n"
                  "\n"
                  "  -h, --help  diese Hilfe zeigen\n"
                  "  --version   die Version zeigen\n"),
               {DevelopmentDir().string()});
}


bool PrefersXcbPlatform(const std::vector<std::string>& arguments, const char* display,
                        const char* qpaPlatform) {
    // An empty variable counts as unset, and each pointer is tested for null before it is read.
    if (display == nullptr || *display == '\0' || (qpaPlatform != nullptr && *qpaPlatform != '\0')) {
        return false;
    }
    return std::none_of(arguments.begin(), arguments.end(),
                        [](const std::string& arg) { return arg == "-platform" || arg == "--platform"; });
}

}  // namespace quentaro
