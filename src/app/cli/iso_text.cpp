/*
 * Writes moments and money amounts as plain text at a pointer the caller supplies. Each Put
 * function returns the end of what it wrote, so calls chain through one buffer; nothing is
 * terminated with a zero and no room is checked. The Append functions run the same code on a stack
 * buffer and copy the result to a string.
 */
#include "app/cli/iso_text.hpp"

#include <charconv>
#include <cstdint>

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

char* PutIsoMoment(char* p, OleDate d) {
    const auto c = ToCivil(d);
    if (!c) {
        return p;
    }
    p = PutFourDigits(p, static_cast<unsigned>(c->year));
    *p++ = '-';
    p = PutTwoDigits(p, static_cast<unsigned>(c->month));
    *p++ = '-';
    p = PutTwoDigits(p, static_cast<unsigned>(c->day));
    *p++ = ' ';
    p = PutTwoDigits(p, static_cast<unsigned>(c->hour));
    *p++ = ':';
    p = PutTwoDigits(p, static_cast<unsigned>(c->minute));
    *p++ = ':';
    return PutTwoDigits(p, static_cast<unsigned>(c->second));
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
