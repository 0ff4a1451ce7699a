// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/cli_arguments.hpp"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <initializer_list>

#include "app/cli/cli_text.hpp"
#include "app/cli/command_table.hpp"
#include "app/cli/iso_text.hpp"
#include "core/local_timeline.hpp"
#include "regional/formats.hpp"
#include "regional/number_text.hpp"

namespace quentaro::cli {

namespace {

// Turns a command's text arguments into moments, dates, day types, amounts and whole numbers, and
// writes moments and day types back as text. Date texts go through Match, which tries the ISO form
// first and hands any other shape to MatchRegional; both give fields that passed Valid, or
// nullopt, which the callers turn into a UsageError quoting the argument. ParseRealMoment alone
// goes on to the real timeline and may also throw InputRefused. ParseDayType compares with
// DayTypeName, so a name that is shown can be typed back. Only the compiled expressions outlive a
// call.
struct Parts {
    // The time fields start at zero, so a date without a time of day means midnight; year, month
    // and day have no default and must be given.
    int year, month, day, hour = 0, minute = 0, second = 0;
};

// The month is checked before DaysInMonth is asked, which therefore sees only 1 to 12. The time
// fields need no lower bound because their digits are matched without a sign. A leap second such
// as 23:59:60 is refused.
bool Valid(const Parts& p) {
    return p.year >= 100 && p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= DaysInMonth(p.year, p.month) &&
           p.hour <= 23 && p.minute <= 59 && p.second <= 59;
}

// The date in the regional short form ("01.10.26" with German settings: day, month, year in the
// order of sShortDate, two-digit years 30..99 in the 1900s, 00..29 in the 2000s), optionally with
// a time of day as in the ISO form.
std::optional<Parts> MatchRegional(const QString& text, bool timeRequired, const RegionalSettings& rs) {
    // The year may stand at either end, so both outer fields take up to four digits; which field
    // is which is left to ParseRegionalDateTime. The time groups 2 to 4 match together or not at
    // all.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,4}[^\\d\\s:]\\d{1,2}[^\\d\\s:]\\d{1,4})(?:[ T](\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || (timeRequired && m.captured(2).isEmpty())) {
        return std::nullopt;
    }
    const std::optional<OleDate> date = ParseRegionalDateTime(m.captured(1).toStdString(), rs);
    // Day 1 is 31 December 1899, so earlier dates are refused here and can be given only in the
    // ISO form, which reaches back to the year 100.
    const std::optional<CivilTime> civil = date && *date >= 1.0 ? ToCivil(*date) : std::nullopt;
    // The captured text holds no time, so a time of day in the result means that it was not read
    // as a plain date.
    if (!civil || civil->hour != 0 || civil->minute != 0 || civil->second != 0) {
        return std::nullopt;
    }
    Parts p{civil->year, civil->month, civil->day};
    // A group that took no part in the match is an empty string; the time then stays at midnight.
    if (!m.captured(2).isEmpty()) {
        p.hour = m.captured(2).toInt();
        p.minute = m.captured(3).toInt();
        p.second = m.captured(4).toInt();
    }
    return Valid(p) ? std::optional<Parts>(p) : std::nullopt;
}

// The shape alone decides which form applies: "2026-02-30" looks like ISO, fails Valid and is not
// tried again as a regional date, while "2026-2-3" goes to MatchRegional.
std::optional<Parts> Match(const QString& text, bool timeRequired, const RegionalSettings& rs) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) {
        return MatchRegional(text, timeRequired, rs);
    }
    if (timeRequired && m.captured(4).isEmpty()) {
        return std::nullopt;
    }
    Parts p{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    if (!m.captured(4).isEmpty()) {
        p.hour = m.captured(4).toInt();
        p.minute = m.captured(5).toInt();
        p.second = m.captured(6).toInt();
    }
    return Valid(p) ? std::optional<Parts>(p) : std::nullopt;
}

