// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/locale_intl.hpp"

#include <QString>

#include <array>
#include <string_view>
#include <utility>

namespace quentaro {

namespace {

// A territory is looked up by equality and only its code goes out, so two territories may share a
// code, as the United States and Canada share 1.
struct CallingCode {
    QLocale::Territory territory;
    int code;
};

// The territories whose users are likely to meet the meter, with their calling codes.
constexpr std::array<CallingCode, 72> kCallingCodes = {{
    {QLocale::Germany, 49},
    {QLocale::Austria, 43},
    {QLocale::Switzerland, 41},
    {QLocale::Liechtenstein, 423},
    {QLocale::Luxembourg, 352},
    {QLocale::Belgium, 32},
    {QLocale::Netherlands, 31},
    {QLocale::France, 33},
    {QLocale::Monaco, 377},
    {QLocale::Italy, 39},
    {QLocale::SanMarino, 378},
    {QLocale::Spain, 34},
    {QLocale::Andorra, 376},
    {QLocale::Portugal, 351},
    {QLocale::UnitedKingdom, 44},
    {QLocale::Ireland, 353},
    {QLocale::Iceland, 354},
    {QLocale::Denmark, 45},
    {QLocale::Norway, 47},
    {QLocale::Sweden, 46},
    {QLocale::Finland, 358},
    {QLocale::Estonia, 372},
    {QLocale::Latvia, 371},
    {QLocale::Lithuania, 370},
    {QLocale::Poland, 48},
    {QLocale::Czechia, 420},
    {QLocale::Slovakia, 421},
    {QLocale::Hungary, 36},
    {QLocale::Slovenia, 386},
    {QLocale::Croatia, 385},
    {QLocale::BosniaAndHerzegovina, 387},
    {QLocale::Serbia, 381},
    {QLocale::Montenegro, 382},
    {QLocale::Macedonia, 389},
    {QLocale::Albania, 355},
    {QLocale::Greece, 30},
    {QLocale::Cyprus, 357},
    {QLocale::Malta, 356},
    {QLocale::Romania, 40},
    {QLocale::Bulgaria, 359},
    {QLocale::Turkey, 90},
    {QLocale::Ukraine, 380},
    {QLocale::Belarus, 375},
    {QLocale::Russia, 7},
    {QLocale::Israel, 972},
    {QLocale::Egypt, 20},
    {QLocale::Morocco, 212},
    {QLocale::SouthAfrica, 27},
    {QLocale::SaudiArabia, 966},
    {QLocale::UnitedArabEmirates, 971},
    {QLocale::India, 91},
    {QLocale::China, 86},
    {QLocale::HongKong, 852},
    {QLocale::Taiwan, 886},
    {QLocale::Japan, 81},
    {QLocale::SouthKorea, 82},
    {QLocale::Singapore, 65},
    {QLocale::Malaysia, 60},
    {QLocale::Thailand, 66},
    {QLocale::Indonesia, 62},
    {QLocale::Philippines, 63},
    {QLocale::Vietnam, 84},
    {QLocale::Australia, 61},
    {QLocale::NewZealand, 64},
    {QLocale::UnitedStates, 1},
    {QLocale::Canada, 1},
    {QLocale::Mexico, 52},
    {QLocale::Brazil, 55},
    {QLocale::Argentina, 54},
    {QLocale::Chile, 56},
    {QLocale::Colombia, 57},
    {QLocale::Peru, 51},
}};

std::string Utf8(const QString& s) {
    return s.toStdString();
}

// Direction marks that some locales put into their patterns and currency texts.
QString WithoutMarks(QString s) {
    // The marks are invisible, yet they would count as characters of a separator, break the symbol
    // search in CurrencyShape or add an X to its result. Symbol, sign and text are all stripped,
    // so that they still match each other.
    for (const char16_t mark :
         {u'\u200E', u'\u200F', u'\u061C', u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E'}) {
        s.remove(QChar(mark));
    }
    return s;
}

// Case matters here: only the capital M is a month.
bool IsFieldLetter(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
}

// The short date pattern in Windows letters: Qt and Windows share d, dd, ddd, dddd, M..MMMM and
// quoted text; a year is yy or yyyy.
QString WindowsDatePattern(const QString& qtPattern) {
    QString out;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern.at(i);
        if (c == u'\'') {
            // Quoted text is copied whole with its quotes, so that a d, M or y inside it is not
            // taken for a field. A quote that is never closed runs to the end of the pattern.
            const qsizetype close = qtPattern.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? qtPattern.size() : close + 1;
            out += qtPattern.mid(i, end - i);
            i = end;
            continue;
        }
        // Take the whole run of one character at a time, since the length of a run carries its
        // meaning: dd.MM.yy gives the runs dd, ., MM, ., yy.
        qsizetype j = i;
        while (j < qtPattern.size() && qtPattern.at(j) == c) {
            ++j;
        }
        // Only a run of exactly two stays a short year; a single y, as in d.M.y, becomes yyyy.
        if (c == u'y') {
            out += j - i == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else {
            out += qtPattern.mid(i, j - i);
        }
        i = j;
    }
    return out;
}

// The text between the first two fields of a pattern, without quoted parts.
QString FirstSeparator(const QString& pattern, bool (*isField)(QChar)) {
    // Skips whatever stands before the first field, then the run of that field's letter, and
    // gathers up to the next field letter: HH:mm gives ":", and "d. M. yyyy" gives a dot and a
    // blank. A pattern without any field gives an empty text.
    qsizetype i = 0;
    while (i < pattern.size() && !isField(pattern.at(i))) {
        ++i;
    }
    const QChar first = i < pattern.size() ? pattern.at(i) : QChar();
    while (i < pattern.size() && pattern.at(i) == first) {
        ++i;
    }
    QString sep;
    for (; i < pattern.size() && !isField(pattern.at(i)); ++i) {
        if (pattern.at(i) != u'\'') {
            sep += pattern.at(i);
        }
    }
    return sep;
}

// The pattern without its quoted text.
QString WithoutQuoted(const QString& pattern) {
    // Each quote flips the state, so a doubled quote flips it twice and drops out. Without this
    // step the h in HH 'h' mm would pass for an hour field, and a quoted a for the am/pm marker.
    QString out;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted) {
            out += c;
        }
    }
    return out;
}

bool IsTimeField(QChar c) {
    return c == u'h' || c == u'H' || c == u'm' || c == u's';
}

// Locales often set a no-break or narrow no-break space between number and symbol; the tables of
// forms know only the plain blank.
bool IsBlank(QChar c) {
    return c.isSpace() || c == u'\u00A0' || c == u'\u202F';
}

// The shape of a currency text: S the symbol, N the number, a blank, '-', '(' and ')';
// 'X' for anything else. Also counts the decimals of the number.
QString CurrencyShape(const QLocale& locale, const QString& text, const QString& symbol, int& decimals) {
    // For a German locale "1.234,50 €" gives "N S" with 2 decimals, and "-1.234,50 €" gives "-N
    // S". The symbol must come without direction marks, because the text is searched after they
    // are removed.
    const QString s = WithoutMarks(text);
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    const QString minus = WithoutMarks(locale.negativeSign());
    const qsizetype symbolAt = symbol.isEmpty() ? -1 : s.indexOf(symbol);
    QString shape;
    decimals = 0;
    for (qsizetype i = 0; i < s.size();) {
        // The symbol is tested before everything else, so that a dot, blank or letter inside it
        // does not show up in the shape. An index of -1 never matches.
        if (i == symbolAt) {
            shape += u'S';
            i += symbol.size();
            continue;
        }
        if (s.at(i).isDigit()) {
            bool inFraction = false;
            while (i < s.size()) {
                if (s.at(i).isDigit()) {
                    decimals += inFraction ? 1 : 0;
                    // A decimal point or group separator belongs to the number only when a digit
                    // follows. Where the group separator is itself a blank, as in "1 234,50 €",
                    // this keeps the blank before the symbol out of the number.
                    ++i;
                } else if (!point.isEmpty() && s.mid(i).startsWith(point) && i + point.size() < s.size() &&
                           s.at(i + point.size()).isDigit()) {
                    inFraction = true;
                    i += point.size();
                } else if (!group.isEmpty() && s.mid(i).startsWith(group) && i + group.size() < s.size() &&
                           s.at(i + group.size()).isDigit()) {
                    i += group.size();
                } else {
                    break;
                }
            }
            shape += u'N';
            continue;
        }
        if (IsBlank(s.at(i))) {
            // Several blanks in a row count as one.
            if (!shape.endsWith(u' ')) {
                shape += u' ';
            }
            ++i;
            continue;
        }
        // The locale's own minus sign may be longer than one character, so it is tried first; the
        // hyphen and U+2212 below catch a text that uses another sign.
        if (!minus.isEmpty() && s.mid(i).startsWith(minus)) {
            shape += u'-';
            i += minus.size();
            continue;
        }
        const QChar c = s.at(i);
        shape += (c == u'-' || c == u'\u2212') ? u'-' : (c == u'(' || c == u')') ? c : QChar(u'X');
        ++i;
    }
    return shape.trimmed();
}

// The index found is itself the value written to the key, so the order of the forms in a table
// must not change.
int IndexOfShape(const QString& shape, const std::string_view* forms, int count) {
    for (int i = 0; i < count; ++i) {
        if (shape == QString::fromLatin1(forms[i].data(), static_cast<qsizetype>(forms[i].size()))) {
            return i;
        }
    }
    return -1;
}

void AddCurrencyKeys(const QLocale& locale, IntlKeys& keys) {
    QString symbol = WithoutMarks(locale.currencySymbol(QLocale::CurrencySymbol));
    // Without a symbol the ISO code stands in; without either, no currency key is added at all.
    if (symbol.isEmpty()) {
        symbol = WithoutMarks(locale.currencySymbol(QLocale::CurrencyIsoCode));
    }
    if (symbol.isEmpty()) {
        return;
    }
    keys.emplace_back("sCurrency", Utf8(symbol));
    static constexpr std::array<std::string_view, 4> kPositive = {"SN", "NS", "S N", "N S"};
    static constexpr std::array<std::string_view, 16> kNegative = {
        "(SN)", "-SN",  "S-N",  "SN-",  "(NS)", "-NS",  "N-S",   "NS-",
        "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)"};
    int decimals = 0;
    // The same symbol is used to format and to search, so both agree. "N S" is at index 3 of the
    // positive forms, so iCurrency becomes 3; "-N S" is at index 8 of the negative ones.
    const QString positive = CurrencyShape(locale, locale.toCurrencyString(1234.5, symbol), symbol, decimals);
    const int position = IndexOfShape(positive, kPositive.data(), static_cast<int>(kPositive.size()));
    // An unknown positive shape leaves out the position, the decimals and the negative form, but
    // sCurrency is already in the list.
    if (position < 0) {
        return;
    }
    keys.emplace_back("iCurrency", std::to_string(position));
    keys.emplace_back("iCurrDigits", std::to_string(decimals));
    int ignored = 0;
    const QString negative = CurrencyShape(locale, locale.toCurrencyString(-1234.5, symbol), symbol, ignored);
    const int form = IndexOfShape(negative, kNegative.data(), static_cast<int>(kNegative.size()));
    // An unknown negative shape leaves out this key alone.
    if (form >= 0) {
        keys.emplace_back("iNegCurr", std::to_string(form));
    }
}

}  // namespace

