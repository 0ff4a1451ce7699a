// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cli/iso_text.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

namespace quentaro::cli {

namespace {

// Writes the digits of value, at least minDigits of them, at p and returns the end.
char* PutDigits(char* p, uint64_t value, int minDigits) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Value 7 with minDigits 3 has one digit, so two zeros go first and the result is 007.
    for (auto len = static_cast<int>(end - digits); len < minDigits; ++len) {
        *p++ = '0';
    }
    for (const char* d = digits; d != end; ++d) {
        *p++ = *d;
    }
    return p;
}

inline char* PutTwoDigits(char* p, unsigned value) {
    p[0] = static_cast<char>('0' + value / 10);
    p[1] = static_cast<char>('0' + value % 10);
    return p + 2;
}

// Four digits of a value below 10000.
inline char* PutFourDigits(char* p, unsigned value) {
    // 1996 splits into 19 and 96.
    return PutTwoDigits(PutTwoDigits(p, value / 100), value % 100);
}

}  // namespace

// The day number of 31 December 9999: from 0 up to it, a moment's day and second are taken
// from its value directly, as WholeSecondOf takes them.
constexpr double kLastDay = 2958465;

// "YYYY-MM-DD " of one day, kept for the next moment: a listing's moments come in order, most
// of them on the day of the one before.
struct DateText {
    int64_t day = -1;
    char text[11] = {};
};

char* PutIsoMoment(char* p, OleDate d) {
    int64_t day = 0;
    int64_t secondOfDay = 0;
    if (d >= 0 && d < kLastDay) {
        // d is not negative: the cast is the floor, and the rounding of the seconds is llround's
        // (halves away from zero), so this is WholeSecondOf's second without its general case.
        day = static_cast<int64_t>(d);
        const double seconds = (d - static_cast<double>(day)) * kSecondsPerDay;
        secondOfDay = static_cast<int64_t>(seconds);
        if (seconds - static_cast<double>(secondOfDay) >= 0.5) {
            ++secondOfDay;
        }
        if (secondOfDay >= 86400) {
            secondOfDay -= 86400;
            ++day;
        }
    } else {
        const std::optional<int64_t> second = WholeSecondOf(d);
        if (!second) {
            return p;
        }
        day = *second >= 0 ? *second / 86400 : -((86399 - *second) / 86400);
        secondOfDay = *second - day * 86400;
    }
    thread_local DateText last;
    if (day != last.day) {
        const CivilDate c = CivilDateOfDay(day);
        char* t = PutFourDigits(last.text, static_cast<unsigned>(c.year));
        *t++ = '-';
        t = PutTwoDigits(t, static_cast<unsigned>(c.month));
        *t++ = '-';
        t = PutTwoDigits(t, static_cast<unsigned>(c.day));
        *t = ' ';
        last.day = day;
    }
    std::memcpy(p, last.text, sizeof last.text);
    p += sizeof last.text;
    const auto s = static_cast<unsigned>(secondOfDay);
    p = PutTwoDigits(p, s / 3600);
    *p++ = ':';
    p = PutTwoDigits(p, s / 60 % 60);
    *p++ = ':';
    return PutTwoDigits(p, s % 60);
}

char* PutPlainAmount(char* p, Money amount) {
    const int64_t raw = amount.raw();
    // The negation is done unsigned because the magnitude of the smallest int64_t does not fit in
    // an int64_t.
    const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    if (raw < 0) {
        *p++ = '-';
    }
    // With a scale of 10000, raw -12345000 gives 1234 and a remainder of 5000.
    const uint64_t whole = magnitude / Money::kScale;
    if (whole < 10) {
        *p++ = static_cast<char>('0' + whole);
    } else {
        p = PutDigits(p, whole, 1);
    }
    *p++ = '.';
    return PutFourDigits(p, static_cast<unsigned>(magnitude % Money::kScale));
}

void AppendIsoMoment(std::string& out, OleDate d) {
    char text[kIsoMomentRoom];
    out.append(text, PutIsoMoment(text, d));
}

void AppendPlainAmount(std::string& out, Money amount) {
    char text[kPlainAmountRoom];
    out.append(text, PutPlainAmount(text, amount));
}

}  // namespace quentaro::cli
