// The picture in the real window, read back: the level where the world puts
// it, on every route, at every quality, paused or not.
#include <string>

#include "tests/window/render_helpers.h"

namespace {

using nanogui::Vector2i;

// Nothing the chain draws: a pixel left in this colour was never written.
const Rgb kMarker{251, 3, 247};
// A clear change of colour, well above what filtering and dithering move.
constexpr int kVisible = 60;

bool isFloorKind(int32_t kind) { return kind >= 2 && kind <= 6; }

struct RouteSettings {
  const char* name;
  int scaleIndex;
  bool fxaa;
  bool paused;
};

void PrintTo(const RouteSettings& r, std::ostream* os) { *os << r.name; }

void apply(GameScreen& screen, const RouteSettings& route) {
  resolutionScale->setSelectedIndex(route.scaleIndex);
  fxaaEnabled->setChecked(route.fxaa);
  if (route.paused != screen.paused) screen.togglePause();
}

std::string routeName(const ::testing::TestParamInfo<RouteSettings>& paramInfo) { return paramInfo.param.name; }

class PictureTest : public RenderTest {
 protected:
  // Past the reset path and the first resize. Until the introduction ends only
  // the ball moves, so between two pictures little changes but what the test does.
  void start() { frames(3); }

  // Placement of a point given as fractions of the render size.
  void placementAt(float fx, float fy, float& x, float& y) const {
    x = fx * screen->world->renderWidth;
    y = fy * screen->world->renderHeight;
  }

