#include "app/cli/iso_text.hpp"

#include <charconv>
#include <cstdint>

namespace quentaro::cli {

namespace {

// Writes the digits of value, at least minDigits of them, at p and returns the end.
char* PutDigits(char* p, uint64_t value, int minDigits) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (auto len = static_cast<int>(end - digits); len < minDigits; ++len) {
        *p++ = '0';
    }
    for (const char* d = digits; d != end; ++d) {
        *p++ = *d;
    }
    return p;
}

char* PutTwoDigits(char* p, int value) {
    p[0] = static_cast<char>('0' + value / 10);
    p[1] = static_cast<char>('0' + value % 10);
    return p + 2;
}

}  // namespace

void AppendIsoMoment(std::string& out, OleDate d) {
    const auto c = ToCivil(d);
    if (!c) {
        return;
    }
    char text[20];
    char* p = PutDigits(text, static_cast<uint64_t>(c->year), 4);
    *p++ = '-';
    p = PutTwoDigits(p, c->month);
    *p++ = '-';
    p = PutTwoDigits(p, c->day);
    *p++ = ' ';
    p = PutTwoDigits(p, c->hour);
    *p++ = ':';
    p = PutTwoDigits(p, c->minute);
    *p++ = ':';
    p = PutTwoDigits(p, c->second);
    out.append(text, p);
}

void AppendPlainAmount(std::string& out, Money amount) {
    const int64_t raw = amount.raw();
    const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    char text[32];
    char* p = text;
    if (raw < 0) {
        *p++ = '-';
    }
    p = PutDigits(p, magnitude / Money::kScale, 1);
    *p++ = '.';
    p = PutDigits(p, magnitude % Money::kScale, 4);
    out.append(text, p);
}

}  // namespace quentaro::cli
