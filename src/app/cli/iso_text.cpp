#include "app/cli/iso_text.hpp"

#include <charconv>
#include <cstdint>

namespace quentaro::cli {

namespace {

void AppendDigits(std::string& out, uint64_t value, int minDigits) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto len = static_cast<int>(end - digits);
    if (len < minDigits) {
        out.append(static_cast<size_t>(minDigits - len), '0');
    }
    out.append(digits, end);
}

}  // namespace

void AppendIsoMoment(std::string& out, OleDate d) {
    const auto c = ToCivil(d);
    if (!c) {
        return;
    }
    AppendDigits(out, static_cast<uint64_t>(c->year), 4);
    out += '-';
    AppendDigits(out, static_cast<uint64_t>(c->month), 2);
    out += '-';
    AppendDigits(out, static_cast<uint64_t>(c->day), 2);
    out += ' ';
    AppendDigits(out, static_cast<uint64_t>(c->hour), 2);
    out += ':';
    AppendDigits(out, static_cast<uint64_t>(c->minute), 2);
    out += ':';
    AppendDigits(out, static_cast<uint64_t>(c->second), 2);
}

void AppendPlainAmount(std::string& out, Money amount) {
    const int64_t raw = amount.raw();
    const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    if (raw < 0) {
        out += '-';
    }
    AppendDigits(out, magnitude / Money::kScale, 1);
    out += '.';
    AppendDigits(out, magnitude % Money::kScale, 4);
}

}  // namespace quentaro::cli
