// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/log_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "regional/formats.hpp"

namespace quentaro {

namespace {

// The field letters of short date patterns, of Windows (dd.MM.yy) and German (TT.MM.JJ).
char FieldOf(char c) {
    switch (c) {
        case 'd':
        case 'D':
        case 'T':
        case 't':
            return 'd';
        case 'M':
        case 'm':
            return 'M';
        case 'y':
        case 'Y':
        case 'J':
        case 'j':
            return 'y';
        default:
            return 0;
    }
}

// The digits of a value beyond two digits, at least minDigits of them, at p; returns the end.
char* PutWide(char* p, uint64_t value, int minDigits) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto len = static_cast<int>(end - digits);
    for (int k = len; k < minDigits; ++k) {
        *p++ = '0';
    }
    return std::copy(digits, end, p);
}

// The numbers 00 to 99 as two characters each.
constexpr std::array<char, 200> kTwoDigits = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Writes a value below 100 as two digits at p and returns the end.
inline char* PutTwo(char* p, uint64_t value) {
    std::memcpy(p, &kTwoDigits[2 * value], 2);
    return p + 2;
}

// Writes value with at least minDigits digits at p and returns the end.
inline char* PutNumber(char* p, uint64_t value, int minDigits) {
    if (value >= 100 || minDigits > 2) {
        return PutWide(p, value, minDigits);
    }
    if (value >= 10 || minDigits == 2) {
        return PutTwo(p, value);
    }
    *p++ = static_cast<char>('0' + value);
    return p;
}

// The day number of 31 December 9999. From 0 to it, a moment's day and second are those of
// ToCivil, taken without it; other moments go through it.
constexpr double kLastDay = 2958465;

char* Put(char* p, std::string_view text) {
    return std::copy(text.begin(), text.end(), p);
}

// A literal of the line, copied in one move of its known length.
template <size_t N>
char* PutLiteral(char* p, const char (&literal)[N]) {
    std::memcpy(p, literal, N - 1);
    return p + (N - 1);
}

inline char* Put(char* p, const LogLineFormatter::Text& t) {
    if (t.text.size() > t.head.size()) {
        return Put(p, t.text);
    }
    std::memcpy(p, t.head.data(), t.head.size());
    return p + t.text.size();
}

// The currency form split at its number: the text before and after it.
void SplitCurrencyForm(std::string_view form, const std::string& symbol, std::string& prefix,
                       std::string& suffix) {
    std::string* side = &prefix;
    for (const char c : form) {
        if (c == 'N') {
            side = &suffix;
        } else if (c == 'S') {
            *side += symbol;
        } else if (c != ' ' || !symbol.empty()) {
            side->push_back(c);
        }
    }
}

}  // namespace

LogLineFormatter::Text::Text(std::string_view t) : text(t) {
    std::copy_n(t.begin(), std::min(t.size(), head.size()), head.begin());
}

