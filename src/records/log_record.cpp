// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/log_record.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/ansi_text.hpp"

namespace quentaro {

namespace {

// A session costing more than this is no session but damage; the bound also keeps the sums of
// any number of records far away from the end of the 64-bit range.
constexpr int64_t kMaxRecordCostRaw = 1'000'000'000LL * Money::kScale;

// Shifting puts the lowest byte first whatever the byte order of the machine, as GetU64 expects
// it. The caller provides eight bytes of room.
void PutU64(char* out, uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

uint64_t GetU64(const char* in) {
    // The file is little-endian: on such a machine the eight bytes are the value as they stand.
    if constexpr (std::endian::native == std::endian::little) {
        uint64_t v;
        // Copied rather than read through a cast pointer: records are 35 bytes long, so their
        // fields mostly lie at addresses not aligned for eight bytes.
        std::memcpy(&v, in, sizeof v);
        return v;
    }
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        // Without the step through unsigned char, a byte of 0x80 or above could be extended as a
        // negative number and set all the higher bits of v.
        v |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return v;
}

void PutDouble(char* out, double d) {
    PutU64(out, std::bit_cast<uint64_t>(d));
}
double GetDouble(const char* in) {
    return std::bit_cast<double>(GetU64(in));
}
void PutMoney(char* out, Money m) {
    PutU64(out, static_cast<uint64_t>(m.raw()));
}
Money GetMoney(const char* in) {
    return Money::FromRaw(static_cast<int64_t>(GetU64(in)));
}

bool IsCalendarDate(OleDate d) {
    // From 1 January 100 to 31 December 9999 00:00 every value names a day, whatever its time;
    // only values at or beyond the edges need the conversion to tell.
    constexpr double kFirstDay = -657434.0;
    constexpr double kLastDay = 2958465.0;
    // A NaN fails both comparisons, so it too is left to ToCivil.
    return (d >= kFirstDay && d <= kLastDay) || ToCivil(d).has_value();
}

}  // namespace

bool HasVersionTag(const LogHeader& header) {
    return std::string_view(header.Version.data(), header.Version.size()) == kLogVersion;
}

// The fields are placed one by one because the struct may hold padding: stamp at 0, reserved at 8,
// NextRecord at 24, version at 32, which makes 8 + 16 + 8 + 3 = 35 bytes. DecodeLogHeader must use
// the same offsets.
LogBytes EncodeLogHeader(const LogHeader& header) {
    LogBytes b{};
    PutDouble(b.data(), header.Stamp);
    std::memcpy(b.data() + 8, header.reserved.data(), header.reserved.size());
    PutMoney(b.data() + 24, header.NextRecord);
    std::memcpy(b.data() + 32, header.Version.data(), header.Version.size());
    return b;
}

LogHeader DecodeLogHeader(const char* bytes) {
    LogHeader h;
    h.Stamp = GetDouble(bytes);
    std::memcpy(h.reserved.data(), bytes + 8, h.reserved.size());
    h.NextRecord = GetMoney(bytes + 24);
    std::memcpy(h.Version.data(), bytes + 32, h.Version.size());
    return h;
}

LogBytes EncodeLogRecord(const LogRecord& record) {
    LogBytes b{};
    PutDouble(b.data(), record.StartTime);
    PutDouble(b.data() + 8, record.EndTime);
    PutMoney(b.data() + 16, record.TelKosten);
    PutMoney(b.data() + 24, record.ZetKosten);
    std::memcpy(b.data() + 32, record.Kennung.data(), record.Kennung.size());
    return b;
}

// Takes no length and checks nothing: the caller guarantees 35 bytes, and damaged values come out
// as they stand for IsReadableRecord to judge.
LogRecord DecodeLogRecord(const char* bytes) {
    LogRecord r;
    r.StartTime = GetDouble(bytes);
    r.EndTime = GetDouble(bytes + 8);
    r.TelKosten = GetMoney(bytes + 16);
    r.ZetKosten = GetMoney(bytes + 24);
    std::memcpy(r.Kennung.data(), bytes + 32, r.Kennung.size());
    return r;
}

std::array<char, 3> KennungBytes(std::string_view serviceLabel) {
    // Converted before the cut, so that three characters are kept and not three UTF-8 bytes:
    // "Käse" gives K, ä, s, while "AB" gives A, B and a blank.
    const std::string ansi = Utf8ToCp1252(serviceLabel);
    std::array<char, 3> k{' ', ' ', ' '};
    std::copy_n(ansi.begin(), std::min<size_t>(ansi.size(), k.size()), k.begin());
    return k;
}

std::string KennungText(const std::array<char, 3>& kennung) {
    return Cp1252ToUtf8(std::string_view(kennung.data(), kennung.size()));
}

bool IsReadableRecord(const LogRecord& r) {
    auto plausible = [](Money m) { return m.raw() >= -kMaxRecordCostRaw && m.raw() <= kMaxRecordCostRaw; };
    // The order of the two times is not tested: a record ending before its start still counts as
    // readable.
    return IsCalendarDate(r.StartTime) && IsCalendarDate(r.EndTime) && plausible(r.TelKosten) &&
           plausible(r.ZetKosten);
}

int64_t EffectiveRecordLimit(const LogHeader& header, uint64_t fileSize, LogHeaderState* state) {
    const uint64_t wholeRecords = fileSize / kLogRecordSize;
    if (wholeRecords == 0) {
        if (state) {
            *state = LogHeaderState::Missing;
        }
        return 2;
    }
    // The division drops a partial record at the end: 360 bytes hold 10 whole records, so this is
    // 11. The cap is applied while the value is still unsigned, before the cast.
    const int64_t afterLast = static_cast<int64_t>(std::min<uint64_t>(wholeRecords + 1, kMaxNextRecord));
    if (!HasVersionTag(header)) {
        if (state) {
            *state = LogHeaderState::ForeignTag;
        }
        return afterLast;
    }
    const int64_t n = RoundHalfEven(header.NextRecord.raw(), Money::kScale);
    // Equal to afterLast is the full log. A smaller count from 2 up is accepted as it is, and the
    // records behind it stay unread: with 10 whole records and n = 6, only 2 to 5 are read.
    if (n < 2 || n > afterLast) {
        if (state) {
            *state = LogHeaderState::CountRepaired;
        }
        return afterLast;
    }
    if (state) {
        *state = LogHeaderState::Ok;
    }
    return n;
}

LogContents ParseLog(std::string_view bytes) {
    LogContents c;
    c.opened = true;
    // Must come before the decoding, which reads 35 bytes unconditionally. The limit stays at its
    // initial 2, meaning no sessions.
    if (bytes.size() < kLogRecordSize) {
        c.headerState = LogHeaderState::Missing;
        return c;
    }
    c.header = DecodeLogHeader(bytes.data());
    c.limit = EffectiveRecordLimit(c.header, bytes.size(), &c.headerState);
    c.records.reserve(static_cast<size_t>(c.limit - 2));
    // The limit lies between 2 and one past the last whole record, so the count is never negative
    // and the reading ends within bytes: for 350 bytes at most 9 records, from offset 35 to 350.
    AppendLogRecords(c, bytes.data() + RecordOffset(2), static_cast<size_t>(c.limit - 2));
    return c;
}

void AppendLogRecords(LogContents& contents, const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const LogRecord r = DecodeLogRecord(bytes + i * kLogRecordSize);
        if (IsReadableRecord(r)) {
            contents.records.push_back(r);
        } else {
            // A skipped record leaves no gap, so records[i] is record number i + 2 only as long as
            // nothing before it was skipped.
            ++contents.skipped;
        }
    }
}

}  // namespace quentaro
