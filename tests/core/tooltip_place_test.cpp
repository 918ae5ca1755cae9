// A tooltip opens beside its widget's window, level with the widget, on the side the
// screen has room for, and stays on the screen.
#include "ui/core/tooltip_place.h"

#include <gtest/gtest.h>

namespace {

// The window and screen width decide the side; x and y are the tip's expected top-left corner.
struct PlaceCase {
  const char* name;
  GuideRect window;
  float screenWidth;
  float x;  // where the tip's box starts
  float y;
};

class TooltipPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TooltipPlaceTest, OpensBesideTheWindow) {
  const PlaceCase& c = GetParam();
  // The widget is placed relative to the window, so its middle is 115 below the window's top. A
  // tip 40 high then starts at 179 + 115 - 20 = 274.
  const GuideRect widget{c.window.x + 150.0f, c.window.y + 100.0f, 150.0f, 30.0f};
  const GuideRect tip = tooltipBeside(widget, c.window, 160.0f, 40.0f, c.screenWidth, 768.0f);
  EXPECT_FLOAT_EQ(tip.x, c.x);
  EXPECT_FLOAT_EQ(tip.y, c.y);
  EXPECT_FLOAT_EQ(tip.width, 160.0f);
  const bool overlaps = tip.x < c.window.right() && tip.right() > c.window.x && tip.y < c.window.bottom() &&
                        tip.bottom() > c.window.y;
  EXPECT_FALSE(overlaps);
}

// The gap is 12: 858 + 12 = 870 on the right, or 1000 - 12 - 160 = 828 on the left. With room on
// neither side the tip goes under the window, centred on the widget. The names become test names,
// so they must hold no spaces.
INSTANTIATE_TEST_SUITE_P(Settings, TooltipPlaceTest,
                         ::testing::Values(PlaceCase{"RightOfTheWindow", {508, 179, 350, 410}, 1366, 870, 274},
                                           PlaceCase{"LeftWhereTheRightIsFull", {1000, 179, 350, 410}, 1366, 828, 274},
                                           PlaceCase{"UnderOnANarrowScreen", {0, 100, 350, 410}, 400, 145, 522}),
                         [](const ::testing::TestParamInfo<PlaceCase>& paramInfo) { return paramInfo.param.name; });

// Centred on the widget, the tip would span 724 to 784, so it is moved up until it ends at 768.
TEST(TooltipPlace, StaysOnTheScreen) {
  const GuideRect window{508, 500, 350, 268};
  const GuideRect widget{658, 740, 150, 28};
  const GuideRect tip = tooltipBeside(widget, window, 160.0f, 60.0f, 1366.0f, 768.0f);
  EXPECT_FLOAT_EQ(tip.bottom(), 768.0f);
}

}  // namespace
