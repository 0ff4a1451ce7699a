// SPDX-License-Identifier: GPL-3.0-or-later
// What the window benchmarks share: a clock standing at one moment, messages that nobody answers,
// and the statistics of paired rounds.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/clock.hpp"
#include "core/user_messages.hpp"

namespace quentaro::bench {

class FixedClock final : public Clock {
  public:
    OleDate now() const override { return FromCivil(1996, 7, 24, 10, 0, 0); }
    double monotonicSeconds() const override { return 0; }
    double realSeconds() const override { return 0; }
};

class NoMessages final : public UserMessages {
  public:
    MessageResult show(const std::string&, const std::string&, MessageIcon, MessageButtons) override {
        return MessageResult::Cancel;
    }
};

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of the rounds' own ratios ours[i] / floor[i]: a round runs both back to back, at
// one moment of the machine, so a burst of the machine's noise stays within its round.
inline double MedianRatio(const std::vector<double>& ours, const std::vector<double>& floor) {
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size() && i < floor.size(); ++i) {
        ratios.push_back(ours[i] / floor[i]);
    }
    return Median(ratios);
}

}  // namespace quentaro::bench
