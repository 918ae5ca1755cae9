/*
 * Checks how a window's size becomes the size of the picture that is rendered, and where the
 * cursor lands in it. screenSizeOf first trims a window that is too tall; computeRenderSize then
 * applies the scale, the cap and the GL limit in that order, rewriting the size it is given and
 * returning the cursor in the new pixels. chainViewport works from both sizes, so it comes last.
 * Tests that are not about the GL limit pass kNoLimit, which leaves the scale and the cap to
 * decide.
 */
#include "render/core/render_size.h"

#include <gtest/gtest.h>

namespace {

// A GL that holds any size this test asks for.
const Eigen::Vector2i kNoLimit(1 << 30, 1 << 30);

// The sizes in the order they are derived: the window, the screen cut from it, the render size and
// the viewport.
struct SizeCase {
  Eigen::Vector2i window;
  int scale;
  Eigen::Vector2i screen, render, viewport;
};

// Fractions are cut: a third of 1366 is 455. A window taller than 16:9 loses height, 1000 x 1000
// giving 1000 x 562, while the wide 2560 x 1080 stays whole. Under ScaleDouble the viewport is the
// render size less one pixel a side; at the other scales listed it is the screen size.
TEST(RenderSize, TableOfWindowsAndScales) {
  const SizeCase cases[] = {
      {{1366, 768}, ScaleOne, {1366, 768}, {1366, 768}, {1366, 768}},
      {{1366, 768}, ScaleThird, {1366, 768}, {455, 256}, {1366, 768}},
      {{1366, 768}, ScaleTwoThirds, {1366, 768}, {910, 512}, {1366, 768}},
      {{1366, 768}, ScaleDouble, {1366, 768}, {2732, 1536}, {2731, 1535}},
      {{1920, 1080}, ScaleDouble, {1920, 1080}, {3840, 2160}, {3839, 2159}},
      {{2560, 1440}, ScaleDouble, {2560, 1440}, {4096, 2304}, {4095, 2303}},
      {{2560, 1080}, ScaleDouble, {2560, 1080}, {4096, 1728}, {4095, 1727}},
      {{1000, 1000}, ScaleOne, {1000, 562}, {1000, 562}, {1000, 562}},
      {{800, 600}, ScaleHalf, {800, 450}, {400, 225}, {800, 450}},
  };
  for (const SizeCase& c : cases) {
    const Eigen::Vector2i screen = screenSizeOf(c.window);
    // computeRenderSize overwrites its first argument, so it gets a copy and screen stays intact
    // for chainViewport.
    Eigen::Vector2i render = screen;
    computeRenderSize(render, screen.cast<float>(), c.scale, 4096, kNoLimit);
    EXPECT_EQ(screen, c.screen) << c.window.transpose();
    EXPECT_EQ(render, c.render) << c.window.transpose() << " scale " << c.scale;
    EXPECT_EQ(chainViewport(c.scale, render, screen), c.viewport) << c.window.transpose();
  }
}

struct CursorCase {
  Eigen::Vector2i window;
  int scale;
  Eigen::Vector2f cursor, expected;
};

// The cursor comes in measured from the top and goes out measured from the bottom: y 10 at half
// scale is 5 from the top of 384 rows, so 379.
TEST(RenderSize, CursorMapsToPixelsFromTheBottomEdge) {
  const CursorCase cases[] = {
      {{1366, 768}, ScaleHalf, {10, 10}, {5, 379}},
      {{1000, 1000}, ScaleOne, {500, 500}, {500, 500}},
  };
  for (const CursorCase& c : cases) {
    Eigen::Vector2i size = c.window;
    const Eigen::Vector2f p = computeRenderSize(size, c.cursor, c.scale, 4096, kNoLimit);
    EXPECT_FLOAT_EQ(p.x(), c.expected.x());
    EXPECT_FLOAT_EQ(p.y(), c.expected.y());
  }
}

// Doubling gives 5120 x 2880, which the cap shrinks by 0.8 to 4096 x 2304. The cursor must shrink
// with it, so the middle of the window stays the middle.
TEST(RenderSize, CapKeepsAspectAndRelativeCursor) {
  Eigen::Vector2i size(2560, 1440);
  const Eigen::Vector2f p = computeRenderSize(size, {1280, 720}, ScaleDouble, 4096, kNoLimit);
  EXPECT_EQ(size, Eigen::Vector2i(4096, 2304));
  EXPECT_FLOAT_EQ(p.x(), 2048.0f);
  EXPECT_FLOAT_EQ(p.y(), 1152.0f);
}

// Cutting fractions could leave a side of 0, so each side is raised to at least 1. A cap of 10
// gives 10 x 5, as 5.6 is cut.
TEST(RenderSize, NoSideIsEverZero) {
  struct { Eigen::Vector2i window; int scale, cap; Eigen::Vector2i render; } cases[] = {
      {{1, 1}, ScaleThird, 4096, {1, 1}},      // scaled to nothing
      {{1366, 768}, ScaleOne, 1, {1, 1}},      // the cap alone would give 1 x 0
      {{768, 1366}, ScaleOne, 1, {1, 1}},
      {{1366, 768}, ScaleOne, 10, {10, 5}},
  };
  for (const auto& c : cases) {
    Eigen::Vector2i size = c.window;
    computeRenderSize(size, {0, 0}, c.scale, c.cap, kNoLimit);
    EXPECT_EQ(size, c.render) << c.window.transpose() << " cap " << c.cap;
  }
}

TEST(RenderSize, LimitIsTheSmallerOfTextureSideAndViewportOnEachAxis) {
  EXPECT_EQ(renderSizeLimitOf(16384, {16384, 16384}), Eigen::Vector2i(16384, 16384));
  EXPECT_EQ(renderSizeLimitOf(8192, {16384, 16384}), Eigen::Vector2i(8192, 8192));
  EXPECT_EQ(renderSizeLimitOf(16384, {16384, 8192}), Eigen::Vector2i(16384, 8192));
}

struct LimitCase {
  const char* name;
  Eigen::Vector2i window;
  int cap;
  Eigen::Vector2i limit, render;
};

// All at "x0.5 Best", the largest size the scale list can ask for.
TEST(RenderSize, GlLimitShrinksTheCappedSizeKeepingItsAspect) {
  const LimitCase cases[] = {
      {"within the limit", {1920, 1080}, 4096, {16384, 16384}, {3840, 2160}},
      {"cap binds first", {10000, 5625}, 4096, {16384, 16384}, {4096, 2304}},
      {"past the texture side", {10000, 5625}, 20000, {16384, 16384}, {16384, 9216}},
      {"past a short viewport height", {10000, 5625}, 20000, {16384, 8192}, {14563, 8192}},
      {"past a narrow viewport width", {10000, 5625}, 20000, {8192, 16384}, {8192, 4608}},
      {"cap then limit", {10000, 5625}, 12000, {8192, 8192}, {8192, 4608}},
      {"a wide strip", {8200, 100}, 20000, {16384, 16384}, {16384, 199}},
  };
  for (const LimitCase& c : cases) {
    Eigen::Vector2i size = screenSizeOf(c.window);
    computeRenderSize(size, {0, 0}, ScaleDouble, c.cap, c.limit);
    EXPECT_EQ(size, c.render) << c.name;
  }
}

// The cursor is a quarter in from the left and from the top, so it lands at 16384 / 4 = 4096 and,
// counted from the bottom, at 9216 * 3 / 4 = 6912.
TEST(RenderSize, GlLimitKeepsTheRelativeCursor) {
  Eigen::Vector2i size(10000, 5625);
  const Eigen::Vector2f p = computeRenderSize(size, {2500, 1406.25f}, ScaleDouble, 20000, {16384, 16384});
  ASSERT_EQ(size, Eigen::Vector2i(16384, 9216));
  EXPECT_FLOAT_EQ(p.x(), 4096.0f);
  EXPECT_FLOAT_EQ(p.y(), 6912.0f);
}

TEST(RenderSize, UnknownScaleIndexLeavesSizeUnchanged) {
  Eigen::Vector2i size(1366, 768);
  computeRenderSize(size, {0, 0}, 7, 4096, kNoLimit);
  EXPECT_EQ(size, Eigen::Vector2i(1366, 768));
}

}  // namespace