// "01.10.26": the regional short form, shown by an example.
std::string RegionalExample(const RegionalSettings& rs) {
    // Day, month and year are three different numbers here, so the example shows the order that
    // the settings expect.
    return FormatShortDate(FromCivil(2026, 10, 1), rs);
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

}  // namespace

// Splits off the offset, reads the rest with a required time of day, then either computes the UTC
// second from the offset or asks the local timeline.
int64_t ParseRealMoment(const QString& text, const std::string& what, const RegionalSettings& rs) {
    static const QRegularExpression offsetForm(QStringLiteral("^(.*\\d)(?:(Z)|([+-])(\\d{2}):(\\d{2}))$"));
    const QRegularExpressionMatch offset = offsetForm.match(text);
    // Without a colon before the offset there is no time of day, as in "2026-10-25+02:00"; the
    // text then goes to Match whole and is refused.
    const bool withOffset = offset.hasMatch() && offset.captured(1).contains(QLatin1Char(':'));
    const auto p = Match(withOffset ? offset.captured(1) : text, true, rs);
    // For "Z" group 2 is filled and both numbers stay zero, so the moment is taken as UTC.
    const int offsetHours = withOffset && offset.captured(2).isEmpty() ? offset.captured(4).toInt() : 0;
    const int offsetMinutes = withOffset && offset.captured(2).isEmpty() ? offset.captured(5).toInt() : 0;
    if (!p || offsetHours > 23 || offsetMinutes > 59) {
        throw UsageError(Filled(
            QCoreApplication::translate("CliArguments",
                                        "%1 »%2« ist kein Zeitpunkt der Form JJJJ-MM-TT HH:MM:SS "
                                        "oder %3 HH:MM:SS, auch nicht mit Abstand zu UTC (+02:00, Z)."),
            {what, Utf8(text), RegionalExample(rs)}));
    }
    const CivilTime civil{p->year, p->month, p->day, p->hour, p->minute, p->second};
    if (withOffset) {
        // Local time is UTC plus the offset, so the offset is subtracted: 01:58:00+02:00 loses
        // 7200 seconds and becomes 23:58:00 UTC of the day before.
        const int sign = offset.captured(3) == QLatin1String("-") ? -1 : 1;
        return UtcSecondOf(civil) - sign * (offsetHours * 3600 + offsetMinutes * 60);
    }
    const RealMoment real = RealMomentOf(civil);
    if (real.kind == LocalTimeKind::Nonexistent) {
        // The example is the time asked about, with the offset in force before the clock leapt.
        const int64_t before = UtcOffsetAt(real.realSecond - 86400);
        // The sign is printed on its own, so the digits come from the absolute value: -12600 gives
        // "-", 12600 / 3600 = 3 and 210 % 60 = 30, which is "-03:30".
        const int64_t magnitude = before < 0 ? -before : before;
        char example[40];
        // The text takes 25 characters and its terminator, and is itself a form that
        // ParseRealMoment accepts.
        std::snprintf(example, sizeof example, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", p->year, p->month,
                      p->day, p->hour, p->minute, p->second, before < 0 ? '-' : '+',
                      static_cast<int>(magnitude / 3600), static_cast<int>(magnitude / 60 % 60));
        throw InputRefused(
            Filled(QCoreApplication::translate(
                       "CliArguments",
                       "%1 »%2« gibt es in der Ortszeit nicht: die Uhr springt an diesem Tag über diese "
                       "Stunde. Bitte die Zeit mit Abstand zu UTC angeben, etwa %3."),
                   {what, Utf8(text), example}));
    }
    return real.realSecond;
}

// An ignored time of day must still be valid: "2026-10-01 25:00:00" is refused.
OleDate ParseDate(const QString& text, const std::string& what, const RegionalSettings& rs) {
    const auto p = Match(text, false, rs);
    if (!p) {
        throw UsageError(Filled(QCoreApplication::translate(
                                    "CliArguments", "%1 »%2« ist kein Datum der Form JJJJ-MM-TT oder %3."),
                                {what, Utf8(text), RegionalExample(rs)}));
    }
    return FromCivil(p->year, p->month, p->day);
}