  float windowScale() const { return static_cast<float>(screenSize().x()) / renderSize().x(); }
};

TEST_F(PictureTest, AfterCreationThePictureShowsTheLevelNotAPlainFill) {
  frames(2);
  const Picture p = shot();
  EXPECT_LT(dominantColourShare(p), 0.9);
  ASSERT_GT(screen->world->shapeCount, 20);
}

// Blocks are placed in an empty part of the shaft, away from the ball's fall.
class BlockPlacementTest : public PictureTest, public ::testing::WithParamInterface<RouteSettings> {};

TEST_P(BlockPlacementTest, FloorAndGoalBlocksShowWhereTheirCoordinatesPutThem) {
  start();
  apply(*screen, GetParam());
  frames(2);
  GameWorld& world = *screen->world;
  float gx = 0.0f, gy = 0.0f;
  placementAt(0.8f, 0.4f, gx, gy);
  b2Body* const goal = createObject(world, gx, gy, ShapeType::Box, 102, false, false);
  ASSERT_NE(goal, nullptr);
  frames(2);

  const ShapeInstance* goalEntry = entryOf(goal);
  ASSERT_NE(goalEntry, nullptr);
  // The floor block nearest below the goal.
  b2Body* floor = nullptr;
  float bestDistance = 1e9f;
  for (b2Body* body : objectBodies(world, [](const BodyTag& t) { return isFloorKind(t.kind); })) {
    const ShapeInstance* entry = entryOf(body);
    if (entry == nullptr || !insideRender(*entry, renderSize(), 0.0f)) continue;
    const float distance = std::abs(entry->x - goalEntry->x) + std::abs(entry->y - renderSize().y());
    if (distance < bestDistance) {
      bestDistance = distance;
      floor = body;
    }
  }
  ASSERT_NE(floor, nullptr) << "no floor block in view";
  const ShapeInstance goalCopy = *goalEntry;
  const ShapeInstance floorCopy = *entryOf(floor);

  const Picture with = shot();
  setHidden(goal, true);
  setHidden(floor, true);
  const Picture without = shot();

  struct Block {
    const char* name;
    ShapeInstance entry;
  };
  for (const Block& block : {Block{"goal", goalCopy}, Block{"floor", floorCopy}}) {
    SCOPED_TRACE(block.name);
    const WindowPoint expected = windowPointOfEntry(block.entry);
    const float side = block.entry.width * windowScale();
    const ChangedRegion region =
        changedRegion(with, without, expected, static_cast<int>(side * 1.5f), kVisible);
    // At least a third of the block's face changes, centred on the expected point
    // (the floor's glow is cut by the window's bottom edge, hence the slack).
    EXPECT_GT(region.count, side * side / 3.0f);
    EXPECT_NEAR(region.centreX, expected.x, 0.2 * side + 2.0);
    EXPECT_NEAR(region.centreY, expected.y, 0.25 * side + 2.0);
    EXPECT_GT(colourDistance(with.at(expected.x, expected.y), without.at(expected.x, expected.y)), kVisible);
  }

  // The palette of shaders/README.md at a tile's centre: gold goals (red over
  // green over blue, bright), earth-brown ground strips, bronze floor joints.
  const Rgb goalColour = with.at(windowPointOfEntry(goalCopy).x, windowPointOfEntry(goalCopy).y);
  EXPECT_GT(goalColour.r, goalColour.g) << goalColour;
  EXPECT_GT(goalColour.g, goalColour.b) << goalColour;
  EXPECT_GT(goalColour.r, 150) << goalColour;
  const int32_t floorKind = bodyTag(floor)->kind;
  const Rgb documented = floorKind == 5 || floorKind == 6 ? Rgb{146, 103, 55} : Rgb{78, 58, 40};
  const Rgb floorColour = with.at(windowPointOfEntry(floorCopy).x, windowPointOfEntry(floorCopy).y);
  EXPECT_LE(largestChannelGap(floorColour, documented), 30) << "kind " << floorKind << ": " << floorColour;
}

const RouteSettings kPlacementRoutes[] = {
    {"FullScale", 3, false, false},     {"LowestScaleCopy", 1, false, false},
    {"MinimalScaleCopy", 0, false, false}, {"FxaaFullScale", 3, true, false},
    {"FxaaLowestScale", 1, true, false},
};
INSTANTIATE_TEST_SUITE_P(Picture, BlockPlacementTest, ::testing::ValuesIn(kPlacementRoutes), routeName);

TEST_F(PictureTest, PausingChangesThePictureAndResumingGivesItBack) {
  start();
  const Picture running = shot();
  screen->togglePause();
  const Picture paused = shot();
  const Picture pausedLater = shot(0.5);
  screen->togglePause();
  const Picture resumed = shot();

  const auto brightness = [](const Picture& p) {
    double sum = 0.0;
    for (unsigned char c : p.pixels) sum += c;
    return sum / static_cast<double>(p.pixels.size());
  };
  EXPECT_GT(changedShare(running, paused, 30), 0.25);
  EXPECT_LT(brightness(paused), brightness(running)) << "the paused picture is darkened";
  // The game stands still while paused, whatever the clock does.
  EXPECT_EQ(changedShare(paused, pausedLater, 30), 0.0);
  EXPECT_LT(changedShare(running, resumed, 30), 0.01);
}

class WholeWindowTest : public PictureTest, public ::testing::WithParamInterface<RouteSettings> {};

TEST_P(WholeWindowTest, ThePictureFillsTheWholeWindowBottomRowIncluded) {
  frame();
  apply(*screen, GetParam());
  frames(2);
  markWindow(kMarker);
  const Picture p = shot();
  int untouched = 0;
  int untouchedBottom = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y) == kMarker) {
        ++untouched;
        if (y == 0) ++untouchedBottom;
      }
  EXPECT_EQ(untouched, 0);
  EXPECT_EQ(untouchedBottom, 0);
  EXPECT_LT(dominantColourShare(p), 0.9);
}

const RouteSettings kWholeWindowRoutes[] = {
    {"Direct", 3, false, false},          {"CopyLowest", 1, false, false},
    {"CopyMinimal", 0, false, false},     {"CopyLow", 2, false, false},
    {"CopyBest", 4, false, false},        {"FxaaFullScale", 3, true, false},
    {"FxaaLowest", 1, true, false},       {"PausedCopyLowest", 1, false, true},
    {"PausedFxaaLowest", 1, true, true},  {"PausedDirect", 3, false, true},
};
INSTANTIATE_TEST_SUITE_P(Picture, WholeWindowTest, ::testing::ValuesIn(kWholeWindowRoutes), routeName);

class QualityTest : public PictureTest, public ::testing::WithParamInterface<int> {};

