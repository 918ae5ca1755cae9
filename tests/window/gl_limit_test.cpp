// A render size past what the GL can hold is brought within its limits, and the
// level is still drawn.
#include <algorithm>
#include <string>

#include "tests/window/render_helpers.h"

namespace {

using GlLimitTest = RenderTest;

// The mean over every pixel and channel of the difference between two pictures.
double meanChannelGap(const Picture& a, const Picture& b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
  return sum / static_cast<double>(a.pixels.size());
}

void clearGlErrors() {
  while (glGetError() != GL_NO_ERROR) {
  }
}

TEST_F(GlLimitTest, RenderSizePastTheLimitIsClampedWithItsAspectAndTheLevelIsDrawn) {
  glfwMakeContextCurrent(screen->glfwWindow());
  GLint maxTextureSize = 0;
  GLint maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  ASSERT_EQ(screen->render.renderSizeLimit, nanogui::Vector2i(std::min(maxTextureSize, maxViewport[0]),
                                                       std::min(maxTextureSize, maxViewport[1])));
  const int limit = screen->render.renderSizeLimit.x();

  // A window a little over half the limit wide and low enough to keep the pictures
  // small: "x0.5 Best" asks for more than the limit, and the cap lets it through.
  // The window is so wide that its width meets the limit first.
  const nanogui::Vector2i window(limit / 2 + 8, 400);
  frame();
  screen->setSize(window);
  resolutionScale->setSelectedIndex(ScaleDouble);
  maxResolution->setValue(4 * limit);
  clearGlErrors();
  frames(3);  // the cap is copied, then the targets follow the new size
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const nanogui::Vector2i render = renderSize();
  EXPECT_EQ(render.x(), limit);
  EXPECT_NEAR(render.y(), limit * (window.y() / static_cast<double>(window.x())), 1.0);
  EXPECT_EQ(currentResolutionBox->value(), std::to_string(render.x()) + " x " + std::to_string(render.y()));
  EXPECT_EQ(activeTargetOf(*screen, TargetRole::Shape).textureSize(), render);

  // Paused, the world stands still: the clamped picture shows what the picture at
  // the screen's own size shows.
  screen->togglePause();
  frame(0.0);
  const Picture clamped = shot();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  resolutionScale->setSelectedIndex(ScaleOne);
  frame(0.0);
  const Picture screenSized = shot();
  ASSERT_EQ(renderSize(), window);
  EXPECT_LT(dominantColourShare(screenSized), 0.5) << "no level in the picture";
  EXPECT_LT(meanChannelGap(clamped, screenSized), 1.0);
}

}  // namespace
