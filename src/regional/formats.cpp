#include "regional/formats.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "regional/decimal_digits.hpp"
#include "regional/regional_text.hpp"

namespace quentaro {

namespace {

using regional_text::Grouped;

enum class PatternKind { Zero, Hash, Point, Percent, GroupComma, Literal };

struct PatternElement {
    PatternKind kind;
    std::string text;  // for literals
};

std::vector<PatternElement> SplitPattern(std::string_view pattern) {
    std::vector<PatternElement> out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '0':
                out.push_back({PatternKind::Zero, {}});
                break;
            case '#':
                out.push_back({PatternKind::Hash, {}});
                break;
            case '.':
                out.push_back({PatternKind::Point, {}});
                break;
            case '%':
                out.push_back({PatternKind::Percent, {}});
                break;
            case ',':
                out.push_back({PatternKind::GroupComma, {}});
                break;
            case '\\':
                if (i + 1 < pattern.size()) {
                    out.push_back({PatternKind::Literal, std::string(1, pattern[++i])});
                }
                break;
            case '"': {
                const size_t close = pattern.find('"', i + 1);
                const size_t end = close == std::string_view::npos ? pattern.size() : close;
                out.push_back({PatternKind::Literal, std::string(pattern.substr(i + 1, end - i - 1))});
                i = end;
                break;
            }
            default:
                out.push_back({PatternKind::Literal, std::string(1, c)});
        }
    }
    return out;
}

bool IsDigitPlace(PatternKind k) {
    return k == PatternKind::Zero || k == PatternKind::Hash;
}

std::string ApplyPattern(DecimalDigits value, std::string_view pattern, const RegionalSettings& rs) {
    std::vector<PatternElement> elems = SplitPattern(pattern);

    // Only the first point is the decimal point; later ones are written as they stand.
    size_t point = elems.size();
    for (size_t i = 0; i < elems.size(); ++i) {
        if (elems[i].kind == PatternKind::Point) {
            if (point == elems.size()) {
                point = i;
            } else {
                elems[i] = {PatternKind::Literal, "."};
            }
        }
    }
    // A comma asks for thousands separators only between digit places of the whole part.
    bool grouping = false;
    for (size_t i = 0; i < elems.size(); ++i) {
        if (elems[i].kind != PatternKind::GroupComma) {
            continue;
        }
        bool before = false;
        bool after = false;
        for (size_t j = 0; j < i; ++j) {
            before = before || IsDigitPlace(elems[j].kind);
        }
        for (size_t j = i + 1; j < point; ++j) {
            after = after || IsDigitPlace(elems[j].kind);
        }
        if (i < point && before && after) {
            grouping = true;
        } else {
            elems[i] = {PatternKind::Literal, ","};
        }
    }

    std::vector<size_t> wholePlaces;
    std::vector<size_t> fracPlaces;
    bool percent = false;
    for (size_t i = 0; i < elems.size(); ++i) {
        if (IsDigitPlace(elems[i].kind)) {
            (i < point ? wholePlaces : fracPlaces).push_back(i);
        }
        percent = percent || elems[i].kind == PatternKind::Percent;
    }

    if (percent) {
        if (value.scale >= 2) {
            value.scale -= 2;
        } else {
            value.digits.append(static_cast<size_t>(2 - value.scale), '0');
            value.scale = 0;
        }
    }
    const DecimalDigits rounded = RoundHalfAway(value, static_cast<int>(fracPlaces.size()));
    const std::string whole = rounded.whole();
    const std::string frac = rounded.fraction();

    // What each whole digit place writes: the first one takes every digit that has no place of
    // its own; places to the left of the number write "0" from the first "0" place on.
    std::vector<std::string> placeText(elems.size());
    const size_t n = wholePlaces.size();
    if (n > 0) {
        const size_t len = whole.size();
        bool zeroSeen = false;
        for (size_t p = 0; p < n; ++p) {
            const PatternElement& e = elems[wholePlaces[p]];
            zeroSeen = zeroSeen || e.kind == PatternKind::Zero;
            if (len >= n) {
                placeText[wholePlaces[p]] =
                    p == 0 ? whole.substr(0, len - n + 1) : whole.substr(len - n + p, 1);
            } else if (p >= n - len) {
                placeText[wholePlaces[p]] = whole.substr(p - (n - len), 1);
            } else if (zeroSeen) {
                placeText[wholePlaces[p]] = "0";
            }
        }
    }
    // Trailing "#" places of the fraction write nothing for trailing zeros.
    size_t fracKept = fracPlaces.size();
    while (fracKept > 0 && elems[fracPlaces[fracKept - 1]].kind == PatternKind::Hash &&
           frac[fracKept - 1] == '0') {
        --fracKept;
    }
    for (size_t p = 0; p < fracPlaces.size(); ++p) {
        placeText[fracPlaces[p]] = p < fracKept ? frac.substr(p, 1) : "";
    }

    size_t wholeDigitsLeft = 0;
    for (const size_t i : wholePlaces) {
        wholeDigitsLeft += placeText[i].size();
    }
    // Without any whole digit place the whole digits go before the decimal point, or before
    // the percent sign of a pattern without any point.
    bool wholeWritten = n > 0;
    std::string out = rounded.negative ? "-" : "";
    for (size_t i = 0; i < elems.size(); ++i) {
        const PatternElement& e = elems[i];
        if (!wholeWritten && (e.kind == PatternKind::Point || e.kind == PatternKind::Percent)) {
            out += grouping ? Grouped(whole, rs) : whole;
            wholeWritten = true;
        }
        switch (e.kind) {
            case PatternKind::Zero:
            case PatternKind::Hash:
                if (i > point) {
                    out += placeText[i];
                    break;
                }
                for (const char c : placeText[i]) {
                    out.push_back(c);
                    --wholeDigitsLeft;
                    if (grouping && wholeDigitsLeft > 0 && wholeDigitsLeft % 3 == 0) {
                        out += rs.ThousandSep;
                    }
                }
                break;
            case PatternKind::Point:
                out += rs.DecimalSep;
                break;
            case PatternKind::Percent:
                out += '%';
                break;
            case PatternKind::GroupComma:
                break;
            case PatternKind::Literal:
                out += e.text;
                break;
        }
    }
    return out;
}

}  // namespace

