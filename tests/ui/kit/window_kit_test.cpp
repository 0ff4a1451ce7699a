// The window kit's pure placement rule.
#include <gtest/gtest.h>

#include "ui/kit/window_kit.hpp"

namespace quentaro::ui {
namespace {

TEST(VisiblePlaceTest, KeepsAPlaceAScreenShowsAndRescuesOneNoScreenShows) {
    const QList<QRect> oneScreen{QRect(0, 0, 1024, 768)};
    const QList<QRect> twoScreens{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};
    const QSize clock(168, 95);
    const struct {
        QPoint saved;
        QList<QRect> screens;
        QPoint expected;
    } cases[] = {
        {{0, 1}, oneScreen, {0, 1}},
        {{900, 700}, oneScreen, {900, 700}},     // partly off the edge, still grabbable
        {{1500, 200}, oneScreen, {0, 0}},        // was on a second monitor, now unplugged
        {{1500, 200}, twoScreens, {1500, 200}},  // that monitor is there
        {{-5000, -5000}, oneScreen, {0, 0}},
        {{1010, 200}, oneScreen, {0, 0}},  // only 14 pixels of its title band are left
        {{100, 100}, {}, {100, 100}},      // no screen known: nothing to go by
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VisiblePlace(c.saved, clock, c.screens), c.expected) << c.saved.x() << "," << c.saved.y();
    }
}

}  // namespace
}  // namespace quentaro::ui