LogLineFormatter::LogLineFormatter(const RegionalSettings& rs)
    : m_rs(rs), m_timeSep(rs.TimeSep), m_decimalSep(rs.DecimalSep), m_thousandSep(rs.ThousandSep) {
    const std::string_view pattern = rs.ShortDateFormat;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            // Quoted text; two quotes stand for one.
            std::string literal;
            size_t j = i + 1;
            while (j < pattern.size()) {
                if (pattern[j] == '\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        literal.push_back('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal.push_back(pattern[j++]);
            }
            m_date.push_back({0, 0, Text(literal)});
            i = j + 1;
            continue;
        }
        const char field = FieldOf(c);
        if (field == 0) {
            if (c != 'g') {  // the era, which these dates do not show
                m_date.push_back({0, 0, Text(std::string_view(&pattern[i], 1))});
            }
            ++i;
            continue;
        }
        size_t j = i;
        while (j < pattern.size() && FieldOf(pattern[j]) == field) {
            ++j;
        }
        const int count = static_cast<int>(j - i);
        m_numericDate = m_numericDate && (field == 'y' || count <= 2);
        m_date.push_back({field, count, {}});
        i = j;
    }
    m_clock24 = rs.TimeFormat24 != 0;
    m_hourTwoDigits = rs.TimeLeadingZero != 0;

    m_currencyDigits = CurrencyDecimals(rs);
    m_shownDigits = m_currencyDigits < 4 ? m_currencyDigits : 4;
    for (int k = m_shownDigits; k < 4; ++k) {
        m_roundDivisor *= 10;
    }
    for (int k = 0; k < m_shownDigits; ++k) {
        m_shownScale *= 10;
    }
    std::string prefix, suffix;
    SplitCurrencyForm(CurrencyForm(false, rs), rs.CurrencySymbol, prefix, suffix);
    m_positivePrefix = Text(prefix);
    m_positiveSuffix = Text(suffix);
    prefix.clear();
    suffix.clear();
    SplitCurrencyForm(CurrencyForm(true, rs), rs.CurrencySymbol, prefix, suffix);
    m_negativePrefix = Text(prefix);
    m_negativeSuffix = Text(suffix);

    // The longest line: four-digit years, twenty-digit amounts with every separator, the
    // longer designator, the blanks and the tag, and the room a text written whole may take
    // beyond it; a date of names or a tag beyond ASCII adds its own length.
    size_t date = 1;
    for (const DatePiece& piece : m_date) {
        date += piece.field == 0 ? piece.literal.text.size() : 4;
    }
    const size_t time = 6 + 2 * rs.TimeSep.size() + 1 + std::max(rs.AmSymbol.size(), rs.PmSymbol.size());
    const size_t amount = std::max(m_positivePrefix.text.size() + m_positiveSuffix.text.size(),
                                   m_negativePrefix.text.size() + m_negativeSuffix.text.size()) +
                          20 + 6 * rs.ThousandSep.size() + rs.DecimalSep.size() + 9;
    m_longestLine = date + 2 * time + 2 * amount + 3 + 3 + 3 + 1 + 3 + 16;
}

std::string LogLineFormatter::dateOf(const CivilTime& c) const {
    std::string text;
    for (const DatePiece& piece : m_date) {
        char digits[24];
        char* end = digits;
        switch (piece.field) {
            case 'd':
                end = PutNumber(end, static_cast<uint64_t>(c.day), piece.count);
                break;
            case 'M':
                end = PutNumber(end, static_cast<uint64_t>(c.month), piece.count);
                break;
            case 'y':
                end = PutNumber(end, static_cast<uint64_t>(piece.count <= 2 ? c.year % 100 : c.year),
                                piece.count == 2 ? 2 : 1);
                break;
            default:
                text += piece.literal.text;
        }
        text.append(digits, end);
    }
    text.push_back(' ');
    return text;
}

char* LogLineFormatter::putMoment(char* p, OleDate d, const std::string* dateText) const {
    int64_t seconds = 0;
    if (d >= 0 && d < kLastDay) {
        // As ToCivil rounds: a time that rounds up to midnight is the next day's start.
        // d is not negative: the cast is the floor, and the fraction and the seconds' own
        // fraction are exact, so the rounding is llround's (halves away from zero).
        auto day = static_cast<int64_t>(d);
        const double secondsOfDay = (d - static_cast<double>(day)) * kSecondsPerDay;
        seconds = static_cast<int64_t>(secondsOfDay);
        if (secondsOfDay - static_cast<double>(seconds) >= 0.5) {
            ++seconds;
        }
        if (seconds >= 86400) {
            seconds -= 86400;
            ++day;
        }
        if (dateText != nullptr) {
            if (!m_numericDate) {
                p = Put(p, *dateText);
                *p++ = ' ';
            } else {
                if (day != m_lastDay) {
                    m_lastDate = Text(dateOf(*ToCivil(d)));
                    m_lastDay = day;
                }
                p = Put(p, m_lastDate);
            }
        }
    } else {
        const auto c = ToCivil(d);
        if (!c) {
            return p;
        }
        if (dateText != nullptr) {
            p = m_numericDate ? Put(p, dateOf(*c)) : Put(p, *dateText + ' ');
        }
        seconds = c->hour * 3600 + c->minute * 60 + c->second;
    }
    const auto secondOfDay = static_cast<uint64_t>(seconds);
    const uint64_t hour24 = secondOfDay / 3600;
    uint64_t hour = hour24;
    if (!m_clock24) {
        hour %= 12;
        hour = hour == 0 ? 12 : hour;
    }
    p = PutNumber(p, hour, m_hourTwoDigits ? 2 : 1);
    p = Put(p, m_timeSep);
    p = PutTwo(p, secondOfDay / 60 % 60);
    p = Put(p, m_timeSep);
    p = PutTwo(p, secondOfDay % 60);
    if (!m_clock24) {
        const std::string& designator = hour24 < 12 ? m_rs.AmSymbol : m_rs.PmSymbol;
        if (!designator.empty()) {
            *p++ = ' ';
            p = Put(p, designator);
        }
    }
    return p;
}

