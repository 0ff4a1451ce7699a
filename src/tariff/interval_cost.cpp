#include "tariff/interval_cost.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/fatal_error.hpp"
#include "tariff/find_band.hpp"

namespace quentaro {

namespace {

[[noreturn]] void Overflow() {
    throw FatalError("Überlauf bei der Kostenberechnung");
}

int BitLength(unsigned __int128 v) {
    const auto high = static_cast<uint64_t>(v >> 64);
    const auto low = static_cast<uint64_t>(v);
    if (high != 0) {
        return 128 - __builtin_clzll(high);
    }
    return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

unsigned __int128 Magnitude(__int128 v) {
    return v < 0 ? static_cast<unsigned __int128>(0) - static_cast<unsigned __int128>(v)
                 : static_cast<unsigned __int128>(v);
}

// num / den rounded half to even, when the result fits comfortably in an int64. den > 0.
int64_t CheckedRound(__int128 num, __int128 den) {
    constexpr int64_t kNarrow = int64_t{1} << 62;
    if (num > -kNarrow && num < kNarrow && den < kNarrow) {
        // The common case, without the slow 128-bit division.
        const auto n = static_cast<int64_t>(num);
        const auto d = static_cast<int64_t>(den);
        int64_t q = n / d;
        int64_t r = n % d;
        if (r < 0) {
            r += d;
            --q;
        }
        if (2 * r > d || (2 * r == d && q % 2 != 0)) {
            ++q;
        }
        return q;
    }
    const __int128 q = num / den;
    constexpr __int128 limit = std::numeric_limits<int64_t>::max() / 2;
    if (q > limit || q < -limit) {
        Overflow();
    }
    return RoundHalfEven(num, den);
}

int64_t CheckedAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        Overflow();
    }
    return sum;
}

// A positive float as mantissa x 2^exponent with an odd mantissa: the exact value of the
// price, so that the seconds can be divided by it without rounding twice.
struct BinaryRational {
    int64_t mantissa;
    int exponent;
};

BinaryRational Exact(float price) {
    const auto bits = std::bit_cast<uint32_t>(price);
    const auto biased = static_cast<int>((bits >> 23) & 0xFF);
    int64_t mantissa = bits & 0x7FFFFF;
    int exponent = -149;  // subnormal numbers
    if (biased != 0) {
        mantissa |= 0x800000;
        exponent = biased - 150;
    }
    const int zeros = __builtin_ctzll(static_cast<uint64_t>(mantissa));
    return {mantissa >> zeros, exponent + zeros};
}

// n seconds at `price` seconds per unit of kostenTakt, as money raw units rounded half to
// even on the exact value n / price x kostenTakt.
int64_t SegmentAmount(int64_t n, BinaryRational price, int64_t kostenTaktRaw) {
    // |n| stays below 2^40 and |kostenTaktRaw| below 2^63, so the product fits in 2^103.
    const __int128 numerator = static_cast<__int128>(n) * kostenTaktRaw;
    if (numerator == 0) {
        return 0;
    }
    const int numeratorBits = BitLength(Magnitude(numerator));
    if (price.exponent >= 0) {
        // A denominator of 2^104 or more leaves less than a half: the amount rounds to 0.
        if (BitLength(static_cast<unsigned __int128>(price.mantissa)) + price.exponent > 104) {
            return 0;
        }
        return CheckedRound(numerator, static_cast<__int128>(price.mantissa) << price.exponent);
    }
    const int shift = -price.exponent;
    if (numeratorBits + shift > 125) {
        Overflow();  // at least 2^124 / 2^24: far beyond the range of Money
    }
    return CheckedRound(numerator << shift, price.mantissa);
}

BinaryRational PriceOf(const TariffTables& tables, int16_t band, DayType dayType, int16_t zone) {
    const int column = PriceColumn(tables, band, dayType);
    const bool inTable = zone >= 0 && zone < kMaxZones && column >= 0 && column < kMaxColumns;
    const float seconds = inTable ? tables.SecondsPerUnit[zone][column] : 0.0f;
    if (!(std::isfinite(seconds) && seconds > 0.0f)) {
        throw FatalError("Kein Preis für Tarif " + std::to_string(band) + " in Zone " + std::to_string(zone));
    }
    return Exact(seconds);
}

}  // namespace

