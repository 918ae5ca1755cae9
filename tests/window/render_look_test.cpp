// What the picture tells the player, read back from a real window: the
// introduction's countdown on the ball's rim, the spawners asleep until play
// starts, the blast-charge ring and the jump sockets, the blast wave's
// contrast, and what each quality level adds.
#include <array>
#include <cmath>
#include <string>

#include "render/render_frame.h"
#include "tests/window/render_helpers.h"
#include "world/game_timing.h"

namespace {

using nanogui::Vector2i;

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
    advanceTo(t);
  }
  // A later run, which starts where the introduction ends, up to about game time `t`.
  void playLaterRunUntil(double t) {
    introPending = false;
    frames(3);
    advanceTo(t);
  }
  void advanceTo(double t) {
    fastForward([&] { return gameTime() < t - 0.4; }, 0.2);
    while (gameTime() < t - 0.2) frame(std::min(0.2, t - gameTime()));
  }
  void TearDown() override {
    introPending = true;
    RenderTest::TearDown();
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

  // The picture drawn from the world as it stands, with no step before it: in
  // live play the step would drain a charge the test has set.
  Picture still() {
    glfwMakeContextCurrent(screen->glfwWindow());
    const RenderSettings settings = screen->renderSettings();
    renderFrame(screen->render, settings, sceneOf(*screen->world), gameTime(),
                frameSizesOf(screen->render, settings, screen->size()), screen->renderTargetsStale);
    glFinish();
    return readBackWindow(*screen);
  }

  // The ring on the ball's rim, sampled clockwise from the top, away from the
  // aim pointer (on the left while the aim angle is 0, as it is until play
  // starts and the cursor moves).
  struct RingSample {
    double degrees;
    Rgb colour;
  };
  std::vector<RingSample> ballRing(const Picture& p) const {
    std::vector<RingSample> samples;
    const WindowPoint c = ballCentre();
    const double radius = 0.93 * ballRadius();
    for (int degrees = 3; degrees < 360; degrees += 6)
      if (std::abs(degrees - 270) >= 20) samples.push_back({static_cast<double>(degrees), around(p, c, radius, degrees)});
    return samples;
  }
};

// How the ring's samples read: lit in the fill colour, or the dark track.
bool isTrack(const Rgb& c) { return highest(c) <= 110 && c.b >= c.r + 30; }
bool isWhite(const Rgb& c) { return lowest(c) >= 235; }
bool isBlue(const Rgb& c) { return c.b >= 170 && c.b >= c.r + 60 && !isWhite(c); }
bool isGold(const Rgb& c) { return c.r >= 200 && c.g >= 150 && c.b <= 160; }

// A moment of the first run and what the picture shows then.
struct Moment {
  const char* name;
  double time;
  bool shown;          // the countdown, or the spawners' firing look
  bool ready = false;  // the countdown's last seconds
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }
std::string momentName(const ::testing::TestParamInfo<Moment>& paramInfo) { return paramInfo.param.name; }

class CountdownTest : public LookTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(CountdownTest, TheIntroductionShowsHowLongUntilPlayStarts) {
  const Moment& c = GetParam();
  playUntil(c.time);
  const Picture p = shot();
  // The ring fills clockwise from the top: blue, or gold in the last seconds,
  // as far round as the elapsed share of the 25 s; the rest is the track.
  const double share = gameTime() / introLength;
  int wrong = 0, lit = 0, gold = 0, track = 0, counted = 0;
  for (const RingSample& sample : ballRing(p)) {
    const bool fill = isBlue(sample.colour) || isGold(sample.colour);
    lit += fill;
    gold += isGold(sample.colour);
    track += isTrack(sample.colour);
    if (!c.shown) continue;
    if (std::abs(sample.degrees - 360.0 * share) < 8.0 || sample.degrees > 352.0) continue;
    ++counted;
    if (sample.degrees < 360.0 * share ? !fill : !isTrack(sample.colour)) ++wrong;
  }
  if (!c.shown) {
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(track, 0) << "no empty ring either";
    return;
  }
  EXPECT_LE(wrong, 2) << "of " << counted << " at game time " << gameTime();
  EXPECT_EQ(gold > 0, c.ready) << "gold in the last seconds only";
  if (c.ready) {
    EXPECT_EQ(gold, lit);
  }
}

