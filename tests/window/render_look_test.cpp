// What the picture tells the player, read back from a real window: the
// introduction's countdown, the spawners asleep until play starts, the ball's
// blast-charge ring and jump sockets, the blast wave's contrast, and what each
// quality level adds.
#include <array>
#include <cmath>
#include <string>

#include "tests/window/render_helpers.h"

namespace {

using nanogui::Vector2i;

constexpr double kIntroLength = 25.0;
constexpr double kPi = 3.14159265358979;

// WCAG relative luminance of an sRGB colour, and the contrast of two colours.
double luminance(const Rgb& c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int lowest(const Rgb& c) { return std::min({c.r, c.g, c.b}); }
int highest(const Rgb& c) { return std::max({c.r, c.g, c.b}); }

class LookTest : public RenderTest {
 protected:
  // The first run from its start, up to about game time `t`, in frames far
  // enough apart to be quick and close enough not to count as a stall.
  void playUntil(double t) {
    introPending = true;
    screen->introOffset = 0.0f;
    frames(3);
    while (gameTime() < t - 0.2) frame(std::min(0.2, t - gameTime()));
  }
  double gameTime() const { return screen->lastGameTime + screen->introOffset; }

  WindowPoint ballCentre() const {
    return windowPointOf(screen->world->playerScreenX, screen->world->playerScreenY, renderSize(), screenSize());
  }
  // The ball's radius in window pixels.
  double ballRadius() const {
    return 45.0 * screen->world->scaleY * screenSize().y() / renderSize().y();
  }
  // A pixel at `radius` from `c`, `degrees` clockwise from the top as the player sees it.
  static Rgb around(const Picture& p, const WindowPoint& c, double radius, double degrees) {
    const double a = degrees * kPi / 180.0;
    return p.at(static_cast<int>(std::lround(c.x + radius * std::sin(a))),
                static_cast<int>(std::lround(c.y + radius * std::cos(a))));
  }
};

// The countdown bar across the top of the picture: where it lies, and how far
// along its middle row the fill runs from its left end.
struct CountdownRow {
  int filled = 0;     // fill pixels in one run from the left end
  int track = 0;      // pixels of the empty track's flat colour
  int length = 0;     // pixels along the bar
  bool gold = false;  // the fill has turned gold: "ready"
};

CountdownRow readCountdown(const Picture& p) {
  const double k = p.height / 768.0;
  const int y = static_cast<int>(p.height - 28.0 * k);
  const int from = static_cast<int>(0.2 * p.width) + 2;
  const int to = static_cast<int>(0.8 * p.width) - 2;
  const Rgb trackColour{51, 61, 87};
  CountdownRow row;
  row.length = to - from;
  bool running = true;
  for (int x = from; x < to; ++x) {
    const Rgb c = p.at(x, y);
    const bool blue = c.b >= 170 && c.b >= c.r + 60;
    const bool gold = c.r >= 200 && c.g >= 150 && c.b <= 160;
    if (running && (blue || gold)) {
      ++row.filled;
      row.gold = row.gold || gold;
    } else {
      running = false;
    }
    if (largestChannelGap(c, trackColour) <= 4) ++row.track;
  }
  return row;
}

// A moment of the first run and what the picture shows then.
struct Moment {
  const char* name;
  double time;
  bool shown;          // the countdown, or the spawners' firing look
  bool ready = false;  // the countdown's last seconds
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }
std::string momentName(const ::testing::TestParamInfo<Moment>& info) { return info.param.name; }

class CountdownTest : public LookTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(CountdownTest, TheIntroductionShowsHowLongUntilPlayStarts) {
  const Moment& c = GetParam();
  playUntil(c.time);
  const Picture p = shot();
  const CountdownRow row = readCountdown(p);
  if (!c.shown) {
    EXPECT_EQ(row.filled, 0);
    EXPECT_LT(row.track, row.length / 20) << "no empty bar either";
    return;
  }
  // The fill's right end stands where the elapsed share of the 25 s puts it.
  const double expected = row.length * gameTime() / kIntroLength;
  EXPECT_NEAR(row.filled, expected, 6.0) << "at game time " << gameTime();
  EXPECT_GT(row.track, (row.length - row.filled) * 9 / 10) << "the rest is the empty track";
  EXPECT_EQ(row.gold, c.ready) << "gold in the last seconds only";
}

const Moment kCountdownMoments[] = {
    {"Early", 2.0, true, false},
    {"Late", 20.0, true, false},
    {"LastSeconds", 22.5, true, true},
    {"LiveRun", 30.0, false, false},
};
INSTANTIATE_TEST_SUITE_P(Look, CountdownTest, ::testing::ValuesIn(kCountdownMoments), momentName);

TEST_F(LookTest, ALaterRunStartsWithoutTheCountdown) {
  playUntil(kIntroLength + 1.0);
  screen->requestReset();
  frames(2);
  ASSERT_GE(gameTime(), kIntroLength);
  ASSERT_LT(gameTime(), kIntroLength + 1.0);
  const CountdownRow row = readCountdown(shot());
  EXPECT_EQ(row.filled, 0);
  EXPECT_LT(row.track, row.length / 20);
}

// Spawners flash near white while they fire; asleep they do not, whatever
// their phase says.
class SpawnerLookTest : public LookTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(SpawnerLookTest, SpawnersShowNoFiringLookBeforePlayStarts) {
  const Moment& c = GetParam();
  playUntil(c.time);
  GameWorld& world = *screen->world;
  std::vector<b2Body*> spawners =
      objectBodies(world, [](const BodyTag& t) { return t.kind == ObjectKind::Spawner; });
  // Every spawner's phase put just inside its firing window, where it flashes brightest.
  const double t = gameTime();
  for (b2Body* body : spawners) bodyTag(body)->phase = static_cast<float>(std::fmod(2.05 - std::fmod(t, 4.0) + 8.0, 4.0));
  const Picture p = shot();

  int seen = 0;
  for (b2Body* body : spawners) {
    const ShapeInstance* entry = entryOf(body);
    if (entry == nullptr || !insideRender(*entry, renderSize(), entry->boundHeight * 0.5f)) continue;
    ++seen;
    const WindowPoint centre = windowPointOfEntry(*entry);
    const double ring = 19.5 * entry->height / 44.0;
    int whitest = 0;
    for (int degrees = 0; degrees < 360; degrees += 8) whitest = std::max(whitest, lowest(around(p, centre, ring, degrees)));
    if (c.shown)
      EXPECT_GE(whitest, 200) << "spawner at " << centre.x << ", " << centre.y;
    else
      EXPECT_LE(whitest, 170) << "spawner at " << centre.x << ", " << centre.y;
  }
  EXPECT_GE(seen, 3);
}

const Moment kSpawnerMoments[] = {
    {"Early", 5.0, false},
    {"Middle", 12.5, false},
    {"JustBefore", 24.5, false},
    {"Live", 27.0, true},
};
INSTANTIATE_TEST_SUITE_P(Look, SpawnerLookTest, ::testing::ValuesIn(kSpawnerMoments), momentName);

// The blast charge closes a white ring clockwise from the top of the ball, on
// a dark track; with no charge there is neither.
TEST_F(LookTest, TheBlastChargeRingGrowsWithThePower) {
  playUntil(6.0);
  GameWorld& world = *screen->world;
  // The aim pointer covers the ring on the left (aim angle 0 until play starts).
  const double pointer = 270.0;
  for (const float power : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE("power " + std::to_string(power));
    world.power = power;
    const Picture p = shot();
    const WindowPoint c = ballCentre();
    const double radius = 0.93 * ballRadius();
    int lit = 0, track = 0, wrong = 0, samples = 0;
    for (int degrees = 3; degrees < 360; degrees += 6) {
      if (std::abs(degrees - pointer) < 20.0) continue;
      const double boundary = 360.0 * power;
      if (power > 0.0f && power < 1.0f && (std::abs(degrees - boundary) < 8.0 || degrees < 8 || degrees > 352)) continue;
      ++samples;
      const Rgb colour = around(p, c, radius, degrees);
      const bool isLit = lowest(colour) >= 235;
      const bool isTrack = highest(colour) <= 110 && colour.b >= colour.r + 30;
      lit += isLit;
      track += isTrack;
      const bool shouldLight = degrees < boundary;
      if (power == 0.0f ? (isLit || isTrack) : (shouldLight ? !isLit : !isTrack)) ++wrong;
    }
    EXPECT_LE(wrong, 2) << lit << " lit and " << track << " dark of " << samples;
    EXPECT_NEAR(static_cast<double>(lit) / samples, power, 0.1);
  }
}

// Two sockets on the upper half of the ball, upright however it rolls: the
// left one the first charge, the right one the second. An empty socket is a
// bright rim around a dark hole; a filling one grows a dot; a full one is lit
// all over.
struct SocketCase {
  float first;
  float second;
};

TEST_F(LookTest, JumpChargesReadAsEmptyFillingOrFullByShape) {
  playUntil(6.0);
  GameWorld& world = *screen->world;
  const SocketCase cases[] = {{1.0f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
  for (const float angle : {0.0f, 2.0f}) {
    for (const SocketCase& s : cases) {
      world.jumpCharge1 = s.first * world.jumpChargeMax;
      world.jumpCharge2 = s.second * world.jumpChargeMax;
      b2Body* ball = objectBodies(world, [](const BodyTag& t) { return t.kind == ObjectKind::Player; }).front();
      ball->SetTransform(ball->GetPosition(), angle);
      const Picture p = shot();
      const WindowPoint c = ballCentre();
      const double r = ballRadius();
      for (const int side : {-1, 1}) {
        const float charge = side < 0 ? s.first : s.second;
        SCOPED_TRACE("ball turned " + std::to_string(angle) + ", socket " + std::to_string(side) + ", charge " +
                     std::to_string(charge));
        const WindowPoint socket{static_cast<int>(std::lround(c.x + side * 0.36 * r)),
                                 static_cast<int>(std::lround(c.y + 0.30 * r))};
        const double socketRadius = 0.21 * r;
        const Rgb centre = p.at(socket.x, socket.y);
        const Rgb middle = around(p, socket, 0.55 * socketRadius, 135.0);
        const Rgb rim = around(p, socket, socketRadius - 1.3, 180.0);
        EXPECT_GE(highest(rim), 150) << "rim " << rim;
        EXPECT_EQ(highest(centre) >= 150, charge > 0.0f) << "centre " << centre;
        EXPECT_EQ(highest(middle) >= 150, charge >= 1.0f) << "between dot and rim " << middle;
        if (charge < 1.0f) {
          EXPECT_LE(highest(middle), 100) << middle;
        }
      }
    }
  }
}

// The wave's crest against the background under it: at least 3:1 (the WCAG
// figure for graphics) at every quality from "Lowest" up, at the wave's peak
// and at half strength.
class WaveContrastTest : public LookTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaveContrastTest, TheBlastWaveStandsOutFromTheBackground) {
  playUntil(6.0);
  qualityLevel->setSelectedIndex(GetParam());
  GameWorld& world = *screen->world;
  // A blast centred in an empty stretch of the shaft, at a fixed point of its life.
  const Vector2i render = renderSize();
  const float rx = 0.27f * render.x();
  const float ry = 0.48f * render.y();
  const float offsetX = (world.renderWidth - (1360.0f / 760.0f) * world.renderHeight) * 0.5f;
  world.blastX = (rx - offsetX) / world.scaleX;
  world.blastY = ry / world.scaleY;
  world.power = 0.6f;
  const double age = 1.0 - world.power;
  const double radius = world.scaleY * 90.0 * (0.45 + 2.4 * age * (2.0 - age));
  world.blast = 0.0f;
  const Picture without = shot();
  const WindowPoint c = windowPointOf(rx, ry, render, screenSize());
  for (const float strength : {1.0f, 0.5f}) {
    SCOPED_TRACE("strength " + std::to_string(strength));
    world.blast = strength;
    const Picture with = shot();
    std::vector<double> ratios;
    for (int degrees = 0; degrees < 360; degrees += 5) {
      const Rgb back = around(without, c, radius, degrees);
      if (luminance(back) > 0.05) continue;  // an object, not the background
      ratios.push_back(contrast(around(with, c, radius, degrees), back));
    }
    ASSERT_GE(ratios.size(), 40u);
    std::sort(ratios.begin(), ratios.end());
    EXPECT_GE(ratios[ratios.size() / 10], 3.0) << "nine in ten crest points";
  }
}

std::string qualityName(const ::testing::TestParamInfo<int>& info) {
  const char* const names[] = {"Minimal", "Lowest", "Low", "Medium", "Best"};
  return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Look, WaveContrastTest, ::testing::Range(1, 5), qualityName);

// "Minimal will disable all post-processing.": the window shows the shape
// picture itself, with no wave, glow, background or countdown on it.
TEST_F(LookTest, MinimalShowsTheBareShapePicture) {
  playUntil(6.0);
  qualityLevel->setSelectedIndex(0);
  GameWorld& world = *screen->world;
  world.power = 0.6f;
  world.blast = 1.0f;
  world.blastX = world.playerX * world.pixelsPerMetre;
  world.blastY = world.playerY * world.pixelsPerMetre;
  const Picture p = shot();
  RenderTarget& shapes = screen->activeTarget(TargetRole::Shape);
  std::vector<unsigned char> target(static_cast<size_t>(p.width) * p.height * 4);
  shapes.bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, target.data());
  shapes.release();
  int differing = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const unsigned char* t = &target[(static_cast<size_t>(y) * p.width + x) * 4];
      if (!(p.at(x, y) == Rgb{t[0], t[1], t[2]})) ++differing;
    }
  EXPECT_EQ(differing, 0);
}

// Each step from "Minimal" to "Best" changes a still scene where a player
// looks: a clear change of colour over a visible share of the window.
TEST_F(LookTest, TheFiveQualityLevelsGiveFiveDifferentStillPictures) {
  playUntil(8.0);
  // Held still: the clock stands, and now nothing moves either.
  for (b2Body* body : objectBodies(*screen->world, [](const BodyTag&) { return true; })) body->SetType(b2_staticBody);
  std::array<Picture, 5> pictures;
  for (int q = 0; q < 5; ++q) {
    qualityLevel->setSelectedIndex(q);
    pictures[q] = shot();
  }
  const auto changedShare = [](const Picture& a, const Picture& b) {
    size_t changed = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (colourDistance(a.at(x, y), b.at(x, y)) > 24) ++changed;
    return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
  };
  for (int q = 1; q < 5; ++q) {
    SCOPED_TRACE("quality " + std::to_string(q - 1) + " to " + std::to_string(q));
    EXPECT_GT(changedShare(pictures[q - 1], pictures[q]), 0.003);
  }
  // The same quality twice gives the same picture: the scene is still.
  qualityLevel->setSelectedIndex(4);
  EXPECT_EQ(changedShare(pictures[4], shot()), 0.0);
}

}  // namespace