IntervalCostResult IntervalCost(const TariffTables& tables, const PricingParams& params, OleDate start,
                                OleDate end, DayType dayType, int16_t zone, SegmentRecord record) {
    const int64_t first = TariffSecond(start);
    const int64_t last = TariffSecond(end);
    return IntervalCostOnTimeline(tables, params, {{FromTariffSecond(first), last - first}}, dayType, zone,
                                  record);
}

IntervalCostResult IntervalCostOnTimeline(const TariffTables& tables, const PricingParams& params,
                                          const std::vector<LocalStretch>& stretches, DayType dayType,
                                          int16_t zone, SegmentRecord record) {
    IntervalCostResult result;
    int64_t length = 0;
    for (const LocalStretch& stretch : stretches) {
        length = CheckedAdd(length, stretch.seconds);
    }
    const int64_t telephoneSeconds = length - params.TelDelay;
    if (telephoneSeconds <= 0) {
        return result;
    }
    result.telephoneSeconds = telephoneSeconds;

    const int64_t kostenTakt = params.KostenTakt.raw();
    int64_t amount = 0;
    int64_t remaining = telephoneSeconds;
    for (size_t i = 0; i < stretches.size() && remaining > 0; ++i) {
        const bool finalStretch = i + 1 == stretches.size();
        int64_t segmentStart = TariffSecond(stretches[i].localStart);
        const int64_t last = segmentStart + stretches[i].seconds;
        // Every step after the first starts one second into a minute and ends at a later minute's
        // start, so the walk always advances and ends.
        while (remaining > 0 && (finalStretch || segmentStart < last)) {
            const BandLookupSeconds found = FindBandAtSecond(tables, segmentStart, dayType);
            const BinaryRational price = PriceOf(tables, found.band, dayType, zone);
            const bool lastSegment = found.end > last;
            // A stretch that the clock change ends hands the rest of the seconds on to the next.
            const int64_t seconds = !lastSegment   ? found.end - segmentStart
                                    : finalStretch ? remaining
                                                   : std::min(remaining, last - segmentStart);
            const int64_t segmentAmount = SegmentAmount(seconds, price, kostenTakt);
            amount = CheckedAdd(amount, segmentAmount);
            // A stretch that begins on a band's last second starts with a step of no seconds,
            // which the listing leaves out.
            if (record == SegmentRecord::Keep && (seconds != 0 || i == 0)) {
                result.segments.push_back(
                    {found.band, FromTariffSecond(segmentStart), seconds, Money::FromRaw(segmentAmount)});
            }
            remaining -= seconds;
            if (lastSegment) {
                break;
            }
            segmentStart = found.end + 1;
        }
    }

    if (kostenTakt != 0) {
        // The exact quotient rounded up: a whole quotient stays. (-2^63 / -1 is the one
        // quotient an int64 cannot hold.)
        if (amount == std::numeric_limits<int64_t>::min() && kostenTakt == -1) {
            Overflow();
        }
        int64_t units = amount / kostenTakt;
        const int64_t rest = amount % kostenTakt;
        if (rest != 0 && ((rest > 0) == (kostenTakt > 0))) {
            ++units;
        }
        int64_t cost = 0;
        if (__builtin_mul_overflow(units, kostenTakt, &cost)) {
            Overflow();
        }
        result.units = units;
        result.telephone = Money::FromRaw(cost);
    }

    const int64_t onlineSeconds = length - params.ZetDelay;
    if (onlineSeconds > 0) {
        result.billedOnlineSeconds = 60 * (onlineSeconds / 60 + 1);
        result.online = Money::FromRaw(
            CheckedRound(static_cast<__int128>(result.billedOnlineSeconds) * params.ZetStunde.raw(), 3600));
    }
    return result;
}

}  // namespace quentaro
