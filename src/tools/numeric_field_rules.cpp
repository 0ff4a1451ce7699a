// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/numeric_field_rules.hpp"

#include "core/ansi_text.hpp"
#include "core/ole_date.hpp"
#include "core/translate.hpp"
#include "regional/formats.hpp"

namespace quentaro {

// Holds the rules of the input fields, applied at two moments. While the user types,
// FilterFieldKey maps one key code to the code to insert; when the focus leaves, a Leave function
// parses the whole text and answers with a FieldLeave. Nothing is kept between calls: the
// separators, patterns and currency form come from the RegionalSettings passed in. A refused text
// carries a translated reason and no replacement, so what the user typed stays there to be
// corrected.
FieldKeyResult FilterFieldKey(FieldKeys keys, int16_t key, const RegionalSettings& rs) {
    // Tested before the kind of field, so Enter is swallowed and moves the focus in all four
    // kinds.
    if (key == kKeyEnter) {
        return {0, true};
    }
    if (key != kKeyComma && key != kKeyFullStop) {
        return {key, false};
    }
    switch (keys) {
        case FieldKeys::Enter:
            // Money fields need the typed comma or full stop itself, since it may be the decimal
            // separator.
            return {key, false};
        case FieldKeys::Number:
            return {rs.ThousandSepCode, false};
        case FieldKeys::Date:
            return {rs.DateSepCode, false};
        case FieldKeys::Time:
            return {rs.TimeSepCode, false};
    }
    // Reached only by a value outside the four enumerators; the key then passes unchanged.
    return {key, false};
}

bool FieldCheckMoney(std::string_view text, const RegionalSettings& rs) {
    return ParseRegionalMoney(text, rs).has_value();
}

bool FieldCheckNumber(std::string_view text, const RegionalSettings& rs) {
    return ParseRegionalNumber(text, rs).has_value();
}

namespace {

// The example goes through the same settings as the field's own text, so it shows the separators
// the user has to type.
std::string MoneyExample(const RegionalSettings& rs) {
    return FormatCurrency(Money::FromRaw(15000), rs);
}

FieldLeave NotMoney(const RegionalSettings& rs) {
    return {false, std::nullopt, Arg(Tr("NumericFieldRules", "Bitte einen Betrag eingeben, z. B. %1"), {MoneyExample(rs)})};
}

FieldLeave NotNumber() {
    return {false, std::nullopt, Tr("NumericFieldRules", "Bitte eine Zahl eingeben")};
}

// The short date pattern in the letters the user reads: TT.MM.JJ in German, also for dd/MM/yy;
// DD.MM.YY in English.
std::string DatePatternText(const RegionalSettings& rs) {
    //: The letter for the day in a date pattern such as TT.MM.JJ
    const std::string day = Tr("NumericFieldRules", "T");
    //: The letter for the month in a date pattern such as TT.MM.JJ
    const std::string month = Tr("NumericFieldRules", "M");
    //: The letter for the year in a date pattern such as TT.MM.JJ
    const std::string year = Tr("NumericFieldRules", "J");
    std::string pattern;
    for (const char c : rs.ShortDateFormat) {
        // T and J count as well as d and y, so a pattern already written in German letters is
        // translated too. The mapping is letter for letter: yyyy stays four letters long.
        if (c == 'd' || c == 'D' || c == 'T') {
            pattern += day;
        } else if (c == 'y' || c == 'Y' || c == 'J') {
            pattern += year;
        } else if (c == 'm' || c == 'M') {
            pattern += month;
        } else {
            pattern += c;
        }
    }
    return pattern;
}

}  // namespace

FieldLeave LeaveMoneyField(std::string_view text, const RegionalSettings& rs) {
    const std::optional<Money> value = ParseRegionalMoney(text, rs);
    if (!value) {
        return NotMoney(rs);
    }
    return {true, FormatCurrency(*value, rs), {}};
}

FieldLeave LeaveBoundedMoneyField(std::string_view text, const RegionalSettings& rs, Money minimum,
                                  bool strict) {
    const std::optional<Money> value = ParseRegionalMoney(text, rs);
    if (!value) {
        return NotMoney(rs);
    }
    // The parsed amount is compared, not its text. With a minimum of 0, an entry of 0 passes
    // unless strict is set, and the note then says "größer als" instead of "ab".
    if (*value < minimum || (strict && *value == minimum)) {
        return {false, std::nullopt,
                Arg(strict ? Tr("NumericFieldRules", "Erlaubt sind Beträge größer als %1")
                           : Tr("NumericFieldRules", "Erlaubt sind Beträge ab %1"),
                    {FormatCurrency(minimum, rs)})};
    }
    return {true, FormatCurrency(*value, rs), {}};
}

// Parses twice to pick the right note: 40000 reads as a number but does not fit int16_t and gets
// the range note, while a text that is no number at all gets NotNumber.
FieldLeave LeaveInt16Field(std::string_view text, const RegionalSettings& rs, int16_t minimum) {
    const std::optional<double> number = ParseRegionalNumber(text, rs);
    const std::optional<int16_t> value = ParseRegionalInt16(text, rs);
    if (value && *value >= minimum) {
        return {true, std::nullopt, {}};
    }
    if (!number) {
        return NotNumber();
    }
    return {false, std::nullopt,
            Arg(Tr("NumericFieldRules", "Erlaubt sind ganze Zahlen von %1 bis 32767"), {std::to_string(minimum)})};
}

FieldLeave LeaveCountField(std::string_view text, const RegionalSettings& rs, bool grouped) {
    const std::optional<double> value = ParseRegionalNumber(text, rs);
    if (!value) {
        return NotNumber();
    }
    if (!grouped) {
        return {true, std::nullopt, {}};
    }
    // Only a grouped field is rewritten: 1234567 becomes 1.234.567 with German separators.
    return {true, FormatPattern(*value, "###,###,##0", rs), {}};
}

FieldLeave LeaveTimeField(std::string_view text, const RegionalSettings& rs) {
    if (ParseRegionalDateTime(text, rs)) {
        return {true, std::nullopt, {}};
    }
    return {false, std::nullopt, Arg(Tr("NumericFieldRules", "Uhrzeit in der Form hh%1mm"), {rs.TimeSep})};
}

FieldLeave LeaveDateField(std::string_view text, const RegionalSettings& rs) {
    const std::optional<OleDate> value = ParseRegionalDateTime(text, rs);
    if (!value) {
        return {false, std::nullopt, Arg(Tr("NumericFieldRules", "Datum in der Form %1"), {DatePatternText(rs)})};
    }
    // DatePart drops a time of day typed along with the date, so the field ends up with the date
    // alone.
    return {true, FormatShortDate(DatePart(*value), rs), {}};
}

std::string KeyCodeText(int16_t code) {
    // 0 is the code of a swallowed key and has no text; a code above 255 does not fit the single
    // byte converted below.
    if (code <= 0 || code > 255) {
        return {};
    }
    const char byte = static_cast<char>(static_cast<unsigned char>(code));
    // The length of 1 is given explicitly because no terminating zero follows the byte.
    return Cp1252ToUtf8(std::string_view(&byte, 1));
}

}  // namespace quentaro