DayType ParseDayType(const QString& text) {
    const QString t = text.trimmed().toLower();
    // The German names always, and the names the interface shows in its language.
    const auto named = [&](DayType type, std::initializer_list<const char*> german) {
        // The names in the list must be in lower case, because t has been lowered before the
        // comparison.
        for (const char* name : german) {
            if (t == QLatin1String(name)) {
                return true;
            }
        }
        return t == QString::fromStdString(DayTypeName(type)).toLower();
    };
    // The numbers are compared as text, so "00" or "+2" is refused, as is "1", which stands for no
    // day type.
    if (t == QLatin1String("0") || named(DayType::Werktag, {"werktag"})) {
        return DayType::Werktag;
    }
    if (t == QLatin1String("-1") || named(DayType::SaSo, {"saso", "sa/so"})) {
        return DayType::SaSo;
    }
    if (t == QLatin1String("2") || named(DayType::Spezial, {"spezial"})) {
        return DayType::Spezial;
    }
    if (t == QLatin1String("3") || named(DayType::Feiertag, {"feiertag"})) {
        return DayType::Feiertag;
    }
    throw UsageError(Filled(
        QCoreApplication::translate(
            "CliArguments", "Die Tagesart »%1« gibt es nicht (0 Werktag, -1 Sa/So, 2 Spezial, 3 Feiertag)."),
        {Utf8(text)}));
}

Money ParseAmount(const QString& text, const std::string& what) {
    // No sign, exponent or grouping is admitted: "1.234,50" has two separators and is refused, and
    // "1.234" means a little over one, not a thousand.
    static const QRegularExpression form(QStringLiteral("^\\d+(?:[.,]\\d+)?$|^[.,]\\d+$"));
    QString t = text.trimmed();
    // The replacement changes t itself, so the error message below quotes text instead.
    const auto value = form.match(t).hasMatch()
                           ? ParseNumberMoney(t.replace(QLatin1Char(','), QLatin1Char('.')).toStdString())
                           : std::nullopt;
    if (!value) {
        throw UsageError(
            Filled(QCoreApplication::translate("CliArguments", "%1 »%2« ist kein Betrag wie 2.95."),
                   {what, Utf8(text)}));
    }
    return *value;
}

int64_t ParseWhole(const QString& text, const std::string& what, int64_t min, int64_t max) {
    bool ok = false;
    // Empty text, trailing letters and numbers beyond 64 bits all clear ok; both bounds are
    // themselves allowed.
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < min || n > max) {
        throw UsageError(
            Filled(QCoreApplication::translate("CliArguments", "%1 »%2« ist keine ganze Zahl von %3 bis %4."),
                   {what, Utf8(text), std::to_string(min), std::to_string(max)}));
    }
    return n;
}

std::string IsoMoment(OleDate d) {
    std::string text;
    AppendIsoMoment(text, d);
    return text;
}

std::string IsoDate(OleDate d) {
    // A value that is no calendar date gives an empty text, and substr from position 0 then
    // returns an empty string instead of throwing.
    return IsoMoment(d).substr(0, 10);
}

// Each name stands as a literal inside its translate call, where Qt's extraction of texts can find
// it.
std::string DayTypeName(DayType t) {
    switch (t) {
        case DayType::Werktag:
            return Filled(QCoreApplication::translate("CliArguments", "Werktag"));
        case DayType::SaSo:
            return Filled(QCoreApplication::translate("CliArguments", "Sa/So"));
        case DayType::Spezial:
            return Filled(QCoreApplication::translate("CliArguments", "Spezial"));
        case DayType::Feiertag:
            return Filled(QCoreApplication::translate("CliArguments", "Feiertag"));
    }
    // Reached only by a value outside the four cases, which is shown by its number.
    return Filled(QCoreApplication::translate("CliArguments", "Tagesart %1"), {std::to_string(ToInt(t))});
}

}  // namespace quentaro::cli
