// SPDX-License-Identifier: GPL-3.0-or-later
// The window kit's pure placement rules and the scale that fits the layout to the screen.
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

// The largest window at 96 DPI is 525 x 413 pixels: it fits a common screen at 1x; at 2x a
// 1366 x 768 screen under a 48-pixel panel leaves 683 x 360, so the layout shrinks to that height.
TEST(FitScaleTest, ShrinksTheLayoutOnlyWhereTheLargestWindowWouldNotFit) {
    const QSize largest(525, 413);
    EXPECT_EQ(FitScale(QSize(1366, 720), largest), 1.0);
    EXPECT_EQ(FitScale(QSize(683, 413), largest), 1.0);
    const double atTwice = FitScale(QSize(683, 360), largest);
    EXPECT_LT(atTwice, 1.0);
    EXPECT_LE(largest.height() * atTwice, 360.0);
    EXPECT_LE(largest.width() * atTwice, 683.0);
    EXPECT_EQ(FitScale(QSize(100, 80), largest), 0.5) << "never below half: texts stay legible";
    EXPECT_EQ(FitScale(QSize(), largest), 1.0) << "no screen known";
}

// A window keeps its place where it lies within the area, and moves as little as needed otherwise.
TEST(KeptInsideTest, MovesAWindowOnlyAsFarAsTheAreaNeeds) {
    const QRect area(0, 0, 683, 360);
    const QSize clock(168, 95);
    EXPECT_EQ(KeptInside({100, 100}, clock, area), QPoint(100, 100));
    EXPECT_EQ(KeptInside({100, 330}, clock, area), QPoint(100, 265));  // under the panel
    EXPECT_EQ(KeptInside({-20, -5}, clock, area), QPoint(0, 0));
    EXPECT_EQ(KeptInside({600, 100}, clock, area), QPoint(515, 100));
    EXPECT_EQ(KeptInside({50, 50}, QSize(800, 400), area), QPoint(0, 0));  // larger than the area
}

}  // namespace
}  // namespace quentaro::ui