// The C locale gives an empty list. Otherwise a key whose value cannot be determined, such as
// iCountry for a territory outside the table, is left out rather than filled with a guess.
IntlKeys LocaleIntlKeys(const QLocale& locale) {
    IntlKeys keys;
    if (locale.language() == QLocale::C) {
        return keys;
    }
    for (const CallingCode& cc : kCallingCodes) {
        if (cc.territory == locale.territory()) {
            keys.emplace_back("iCountry", std::to_string(cc.code));
            break;
        }
    }
    keys.emplace_back("sThousand", Utf8(WithoutMarks(locale.groupSeparator())));
    keys.emplace_back("sDecimal", Utf8(WithoutMarks(locale.decimalPoint())));

    // The short time pattern names the separator and the clock; the long one would add a
    // time zone.
    const QString time = WithoutQuoted(WithoutMarks(locale.timeFormat(QLocale::ShortFormat)));
    const QString timeSep = FirstSeparator(time, IsTimeField);
    if (!timeSep.isEmpty()) {
        keys.emplace_back("sTime", Utf8(timeSep));
    }
    // With quoted text gone, an a in either case can only come from the AP marker of a twelve-hour
    // pattern.
    const bool twelveHours = time.contains(u'a', Qt::CaseInsensitive);
    keys.emplace_back("iTime", twelveHours ? "0" : "1");
    const qsizetype hourAt = time.indexOf(QLatin1Char(twelveHours ? 'h' : 'H'), 0, Qt::CaseInsensitive);
    // A doubled hour letter means a leading zero: HH:mm gives 1, H:mm gives 0. The bounds are
    // tested first, as the hour may be absent or the last character.
    const bool leadingZero =
        hourAt >= 0 && hourAt + 1 < time.size() && time.at(hourAt + 1) == time.at(hourAt);
    keys.emplace_back("iTLZero", leadingZero ? "1" : "0");
    if (twelveHours) {
        keys.emplace_back("s1159", Utf8(locale.amText()));
        keys.emplace_back("s2359", Utf8(locale.pmText()));
    }

    // Unlike the time pattern, the date pattern keeps its quoted text, because it is written out
    // whole as sShortDate.
    const QString date = WindowsDatePattern(WithoutMarks(locale.dateFormat(QLocale::ShortFormat)));
    const QString dateSep = FirstSeparator(date, IsFieldLetter);
    if (!dateSep.isEmpty()) {
        keys.emplace_back("sDate", Utf8(dateSep));
    }
    keys.emplace_back("sShortDate", Utf8(date));

    AddCurrencyKeys(locale, keys);
    return keys;
}

// The system locale is read again on each call; nothing is kept here between calls.
WinIniProfile SystemWinIni() {
    return WinIniProfile(LocaleIntlKeys(QLocale::system()), WinIniOverridePath());
}

}  // namespace quentaro
