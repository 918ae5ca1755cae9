#pragma once
// Reading the game's picture back and finding the world's objects in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include "app/game_screen.h"
#include "render/core/render_size.h"
#include "render/rendering_resources.h"
#include "tests/window/screen_fixture.h"
#include "ui/widgets.h"
#include "world/game_world.h"
#include "world/object_factory.h"
#include "world/simulation_step.h"

struct Rgb {
  int r;
  int g;
  int b;
};

inline bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline int largestChannelGap(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline int colourDistance(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The window as read back: RGB rows from the bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;

  Rgb at(int x, int yFromBottom) const {
    const size_t i = (static_cast<size_t>(yFromBottom) * width + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  bool contains(int x, int yFromBottom) const {
    return x >= 0 && x < width && yFromBottom >= 0 && yFromBottom < height;
  }
};

// A window pixel, from the left and bottom edges.
struct WindowPoint {
  int x;
  int y;
};

// What the window's back buffer holds now; draw and glFinish first. All of it: at a
// desktop's pixel ratio it has more pixels than the screen's size counts.
inline Picture readBackWindow(GameScreen& screen) {
  Picture p;
  glfwGetFramebufferSize(screen.glfwWindow(), &p.width, &p.height);
  p.pixels.resize(static_cast<size_t>(p.width) * p.height * 3);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGB, GL_UNSIGNED_BYTE, p.pixels.data());
  return p;
}

// Where the window shows a render point (render x from the right, y from the top):
// the picture is the render space turned by half a turn and stretched over screenSize.
inline WindowPoint windowPointOf(float rx, float ry, const nanogui::Vector2i& renderSize,
                                 const nanogui::Vector2i& screenSize) {
  const float fromLeft = (renderSize.x() - rx) / renderSize.x();
  const float fromBottom = (renderSize.y() - ry) / renderSize.y();
  return {static_cast<int>(fromLeft * screenSize.x()), static_cast<int>(fromBottom * screenSize.y())};
}

// Pixels that differ between two pictures by more than `threshold` (sum over the
// channels), looked for inside a square of half side `radius` around `around`.
struct ChangedRegion {
  int count = 0;
  double centreX = 0.0;
  double centreY = 0.0;
};

inline ChangedRegion changedRegion(const Picture& a, const Picture& b, const WindowPoint& around,
                                   int radius, int threshold) {
  ChangedRegion region;
  double sumX = 0.0;
  double sumY = 0.0;
  for (int y = around.y - radius; y <= around.y + radius; ++y) {
    for (int x = around.x - radius; x <= around.x + radius; ++x) {
      if (!a.contains(x, y)) continue;
      if (colourDistance(a.at(x, y), b.at(x, y)) <= threshold) continue;
      ++region.count;
      sumX += x;
      sumY += y;
    }
  }
  if (region.count > 0) {
    region.centreX = sumX / region.count;
    region.centreY = sumY / region.count;
  }
  return region;
}

// The largest channel difference between two pictures anywhere in a square around a point.
inline int largestChangeNear(const Picture& a, const Picture& b, const WindowPoint& p, int radius) {
  int largest = 0;
  for (int y = p.y - radius; y <= p.y + radius; ++y)
    for (int x = p.x - radius; x <= p.x + radius; ++x)
      if (a.contains(x, y)) largest = std::max(largest, colourDistance(a.at(x, y), b.at(x, y)));
  return largest;
}

// The share of pixels in the bottom-left `area` (the whole picture when empty) whose
// colour moved by more than `threshold` between the two pictures.
inline double changedShare(const Picture& a, const Picture& b, int threshold, nanogui::Vector2i area = {0, 0}) {
  if (area.x() == 0) area = {a.width, a.height};
  size_t changed = 0;
  for (int y = 0; y < area.y(); ++y)
    for (int x = 0; x < area.x(); ++x)
      if (colourDistance(a.at(x, y), b.at(x, y)) > threshold) ++changed;
  return static_cast<double>(changed) / (static_cast<double>(area.x()) * area.y());
}

// The share of the window taken by its most frequent colour: 1 for a plain fill.
inline double dominantColourShare(const Picture& p) {
  std::vector<unsigned> counts(1u << 24, 0);
  unsigned most = 0;
  for (size_t i = 0; i + 2 < p.pixels.size(); i += 3) {
    const unsigned key = (p.pixels[i] << 16) | (p.pixels[i + 1] << 8) | p.pixels[i + 2];
    most = std::max(most, ++counts[key]);
  }
  return static_cast<double>(most) / (static_cast<double>(p.width) * p.height);
}

// The target of a role that the screen's passes use with the settings as they stand.
inline RenderTarget& activeTargetOf(GameScreen& screen, TargetRole role) {
  return activeTarget(screen.render, screen.renderSettings(), role);
}

// Every body that carries an object tag and passes `wanted`.
inline std::vector<b2Body*> objectBodies(GameWorld& world, const std::function<bool(const BodyTag&)>& wanted) {
  std::vector<b2Body*> bodies;
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr; body = body->GetNext()) {
    const BodyTag* tag = bodyTag(body);
    if (tag != nullptr && wanted(*tag)) bodies.push_back(body);
  }
  return bodies;
}

// The step neither draws nor runs a removed object; static ones stay in the world.
inline void setHidden(b2Body* body, bool hidden) { bodyTag(body)->removed = hidden; }

inline bool insideRender(const ShapeInstance& entry, const nanogui::Vector2i& renderSize, float margin) {
  return entry.x > margin && entry.x < renderSize.x() - margin && entry.y > margin &&
         entry.y < renderSize.y() - margin;
}

// A screen drawn at a standing clock: pictures taken one after the other show
// the same game time, so only what the test changed differs between them.
class RenderTest : public ScreenTest {
 protected:
  // Frames of `step` seconds while `more` holds, drawn in a small window at the lowest
  // quality: nobody looks at them. The window's size and quality come back after, with
  // one standing frame so that the render targets follow the size again.
  template <typename More>
  void fastForward(More&& more, double step) {
    const nanogui::Vector2i size = screen->size();
    const int quality = qualityLevel->selectedIndex();
    screen->setSize({320, 180});
    qualityLevel->setSelectedIndex(0);
    while (more()) frame(step);
    screen->setSize(size);
    qualityLevel->setSelectedIndex(quality);
    frame(0.0);
  }

  Picture shot(double step = 0.0) {
    refreshEntries();
    Picture p;
    p.pixels = picture(step);
    p.width = screen->size().x();
    p.height = screen->size().y();
    return p;
  }

  // A standing clock owes the physics no step, so a frame would draw the last step's
  // entries again; a frozen step fills them from the world as the test left it.
  void refreshEntries() {
    GameWorld& world = *screen->world;
    if (world.resetPending) return;
    stepWorld(world, /*paused*/ true, 60.0f, screen->stepClock.lastFrameGameTime, 0.0f, 0.0f, false);
  }

  // The window's back buffer filled with a colour no pass writes, so that any
  // pixel the chain leaves untouched shows up.
  void markWindow(const Rgb& marker) {
    glfwMakeContextCurrent(screen->glfwWindow());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const nanogui::Vector2i size = screen->size();
    glViewport(0, 0, size.x(), size.y());
    glClearColor(marker.r / 255.0f, marker.g / 255.0f, marker.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  nanogui::Vector2i renderSize() const {
    return {static_cast<int>(screen->world->renderWidth), static_cast<int>(screen->world->renderHeight)};
  }
  nanogui::Vector2i screenSize() const { return screenSizeOf(screen->size()); }

  // The drawing entry of a body after the last step, found by its position.
  const ShapeInstance* entryOf(b2Body* body) const {
    const GameWorld& world = *screen->world;
    const b2Vec2 centre = body->GetWorldCenter();
    const BodyTag& tag = *bodyTag(body);
    for (int32_t i = 0; i < world.shapeCount; ++i) {
      const ShapeInstance& entry = world.shapes[i];
      const float levelX = (entry.x - entry.offsetX) / entry.scaleX;
      const float levelY = entry.y / entry.scaleY - world.scroll;
      if (entry.kindBase + entry.subKind != tag.kind) continue;
      if (std::abs(levelX - world.pixelsPerMetre * centre.x) < 0.5f &&
          std::abs(levelY - world.pixelsPerMetre * centre.y) < 0.5f)
        return &entry;
    }
    return nullptr;
  }

  WindowPoint windowPointOfEntry(const ShapeInstance& entry) const {
    return windowPointOf(entry.x, entry.y, renderSize(), screenSize());
  }
};