const Moment kCountdownMoments[] = {
    {"Early", 2.0, true, false},
    {"Late", 20.0, true, false},
    {"LastSeconds", 22.5, true, true},
    {"LiveRun", 30.0, false, false},
};
INSTANTIATE_TEST_SUITE_P(Look, CountdownTest, ::testing::ValuesIn(kCountdownMoments), momentName);

TEST_F(LookTest, ALaterRunStartsWithoutTheCountdown) {
  playUntil(introLength + 1.0);
  screen->requestReset();
  frames(2);
  ASSERT_GE(gameTime(), introLength);
  ASSERT_LT(gameTime(), introLength + 1.0);
  const Picture p = shot();
  for (const RingSample& sample : ballRing(p)) {
    EXPECT_FALSE(isBlue(sample.colour) || isGold(sample.colour) || isTrack(sample.colour))
        << sample.degrees << " degrees: " << sample.colour;
  }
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

// Once play has started the ring shows the blast charge: white, closing
// clockwise from the top, on a dark track; with no charge there is neither.
TEST_F(LookTest, TheBlastChargeRingGrowsWithThePower) {
  playLaterRunUntil(introLength + 2.0);
  GameWorld& world = *screen->world;
  world.aimAngle = 0.0f;  // the pointer on the left, where the ring is not read
  for (const float power : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE("power " + std::to_string(power));
    world.power = power;
    const Picture p = still();
    int lit = 0, wrong = 0, samples = 0;
    for (const RingSample& sample : ballRing(p)) {
      const double boundary = 360.0 * power;
      if (power > 0.0f && power < 1.0f &&
          (std::abs(sample.degrees - boundary) < 8.0 || sample.degrees < 8.0 || sample.degrees > 352.0))
        continue;
      ++samples;
      const bool white = isWhite(sample.colour);
      const bool dark = isTrack(sample.colour);
      lit += white;
      if (power == 0.0f ? (white || dark) : (sample.degrees < boundary ? !white : !dark)) ++wrong;
    }
    EXPECT_LE(wrong, 2) << lit << " lit of " << samples;
    EXPECT_NEAR(static_cast<double>(lit) / samples, power, 0.1);
  }
}

// Two chevrons stacked on the ball's middle, upright however it rolls: the lower
// one the first charge, the upper one the second. Each fills from its tips toward
// its point: empty it is dark inside its outline, filling it is lit at the tips
// only, full it is lit all along with a white spine.
struct ChargeCase {
  float first;
  float second;
};

// A point on a chevron's spine, `share` of the way from its point to its tips,
// as a window offset from the ball's centre in ball radii.
struct SpinePoint {
  double x;
  double y;
};
SpinePoint spinePoint(bool upper, double share) {
  const double apex = upper ? 0.30 : -0.02;
  const double along = share * 0.36;
  return {0.8 * along, apex - 0.6 * along};
}

TEST_F(LookTest, JumpChargesReadAsTwoStackedChevronsEmptyFillingOrFull) {
  playUntil(6.0);
  GameWorld& world = *screen->world;
  const ChargeCase cases[] = {{1.0f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
  for (const float angle : {0.0f, 2.0f}) {
    for (const ChargeCase& s : cases) {
      world.jumpCharge1 = s.first * world.jumpChargeMax;
      world.jumpCharge2 = s.second * world.jumpChargeMax;
      b2Body* ball = objectBodies(world, [](const BodyTag& t) { return t.kind == ObjectKind::Player; }).front();
      ball->SetTransform(ball->GetPosition(), angle);
      const Picture p = shot();
      const WindowPoint c = ballCentre();
      const double r = ballRadius();
      const auto at = [&](const SpinePoint& q, int side) {
        return p.at(static_cast<int>(std::lround(c.x + side * q.x * r)), static_cast<int>(std::lround(c.y + q.y * r)));
      };
      for (const bool upper : {false, true}) {
        const float charge = upper ? s.second : s.first;
        for (const int side : {-1, 1}) {
          SCOPED_TRACE("ball turned " + std::to_string(angle) + (upper ? ", upper" : ", lower") + " chevron, side " +
                       std::to_string(side) + ", charge " + std::to_string(charge));
          const Rgb tip = at(spinePoint(upper, 0.85), side);
          const Rgb point = at(spinePoint(upper, 0.15), side);
          EXPECT_EQ(highest(tip) >= 150, charge > 0.0f) << "tip " << tip;
          EXPECT_EQ(highest(point) >= 150, charge >= 1.0f) << "point " << point;
          EXPECT_EQ(lowest(tip) >= 215, charge >= 1.0f) << "white spine " << tip;
          if (charge == 0.0f) {
            EXPECT_LE(highest(tip), 100) << tip;
          }
        }
      }
      // The outline of an empty chevron: a blue edge around its dark inside.
      const SpinePoint tipOfUpper = spinePoint(true, 0.6);
      int edge = 0;
      for (int dy = -4; dy <= 4; ++dy)
        edge = std::max(edge, highest(p.at(static_cast<int>(std::lround(c.x + tipOfUpper.x * r)),
                                           static_cast<int>(std::lround(c.y + tipOfUpper.y * r)) + dy)));
      EXPECT_GE(edge, 150) << "an outline, or a light, at every charge";
    }
  }
}

// A press shorter than a step still shows: the first step of a charge lights a
// short arc at the top of the ring, and nothing more of it.
TEST_F(LookTest, TheBlastChargeShowsFromItsFirstStep) {
  playLaterRunUntil(introLength + 2.0);
  GameWorld& world = *screen->world;
  world.aimAngle = 0.0f;
  for (const float power : {0.005f, 5.0f / 60.0f}) {
    SCOPED_TRACE("power " + std::to_string(power));
    world.power = power;
    const Picture p = still();
    int litNearTop = 0, litElsewhere = 0, track = 0;
    for (const RingSample& sample : ballRing(p)) {
      const bool white = isWhite(sample.colour);
      if (sample.degrees < 14.0) litNearTop += white;
      if (sample.degrees > 36.0 && sample.degrees < 352.0) litElsewhere += white;
      track += isTrack(sample.colour);
    }
    EXPECT_GE(litNearTop, 2);
    EXPECT_EQ(litElsewhere, 0);
    EXPECT_GE(track, 40) << "the rest of the ring is the dark track";
  }
}

// Full, the ring doubles its width inward: where a nearly full charge shows the
// ball, a full one shows white all round.
TEST_F(LookTest, AFullBlastChargeWidensTheRing) {
  playLaterRunUntil(introLength + 2.0);
  GameWorld& world = *screen->world;
  world.aimAngle = 0.0f;
  const WindowPoint c = ballCentre();
  const double inner = 0.82 * ballRadius();
  for (const float power : {0.8f, 1.0f}) {
    SCOPED_TRACE("power " + std::to_string(power));
    world.power = power;
    const Picture p = still();
    int white = 0, samples = 0;
    for (int degrees = 3; degrees < 280; degrees += 6) {
      if (degrees > 250) continue;  // the aim pointer
      ++samples;
      white += isWhite(around(p, c, inner, degrees));
    }
    if (power >= 1.0f)
      EXPECT_GE(white, samples - 2);
    else
      EXPECT_LE(white, 2);
  }
}

// The wave's crest against the background under it: at least 3:1 (the WCAG
// figure for graphics) at every quality from "Lowest" up, at the wave's peak
// and at half strength. The crest is where the wave brightens the picture most,
// found along each ray from the blast point; found all round at one radius, it
// is a ring, and an older wave's ring is wider.
class WaveContrastTest : public LookTest, public ::testing::WithParamInterface<int> {
 protected:
  struct Crest {
    double radius;
    Rgb lit;
    Rgb back;
  };
  // Along the ray `degrees` from `c`, out to `reach`: where `with` is brighter than `without` most.
  static Crest crestAlong(const Picture& with, const Picture& without, const WindowPoint& c, double reach,
                          int degrees) {
    Crest best{0.0, {}, {}};
    double brightest = -1.0;
    for (double r = 4.0; r <= reach; r += 1.0) {
      const Rgb lit = around(with, c, r, degrees);
      const Rgb back = around(without, c, r, degrees);
      const double gain = luminance(lit) - luminance(back);
      if (gain > brightest) {
        brightest = gain;
        best = {r, lit, back};
      }
    }
    return best;
  }
  static double share(std::vector<double> values, double at) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(at * (values.size() - 1))];
  }
};

TEST_P(WaveContrastTest, TheBlastWaveStandsOutFromTheBackground) {
  playUntil(6.0);
  qualityLevel->setSelectedIndex(GetParam());
  GameWorld& world = *screen->world;
  // A blast centred in an empty stretch of the shaft, at a fixed point of its life.
  const Vector2i render = renderSize();
  const float rx = 0.27f * render.x();
  const float ry = 0.48f * render.y();
  world.blastX = (rx - horizontalOffset(world)) / world.scaleX;
  world.blastY = ry / world.scaleY;
  const WindowPoint c = windowPointOf(rx, ry, render, screenSize());
  const double reach = 0.45 * screenSize().y();
  world.blast = 0.0f;
  double ringAtPower[2] = {};
  for (const float power : {0.6f, 0.3f}) {
    world.power = power;
    world.blast = 0.0f;
    const Picture without = shot();
    for (const float strength : {1.0f, 0.5f}) {
      SCOPED_TRACE("power " + std::to_string(power) + ", strength " + std::to_string(strength));
      world.blast = strength;
      const Picture with = shot();
      std::vector<double> radii;
      std::vector<double> ratios;
      for (int degrees = 0; degrees < 360; degrees += 5) {
        const Crest crest = crestAlong(with, without, c, reach, degrees);
        if (luminance(crest.back) > 0.05) continue;  // an object, not the background
        radii.push_back(crest.radius);
        ratios.push_back(contrast(crest.lit, crest.back));
      }
      ASSERT_GE(radii.size(), 40u);
      const double ring = share(radii, 0.5);
      EXPECT_LE(share(radii, 0.9) - share(radii, 0.1), 3.0)
          << "the crest is no ring round the blast: radii from " << share(radii, 0.1) << " to " << share(radii, 0.9);
      EXPECT_GE(share(ratios, 0.1), 3.0) << "nine in ten crest points, on a ring of radius " << ring;
      if (strength == 1.0f) ringAtPower[power < 0.5f] = ring;
    }
  }
  EXPECT_GT(ringAtPower[1], ringAtPower[0] + 10.0) << "the wave widens as the charge drains";
}

std::string qualityName(const ::testing::TestParamInfo<int>& paramInfo) {
  const char* const names[] = {"Minimal", "Lowest", "Low", "Medium", "Best"};
  return names[paramInfo.param];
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
  RenderTarget& shapes = activeTargetOf(*screen, TargetRole::Shape);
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
  for (int q = 1; q < 5; ++q) {
    SCOPED_TRACE("quality " + std::to_string(q - 1) + " to " + std::to_string(q));
    EXPECT_GT(changedShare(pictures[q - 1], pictures[q], 24), 0.003);
  }
  // The same quality twice gives the same picture: the scene is still.
  qualityLevel->setSelectedIndex(4);
  EXPECT_EQ(changedShare(pictures[4], shot(), 24), 0.0);
}

}  // namespace
