// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/interval_cost.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "core/fatal_error.hpp"
#include "core/translate.hpp"
#include "tariff/find_band.hpp"

namespace quentaro {

namespace {

[[noreturn]] void Overflow() {
    throw FatalError(Tr("TariffScript", "Überlauf bei der Kostenberechnung"));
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
        throw FatalError(Arg(Tr("TariffScript", "Kein Preis für Tarif %1 in Zone %2"),
                             {std::to_string(band), std::to_string(zone)}));
    }
    return Exact(seconds);
}

// The prices of the bands one walk meets, each looked up and split once: a month's walk meets the
// same few bands some two hundred times.
class BandPrices {
  public:
    BandPrices(const TariffTables& tables, DayType dayType, int16_t zone)
        : m_tables(tables), m_dayType(dayType), m_zone(zone) {}

    BinaryRational of(int16_t band) {
        if (band < 0 || band >= kMaxBands) {
            return PriceOf(m_tables, band, m_dayType, m_zone);
        }
        const auto bit = static_cast<uint16_t>(1u << band);
        if ((m_known & bit) == 0) {
            m_prices[band] = PriceOf(m_tables, band, m_dayType, m_zone);
            m_known |= bit;
        }
        return m_prices[band];
    }

  private:
    const TariffTables& m_tables;
    DayType m_dayType;
    int16_t m_zone;
    uint16_t m_known = 0;
    std::array<BinaryRational, kMaxBands> m_prices;
};

// The walk over `count` stretches of real seconds: secondsAt(i) gives how many real seconds the
// i-th lasts, startAt(i) where its local time starts on the line of whole seconds (asked once,
// when the walk reaches it). The telephone seconds start
// TelDelay seconds into the interval, and each of them is priced in the band of its own local
// time: a band's end is the first second of the next band.
template <typename SecondsAt, typename StartAt>
IntervalCostResult Walk(const TariffTables& tables, const PricingParams& params, size_t count,
                        SecondsAt secondsAt, StartAt startAt, DayType dayType, int16_t zone,
                        SegmentRecord record) {
    IntervalCostResult result;
    int64_t length = 0;
    for (size_t i = 0; i < count; ++i) {
        length = CheckedAdd(length, secondsAt(i));
    }
    const int64_t telephoneSeconds = length - params.TelDelay;
    if (telephoneSeconds <= 0) {
        return result;
    }
    result.telephoneSeconds = telephoneSeconds;

    const int64_t kostenTakt = params.KostenTakt.raw();
    int64_t amount = 0;
    int64_t remaining = telephoneSeconds;
    // Nothing is charged while the delay runs. A negative delay (only an edited settings file
    // holds one) skips nothing; its extra seconds go to the last band, which takes all that remain.
    int64_t delay = std::max<int64_t>(params.TelDelay, 0);
    BandPrices prices(tables, dayType, zone);
    for (size_t i = 0; i < count && remaining > 0; ++i) {
        const bool finalStretch = i + 1 == count;
        const int64_t stretchSeconds = secondsAt(i);
        if (!finalStretch && delay >= stretchSeconds) {
            delay -= stretchSeconds;
            continue;
        }
        int64_t second = startAt(i) + delay;
        int64_t left = stretchSeconds - delay;  // of this stretch
        delay = 0;
        while (remaining > 0 && (finalStretch || left > 0)) {
            const BandLookupSeconds found = FindBandAtSecond(tables, second, dayType);
            const BinaryRational price = prices.of(found.band);
            const int64_t available = finalStretch ? remaining : std::min(remaining, left);
            const int64_t seconds = std::min(found.end - second, available);
            const int64_t segmentAmount = SegmentAmount(seconds, price, kostenTakt);
            amount = CheckedAdd(amount, segmentAmount);
            if (record == SegmentRecord::Keep) {
                result.segments.push_back(
                    {found.band, FromTariffSecond(second), seconds, Money::FromRaw(segmentAmount)});
            }
            remaining -= seconds;
            left -= seconds;
            second = found.end;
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

}  // namespace

IntervalCostResult IntervalCost(const TariffTables& tables, const PricingParams& params, OleDate start,
                                OleDate end, DayType dayType, int16_t zone, SegmentRecord record) {
    const int64_t first = TariffSecond(start);
    const int64_t seconds = TariffSecond(end) - first;
    return Walk(
        tables, params, 1, [seconds](size_t) { return seconds; }, [first](size_t) { return first; }, dayType,
        zone, record);
}

IntervalCostResult IntervalCostOnTimeline(const TariffTables& tables, const PricingParams& params,
                                          std::span<const LocalStretch> stretches, DayType dayType,
                                          int16_t zone, SegmentRecord record) {
    return Walk(
        tables, params, stretches.size(), [stretches](size_t i) { return stretches[i].seconds; },
        [stretches](size_t i) { return TariffSecond(stretches[i].localStart); }, dayType, zone, record);
}

}  // namespace quentaro
