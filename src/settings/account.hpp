// SPDX-License-Identifier: GPL-3.0-or-later
// The month's account in section [KontoStand] of the settings file.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/money.hpp"
#include "core/ole_date.hpp"
#include "platform/net_link.hpp"
#include "settings/profile_file.hpp"

namespace quentaro {

// Writes [KontoStand] Quentaro := online, Budget := budget, TelKonto := telephone and
// OnlineZeit := the online time in days, each as NumberText, in this order. Called at every
// session stop and periodic save and at the program end. False when a write failed; the
// callers go on regardless (a settings file that cannot be written loses the account of the run).
bool SaveAccount(ProfileFile& ini, Money online, Money budget, Money telephone, OleDate onlineTime);
// The four keys of SaveAccount, for a replacement that writes them together with others.
std::vector<ProfileEntry> AccountEntries(Money online, Money budget, Money telephone, OleDate onlineTime);

// What of the running session the account holds, kept in [Laufzustand] beside it: the
// session's start as its log record stores it (SitzungBeginn), the end of the part booked
// (SitzungGesichert) and that part's online and telephone costs (SitzungOnline,
// SitzungTelefon). All zero while no session runs. A note left at the next start means the run
// ended without its program end; the log's record of that session may hold more than the note.
struct HeldSession {
    OleDate start = 0;
    OleDate bookedUpTo = 0;
    Money zet;
    Money tel;
    // The session's bytes that the volume account holds (SitzungEmpfangen, SitzungGesendet).
    LinkCounters traffic;
    // The part of zet that is volume blocks (SitzungVolumenkosten).
    Money volume;
    bool running() const { return bookedUpTo > 0; }
    bool operator==(const HeldSession&) const = default;
};

// One booking of the month's account: [KontoStand] and the part of the running session it
// holds. Every write of the account goes through BookingEntries, in one replacement of the
// file, so that the account and its note never belong to different saves.
struct AccountBooking {
    Money online;
    Money budget;
    Money tel;
    OleDate onlineTime = 0;
    HeldSession held;
    // The period's bytes with the part of the running session booked; nothing leaves the
    // volume account's keys as they are.
    std::optional<LinkCounters> traffic;
    // The part of `online` that is volume blocks, written with the bytes (and only with them).
    Money volumeCost;
};
std::vector<ProfileEntry> BookingEntries(const AccountBooking& booking);

// The volume account of the period in [KontoStand]: the bytes its sessions received
// (VolumenEmpfangen) and sent (VolumenGesendet), as decimal numbers. They stand outside the key
// table, whose value forms end at 32 bits; a period's bytes do not. A missing or damaged value
// reads as 0. Beside them the part of the online account that is volume blocks
// (Volumenkosten, as NumberText), which the spending counts on top of the online fee.
std::vector<ProfileEntry> PeriodTrafficEntries(const LinkCounters& traffic, Money volumeCost);

// [Datentarif] Zaehlen: "empfangen" (in any letter case, blanks around it aside) counts the
// received bytes only; anything else (the default "beide") counts both ways, which never
// under-reports what a provider may bill.
bool CountsReceivedOnly(std::string_view word);
LinkCounters ReadPeriodTraffic(const ProfileReader& ini);
Money ReadPeriodVolumeCost(const ProfileReader& ini);

// The note of the running session alone, for the start of a session and the start-up's clearing.
std::vector<ProfileEntry> HeldSessionEntries(const HeldSession& held);
// The note left by a run that ended without its program end; nothing when no session ran (or
// the file holds no note). A note of an earlier release has only its SitzungGesichert.
std::optional<HeldSession> UncleanEndNote(const ProfileReader& ini);

}  // namespace quentaro