std::string FormatCurrency(Money amount, const RegionalSettings& rs) {
    const int digits = rs.CurrencyDigits < 0 ? 0 : (rs.CurrencyDigits > 9 ? 9 : rs.CurrencyDigits);
    const DecimalDigits rounded = RoundHalfAway(DecimalOf(amount), digits);
    const std::string whole = rounded.whole();
    std::string number = Grouped(whole.empty() ? "0" : whole, rs);
    if (digits > 0) {
        number += rs.DecimalSep + rounded.fraction();
    }
    // S the symbol, N the number; the forms as Windows numbers them.
    static constexpr std::array<std::string_view, 4> kPositive = {"SN", "NS", "S N", "N S"};
    static constexpr std::array<std::string_view, 16> kNegative = {
        "(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
        "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)"};
    const size_t pos =
        rs.CurrencyPosition >= 0 && rs.CurrencyPosition <= 3 ? static_cast<size_t>(rs.CurrencyPosition) : 3;
    const size_t neg = rs.NegativeCurrencyFormat >= 0 && rs.NegativeCurrencyFormat <= 15
                           ? static_cast<size_t>(rs.NegativeCurrencyFormat)
                           : 8;
    const std::string_view form = rounded.negative ? kNegative[neg] : kPositive[pos];
    std::string out;
    for (const char c : form) {
        if (c == 'S') {
            out += rs.CurrencySymbol;
        } else if (c == 'N') {
            out += number;
        } else if (c != ' ' || !rs.CurrencySymbol.empty()) {
            out.push_back(c);
        }
    }
    return out;
}

std::string FormatPattern(double value, std::string_view pattern, const RegionalSettings& rs) {
    if (!std::isfinite(value)) {
        return {};
    }
    return ApplyPattern(DecimalOf(value), pattern, rs);
}

std::string FormatPattern(Money value, std::string_view pattern, const RegionalSettings& rs) {
    return ApplyPattern(DecimalOf(value), pattern, rs);
}

std::string FormatGeneralNumber(double value, const RegionalSettings& rs) {
    if (!std::isfinite(value)) {
        return {};
    }
    const DecimalDigits d = Trimmed(DecimalOf(value));
    const std::string whole = d.whole();
    std::string out = d.negative && !d.isZero() ? "-" : "";
    out += whole.empty() ? "0" : whole;
    if (d.scale > 0) {
        out += rs.DecimalSep + d.fraction();
    }
    return out;
}

}  // namespace quentaro
