// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulator/simulator.hpp"

#include <QtGlobal>

#include <utility>

namespace ravemo {

std::string_view ComStateText(ComState state) {
    switch (state) {
        case ComState::Aus:
            return QT_TRANSLATE_NOOP("Ravemo", "AUS");
        case ComState::An:
            return QT_TRANSLATE_NOOP("Ravemo", "AN");
        case ComState::AnPlus:
            return QT_TRANSLATE_NOOP("Ravemo", "AN+");
    }
    // Reached only by a value outside the enumeration; without a default case the compiler can
    // warn of a state left out above.
    return "AUS";
}

Simulator::Simulator(std::string lockDir, double seed) : m_port(std::move(lockDir)), m_random(seed) {}

void Simulator::Toggle(std::string_view comNr, std::string_view timeText) {
    // "AN+" ends here too, so a failed hold takes a second toggle before the port is tried again.
    // Zeiten then reads like "10:00:00 - 10:05:00".
    if (m_state != ComState::Aus) {
        m_state = ComState::Aus;
        m_port.Release();
        m_zeiten += " - ";
        m_zeiten += timeText;
        return;
    }
    m_state = m_port.Hold(comNr) ? ComState::An : ComState::AnPlus;
    m_zeiten = timeText;
}

std::optional<std::chrono::milliseconds> Simulator::SperreTick() {
    if (m_state == ComState::Aus) {
        return std::nullopt;
    }
    // Drawn only when a pause is due, so ticks during "AUS" do not advance the sequence. The
    // fraction is cut off: 0.5 gives 2500 ms.
    const double r = m_random.Next();
    return std::chrono::milliseconds(
        static_cast<std::chrono::milliseconds::rep>(r * kSperreInterval.count()));
}

void Simulator::End() {
    m_port.Release();
}

}  // namespace ravemo