// "Currency" as FormatCurrency writes it, rounded half away from zero in whole numbers.
char* LogLineFormatter::putCurrency(char* p, Money amount) const {
    const int64_t raw = amount.raw();
    const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const auto divisor = static_cast<uint64_t>(m_roundDivisor);
    uint64_t units = magnitude / divisor;  // in the last shown decimal
    if (divisor > 1 && magnitude % divisor >= divisor / 2) {
        ++units;
    }
    const bool negative = raw < 0 && units != 0;
    p = Put(p, negative ? m_negativePrefix : m_positivePrefix);
    const auto scale = static_cast<uint64_t>(m_shownScale);
    const uint64_t wholeUnits = units / scale;
    if (wholeUnits < 1000) {
        p = std::to_chars(p, p + 3, wholeUnits).ptr;
    } else {
        char whole[24];
        const auto end = std::to_chars(whole, whole + sizeof whole, wholeUnits).ptr;
        const auto len = static_cast<size_t>(end - whole);
        for (size_t i = 0; i < len; ++i) {
            *p++ = whole[i];
            const size_t left = len - i - 1;
            if (left > 0 && left % 3 == 0) {
                p = Put(p, m_thousandSep);
            }
        }
    }
    if (m_currencyDigits > 0) {
        p = Put(p, m_decimalSep);
        p = PutNumber(p, units % scale, m_shownDigits);
        p = std::fill_n(p, m_currencyDigits - m_shownDigits, '0');
    }
    return Put(p, negative ? m_negativeSuffix : m_positiveSuffix);
}

void LogLineFormatter::append(std::string& out, const LogRecord& record) const {
    const std::array<char, 3>& k = record.Kennung;
    const bool asciiTag = static_cast<unsigned char>(k[0]) < 0x80 &&
                          static_cast<unsigned char>(k[1]) < 0x80 && static_cast<unsigned char>(k[2]) < 0x80;
    if (m_numericDate && asciiTag && m_longestLine <= kShortLine) {
        // The usual line: written on the stack and appended, so that out is not first filled.
        char line[kShortLine];
        out.append(line, write(line, record, nullptr, nullptr));
        return;
    }
    const std::string dateText = m_numericDate ? std::string() : FormatShortDate(record.StartTime, m_rs);
    const std::string tagText = asciiTag ? std::string() : KennungText(k);
    // Room for the longest line, written in place and cut to its length.
    const size_t at = out.size();
    out.resize(at + m_longestLine + dateText.size() + tagText.size());
    char* p = write(out.data() + at, record, &dateText, asciiTag ? nullptr : &tagText);
    out.resize(static_cast<size_t>(p - out.data()));
}

char* LogLineFormatter::write(char* p, const LogRecord& record, const std::string* dateText,
                              const std::string* tagText) const {
    static const std::string kNoText;
    p = putMoment(p, record.StartTime, dateText != nullptr ? dateText : &kNoText);
    p = PutLiteral(p, " - ");
    p = putMoment(p, record.EndTime, nullptr);
    p = PutLiteral(p, "   ");
    p = putCurrency(p, record.ZetKosten);
    p = PutLiteral(p, " / ");
    p = putCurrency(p, record.TelKosten);
    *p++ = ' ';
    return tagText != nullptr ? Put(p, *tagText) : std::copy(record.Kennung.begin(), record.Kennung.end(), p);
}

std::string LogLineFormatter::line(const LogRecord& record) const {
    std::string out;
    out.reserve(64);
    append(out, record);
    return out;
}

}  // namespace quentaro
