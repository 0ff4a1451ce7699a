// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/session_extras.hpp"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/atomic_file.hpp"
#include "platform/data_dir.hpp"
#include "regional/number_text.hpp"

namespace quentaro {

namespace {

// Turns a table of per-session values into text with one line per session, and back again, and
// keeps that text in a file. Reading splits the text into lines and words and takes a line only
// when each of its fields parses, so one damaged line costs only itself. Writing goes the other
// way, with "-" standing for a value that is not known. Both ways of changing the file read it
// whole, alter the table in memory and replace the file with the newly formatted text.
constexpr std::string_view kHeader =
    "# Quentaro: Sitzungsbeginn (ms), Dauer (s), Bytes empfangen, Bytes gesendet, davon Volumenkosten";
constexpr std::string_view kUnknown = "-";

// The words are views into the line, so the text behind it must outlive them. Runs of blanks give
// no empty words, and '\r' counts as a blank, so lines ending in CR LF read the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r", i);
        if (start == std::string_view::npos) {
            break;
        }
        const size_t end = line.find_first_of(" \t\r", start);
        words.push_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        i = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

// "-" succeeds and leaves the value empty, which differs from a failure. The number must use up
// the whole word: "12x" stops at the x and is refused, and an empty optional stays empty.
template <typename T>
bool ParseField(std::string_view word, std::optional<T>& into) {
    if (word == kUnknown) {
        into.reset();
        return true;
    }
    T value{};
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) {
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars also accepts "inf", "nan" and negative numbers for a double; none of
        // them is a length. For the unsigned byte counts it refuses a minus sign by itself.
        if (!std::isfinite(value) || value < 0) {
            return false;
        }
    }
    into = value;
    return true;
}

template <typename T>
std::string FieldText(const std::optional<T>& value) {
    if (!value) {
        return std::string(kUnknown);
    }
    // 32 characters hold the longest shortest-form double (24) and the 20 digits of the largest
    // uint64_t.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *value);
    return ec == std::errc() ? std::string(buffer, end) : std::string(kUnknown);
}

bool ParseVolumeCost(std::string_view word, std::optional<Money>& into) {
    if (word == kUnknown) {
        into.reset();
        return true;
    }
    if (!IsWholeNumberText(word)) {
        return false;
    }
    into = ParseNumberMoney(word);
    // A negative amount fails although it is already stored in into; the caller then drops the
    // whole line.
    return into.has_value() && *into >= Money();
}

std::string VolumeCostText(const std::optional<Money>& value) {
    if (!value) {
        return std::string(kUnknown);
    }
    std::string text = NumberText(*value);
    // Leading blanks go, so that a single blank separates this field from the one before.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

std::filesystem::path SessionExtrasFileIn(const std::filesystem::path& programDir) {
    return ResolveNoCase(programDir, "QUENTARO.LXT");
}

// A whole number of milliseconds survives the trip through decimal text exactly, and starts are
// compared by it rather than as doubles. A start of 1.5 days becomes 129600000.
int64_t SessionKey(OleDate start) {
    return std::llround(start * kSecondsPerDay * 1000.0);
}

SessionExtrasTable ParseSessionExtras(std::string_view text) {
    SessionExtrasTable table;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without '\n' is still read: substr with npos takes the rest, and the empty
        // view then ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::vector<std::string_view> words = Words(line);
        // The count is tested first, so words[0] exists when it is looked at.
        if ((words.size() != 4 && words.size() != 5) || words[0].starts_with('#')) {
            continue;
        }
        std::optional<int64_t> key;
        SessionExtras extras;
        // "-" would parse as a key without a value, so it is ruled out before *key is used below.
        if (words[0] != kUnknown && ParseField(words[0], key) && ParseField(words[1], extras.realSeconds) &&
            ParseField(words[2], extras.received) && ParseField(words[3], extras.sent) &&
            (words.size() == 4 || ParseVolumeCost(words[4], extras.volumeCost))) {
            // When a key occurs twice, the later line wins.
            table[*key] = extras;
        }
    }
    return table;
}

SessionExtrasTable ReadSessionExtras(const std::filesystem::path& file) {
    std::string bytes;
    return ReadWholeFile(file, bytes) ? ParseSessionExtras(bytes) : SessionExtrasTable{};
}

std::string FormatSessionExtras(const SessionExtrasTable& table) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, extras] : table) {
        // The length to the millisecond, which is what the clock can tell.
        const std::optional<double> length =
            extras.realSeconds ? std::optional<double>(std::round(*extras.realSeconds * 1000.0) / 1000.0)
                               : std::nullopt;
        // The volume cost is written even when unknown, so a line read with four fields goes back
        // with five, the last one "-".
        text += std::to_string(key) + ' ' + FieldText(length) + ' ' + FieldText(extras.received) + ' ' +
                FieldText(extras.sent) + ' ' + VolumeCostText(extras.volumeCost) + '\n';
    }
    return text;
}

bool PruneSessionExtras(const std::filesystem::path& file, const std::set<int64_t>& keep) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes)) {
        return true;
    }
    SessionExtrasTable table = ParseSessionExtras(bytes);
    const size_t before = table.size();
    std::erase_if(table, [&](const auto& line) { return !keep.contains(line.first); });
    // Only a table that got smaller is written back. That rewrite holds just the header and the
    // parsed lines, so comments and damaged lines disappear with it.
    return table.size() == before || ReplaceFileAtomically(file, FormatSessionExtras(table));
}

bool WriteSessionExtras(const std::filesystem::path& file, OleDate start, const SessionExtras& extras) {
    // A missing file gives an empty table here, so the first session's line creates the file's
    // content.
    SessionExtrasTable table = ReadSessionExtras(file);
    table[SessionKey(start)] = extras;
    return ReplaceFileAtomically(file, FormatSessionExtras(table));
}

}  // namespace quentaro
