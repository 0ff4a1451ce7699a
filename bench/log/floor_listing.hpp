// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the log listings: what "quentaro log" (mode 'l'), "log --json" ('j') and
// "export" ('c') write for the benchmarks' full log under the built-in German settings, written
// with nothing but the C library. out needs room for 6 bytes per byte of the log.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace quentaro::bench {

// Returns the end of the text written at out.
inline char* FloorListing(const char* in, size_t n, char mode, char* out) {
    // Every lambda below writes through this one cursor, so the order of calls is the order of the
    // text. Nothing checks for the end of out.
    char* w = out;
    auto put = [&](const char* s, size_t len) {
        std::memcpy(w, s, len);
        w += len;
    };
    // Fills b from the right, so the digits need no reversing, and pads with zeros up to width:
    // num(7, 2) gives "07". The do loop still writes one digit for 0. v must not be negative.
    auto num = [&](long v, int width) {
        char b[24];
        int i = 24;
        do {
            b[--i] = char('0' + v % 10);
            v /= 10;
        } while (v > 0 || 24 - i < width);
        put(b + i, size_t(24 - i));
    };
    // Form 0: ISO, 1: German date and time, 2: the time only; every date of this log is >= 0.
    auto moment = [&](double d, int form) {
        long secs = std::llround((d - std::floor(d)) * 86400),
             z = long(d) + 693899;  // days since 0000-03-01
        // Rounding to whole seconds can reach a full day: a fraction of 0.999999 gives 86400,
        // which becomes 00:00:00 of the next day.
        if (secs >= 86400) {
            secs -= 86400;
            ++z;
        }
        // Counting years from 1 March puts the leap day last, so month lengths follow one formula.
        // Day 35270 gives z 729169, era 4, doe 144781, yoe 396, doy 145 and mp 4, which is 24 July
        // 1996.
        const long era = z / 146097, doe = z - era * 146097,
                   yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153,
                   day = doy - (153 * mp + 2) / 5 + 1, month = mp < 10 ? mp + 3 : mp - 9;
        // January and February close the March-based year, so they belong to the next calendar
        // year.
        const long year = yoe + era * 400 + (month <= 2);
        if (form == 0) {
            num(year, 4);
            put("-", 1);
            num(month, 2);
            put("-", 1);
            num(day, 2);
            put(" ", 1);
        } else if (form == 1) {
            num(day, 2);
            put(".", 1);
            num(month, 2);
            put(".", 1);
            num(year % 100, 2);
            put(" ", 1);
        }
        num(secs / 3600, 2);
        put(":", 1);
        num(secs / 60 % 60, 2);
        put(":", 1);
        num(secs % 60, 2);
    };
    // Amounts are counted in ten-thousandths: 4917 is written as "0.4917" when plain, otherwise
    // rounded half up to "0,49 DM".
    auto money = [&](const char* at, bool plain) {
        long long raw;
        std::memcpy(&raw, at, 8);
        if (plain) {
            num(long(raw / 10000), 1);
            put(".", 1);
            num(long(raw % 10000), 4);
        } else {
            const long c = long((raw + 50) / 100);
            num(c / 100, 1);
            put(",", 1);
            num(c % 100, 2);
            put(" DM", 3);
        }
    };
    if (mode == 'j')
        put("{\"schema\": 1, \"records\": [", 26);
    else if (mode == 'c')
        put("start,end,seconds,online,telephone,tag,received_bytes,sent_bytes\r\n", 66);
    // The first 35 bytes are the header. An incomplete record at the end is ignored, and a log
    // without records yields no rows.
    for (size_t off = 35; off + 35 <= n; off += 35) {
        const char* r = in + off;
        double s, e;
        std::memcpy(&s, r, 8);
        std::memcpy(&e, r + 8, 8);
        if (mode == 'l') {
            moment(s, 1);
            put(" - ", 3);
            moment(e, 2);
            put("   ", 3);
            money(r + 24, false);
            put(" / ", 3);
            money(r + 16, false);
            put(" ", 1);
            put(r + 32, 3);
            put("\n", 1);
        } else if (mode == 'j') {
            // The separator goes before every record but the first, so the array has no trailing
            // comma.
            put(off == 35 ? "{\"start\": \"" : ", {\"start\": \"", off == 35 ? 11 : 13);
            moment(s, 0);
            put("\", \"end\": \"", 11);
            moment(e, 0);
            put("\", \"seconds\": ", 14);
            num(std::lround((e - s) * 86400), 1);
            put(", \"telephone\": \"", 16);
            money(r + 16, true);
            put("\", \"online\": \"", 14);
            money(r + 24, true);
            put("\", \"tag\": \"", 11);
            // Drops the tag's trailing spaces by length alone; a tag of three spaces becomes an
            // empty string.
            put(r + 32, r[34] != ' ' ? 3 : r[33] != ' ' ? 2 : r[32] != ' ' ? 1 : 0);
            put("\", \"received_bytes\": null, \"sent_bytes\": null}", 46);
        } else {
            moment(s, 0);
            put(",", 1);
            moment(e, 0);
            put(",", 1);
            num(std::lround((e - s) * 86400), 1);
            put(",", 1);
            money(r + 24, true);
            put(",", 1);
            money(r + 16, true);
            put(",", 1);
            // A tag that starts or ends with a space is quoted, keeping all three bytes.
            const bool q = r[32] == ' ' || r[34] == ' ';
            put("\"", q);
            put(r + 32, 3);
            // Without quotes the pointer skips the closing quote and the length falls to 4. The
            // two commas leave both byte counts empty.
            put("\",,\r\n" + !q, 5 - !q);
        }
    }
    if (mode == 'j')
        put("], \"skipped\": 0}\n", 17);
    return w;
}

// The floor of the sums: every record's costs added to the row of its tag, the rows written.
inline void FloorSums(const char* in, size_t n) {
    // Only the first used rows hold values; the rest stay uninitialised.
    struct Row {
        char tag[3];
        long long tel, zet;
        long count;
        double days;
    } rows[64];
    int used = 0;
    for (size_t off = 35; off + 35 <= n; off += 35) {
        const char* r = in + off;
        int k = 0;
        while (k < used && std::memcmp(rows[k].tag, r + 32, 3) != 0) {
            ++k;
        }
        if (k == used) {
            // With 64 tags in use, records with a further tag are left out, while known tags go on
            // adding up.
            if (used == 64) {
                continue;
            }
            rows[used++] = {{r[32], r[33], r[34]}, 0, 0, 0, 0};
        }
        long long tel, zet;
        double s, e;
        // Records are 35 bytes apart, so their fields are mostly unaligned and have to be copied
        // out.
        std::memcpy(&s, r, 8);
        std::memcpy(&e, r + 8, 8);
        std::memcpy(&tel, r + 16, 8);
        std::memcpy(&zet, r + 24, 8);
        rows[k].tel += tel;
        rows[k].zet += zet;
        rows[k].days += e - s;
        ++rows[k].count;
    }
    for (int k = 0; k < used; ++k) {
        // tag has no terminating zero, hence the precision of 3. Rows appear in the order their
        // tags were first met.
        std::printf("%.3s %ld %lld %lld %.0f\n", rows[k].tag, rows[k].count, rows[k].tel, rows[k].zet,
                    rows[k].days * 86400);
    }
}

}  // namespace quentaro::bench
