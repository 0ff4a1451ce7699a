// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulator does, without its window: the toggle of the port, the times, the pauses.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/pause_random.hpp"
#include "simulator/port_holder.hpp"

namespace ravemo {

// The caption of ComStat: "AUS" (port not held), "AN" (held), "AN+" (a hold was tried and failed).
enum class ComState { Aus, An, AnPlus };

std::string_view ComStateText(ComState state);

// The longest pause of the Sperre timer; its interval is the same.
inline constexpr std::chrono::milliseconds kSperreInterval{5000};

class Simulator {
  public:
    explicit Simulator(std::string lockDir = kDefaultLockDir, double seed = kPauseSeed);

    // ComAction and MNeu: from "AUS" the port that comNr names is taken ("AN", or "AN+" when
    // that fails) and Zeiten becomes the time; otherwise the port is let go and " - " and the
    // time are added to Zeiten.
    void Toggle(std::string_view comNr, std::string_view timeText);
    // The tick of Sperre: the length of the pause, none while "AUS".
    std::optional<std::chrono::milliseconds> SperreTick();
    // The program ends: the port is let go.
    void End();

    ComState state() const { return m_state; }
    const std::string& zeiten() const { return m_zeiten; }
    const PortHolder& port() const { return m_port; }

  private:
    PortHolder m_port;
    PauseRandom m_random;
    ComState m_state = ComState::Aus;
    std::string m_zeiten;
};

}  // namespace ravemo