TEST_P(QualityTest, EveryObjectInViewIsDrawnAtThisQuality) {
  const int quality = GetParam();
  start();
  qualityLevel->setSelectedIndex(quality);
  std::vector<PassRecord> trace;
  screen->render.passTrace = &trace;
  const Picture all = shot();
  screen->render.passTrace = nullptr;
  EXPECT_EQ(trace.size(), 3u) << "no pass is dropped at any quality";

  GameWorld& world = *screen->world;
  std::vector<ShapeInstance> inView;
  for (int32_t i = 0; i < world.shapeCount; ++i)
    if (insideRender(world.shapes[i], renderSize(), world.shapes[i].width * 0.5f)) inView.push_back(world.shapes[i]);
  ASSERT_GT(inView.size(), 20u);
  for (b2Body* body : objectBodies(world, [](const BodyTag&) { return true; })) setHidden(body, true);
  const Picture none = shot();
  ASSERT_EQ(world.shapeCount, 0);

  for (const ShapeInstance& entry : inView) {
    const WindowPoint p = windowPointOfEntry(entry);
    const int radius = std::max(1, static_cast<int>(entry.width * windowScale() * 0.2f));
    EXPECT_GT(largestChangeNear(all, none, p, radius), kVisible)
        << "kind " << entry.kindBase + entry.subKind << " shape " << entry.shape << " at render (" << entry.x << ", "
        << entry.y << ")";
  }

  screen->render.mainScreenShader.bind();
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  GLint qualityUniform = 99;
  glGetUniformiv(static_cast<GLuint>(program), screen->render.mainScreenShader.uniform("QUALITY", -1, false),
                 &qualityUniform);
  EXPECT_EQ(qualityUniform, quality - 1);
}

std::string qualityName(const ::testing::TestParamInfo<int>& paramInfo) {
  const char* const names[] = {"Minimal", "Lowest", "Low", "Medium", "Best"};
  return names[paramInfo.param];
}
INSTANTIATE_TEST_SUITE_P(Picture, QualityTest, ::testing::Range(0, 5), qualityName);

TEST_F(PictureTest, TwoOverlappingLooseObjectsAreBothVisibleAfterManyFrames) {
  start();
  GameWorld& world = *screen->world;
  float x = 0.0f, y = 0.0f;
  placementAt(0.8f, 0.5f, x, y);
  b2Body* const first = createObject(world, x, y, ShapeType::Circle, ObjectKind::Loose, false, false);
  ASSERT_NE(first, nullptr);
  frame();
  const float side = entryOf(first)->width;
  // The second one's centre lies inside the first one's disc and the other way round.
  b2Body* const second = createObject(world, x + side * 0.4f, y, ShapeType::Circle, ObjectKind::Loose, false, false);
  ASSERT_NE(second, nullptr);
  // Held still, with hues apart, so that only the drawing can hide one of them.
  for (b2Body* body : {first, second}) body->SetType(b2_staticBody);
  bodyTag(first)->phase = 0.5f;
  bodyTag(second)->phase = 2.5f;
  frames(30);

  const b2Vec2 away(world.metresPerPixel * 80.0f, 0.0f);
  const auto pictureWithout = [&](b2Body* body) {
    body->SetTransform(body->GetPosition() + away, body->GetAngle());
    Picture p = shot();
    body->SetTransform(body->GetPosition() - away, body->GetAngle());
    return p;
  };
  const Picture both = shot();
  const WindowPoint firstCentre = windowPointOfEntry(*entryOf(first));
  const WindowPoint secondCentre = windowPointOfEntry(*entryOf(second));
  const Picture onlyFirst = pictureWithout(second);
  const Picture onlySecond = pictureWithout(first);
  const int radius = std::max(1, static_cast<int>(side * windowScale() * 0.1f));
  EXPECT_GT(largestChangeNear(both, onlyFirst, secondCentre, radius), kVisible / 2) << "second hidden";
  EXPECT_GT(largestChangeNear(both, onlySecond, firstCentre, radius), kVisible / 2) << "first hidden";
}

}  // namespace
