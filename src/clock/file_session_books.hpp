// The real services of the clock: the tariff prices, the session log and the settings file
// take the writes, the serial port and the job's process answer the tests.
#pragma once

#include <map>
#include <string>

#include "clock/clock_services.hpp"
#include "core/clock.hpp"

namespace quentaro {

class FileSessionBooks final : public SessionBooks {
  public:
    explicit FileSessionBooks(const Clock& clock) : m_clock(clock) {}
    IntervalCosts price(const ProgramState& state, OleDate start, OleDate end) override;
    void writeLogRecord(const ProgramState& state, OleDate start, OleDate end, Money tel, Money zet) override;
    void saveAccount(const ProgramState& state, Money online, Money budget, Money tel,
                     OleDate onlineZeit) override;
    void saveProgramEndSettings(const ProgramState& state, bool normal) override;

  private:
    const Clock& m_clock;
};

class SystemOnlineProbe final : public OnlineProbe {
  public:
    // The devices of the ports: COM1..COM4 are /dev/ttyS0..3 unless [ComPorts] names others.
    explicit SystemOnlineProbe(std::map<int, std::string> comPortDevices)
        : m_devices(std::move(comPortDevices)) {}
    bool isPortBusy(int comPort) override;
    bool isJobActive(const ProgramState& state) override;

  private:
    std::map<int, std::string> m_devices;
};

// The [ComPorts] devices of the settings file in use.
std::map<int, std::string> ComPortDevicesOf(const ProgramState& state);

}  // namespace quentaro
