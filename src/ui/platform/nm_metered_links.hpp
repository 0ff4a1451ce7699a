// NetworkManager's metered connections over the system D-Bus.
#pragma once

#include "clock/link_probe.hpp"

namespace quentaro::ui {

class NetworkManagerMeteredLinks final : public MeteredLinks {
  public:
    Answer query() override;
};

}  // namespace quentaro::ui
