// What is heard, how loud, where and at which pitch, decided without a device: the choice of a
// voice, the placing in the view, the sound of each event, the count and the loops.
#include <gtest/gtest.h>

#include "audio/intro_cues.h"
#include "audio/sound_events.h"
#include "audio/sound_loops.h"
#include "audio/sound_mix.h"
#include "audio/voices.h"
#include "tests/sim/sim_world.h"

namespace {

// The claims are the voices as they stand, priority and loudness belong to the new sound, and
// chosen is the index of the voice it gets, or -1 when it gets none.
struct ChoiceCase {
  const char* name;
  std::vector<VoiceClaim> claims;
  int32_t priority;
  float loudness;
  int32_t chosen;
};

TEST(VoiceChoice, FreeVoicesFirstThenTheLeastImportantQuietestOldestOrNone) {
  using P = VoiceClaim;
  // A claim gives busy, priority, loudness and order of start. Priority is compared before
  // loudness: a new sound of priority 4 takes index 1, whose priority is 1, although at 0.9 it is
  // the loudest there. Among equals of orders 7, 3 and 5 the lowest order, 3, is the oldest and
  // gives way.
  const ChoiceCase cases[] = {
      {"a free voice", {{true, 6, 1.0f, 1}, {false, 0, 0.0f, 2}, {true, 1, 0.1f, 3}}, 1, 0.1f, 1},
      {"the lowest priority", {{true, 4, 0.1f, 1}, {true, 1, 0.9f, 2}, {true, 3, 0.1f, 3}}, 4, 0.5f, 1},
      {"the quietest of one priority", {P{true, 1, 0.5f, 1}, P{true, 1, 0.2f, 2}, P{true, 1, 0.3f, 3}}, 1, 0.4f, 1},
      {"the oldest of equal loudness", {P{true, 1, 0.2f, 7}, P{true, 1, 0.2f, 3}, P{true, 1, 0.2f, 5}}, 1, 0.2f, 1},
      {"nothing under a more important sound", {P{true, 5, 0.1f, 1}, P{true, 6, 0.1f, 2}}, 4, 1.0f, -1},
      {"nothing for a quieter sound of one priority", {P{true, 1, 0.5f, 1}, P{true, 1, 0.6f, 2}}, 1, 0.4f, -1},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseVoice(c.claims.data(), static_cast<int32_t>(c.claims.size()), c.priority, c.loudness),
              c.chosen);
  }
}

// The point is in fractions of the view, with y growing downwards from the top, and may lie
// outside 0 to 1. A negative pan is left.
struct PlaceCase {
  const char* name;
  ViewPoint point;
  float pan;
};

TEST(ViewPlacement, LeftIsLeftAndOutsideTheViewIsQuieter) {
  // The pan reaches 0.85 at the edge and is held there: x = -3 gives the same -0.85 as x = 0.
  // Height does not change it.
  const PlaceCase cases[] = {
      {"middle", {0.5f, 0.5f}, 0.0f},          {"left edge", {0.0f, 0.5f}, -0.85f},
      {"right edge", {1.0f, 0.5f}, 0.85f},     {"far left", {-3.0f, 0.5f}, -0.85f},
      {"above the view", {0.5f, -0.4f}, 0.0f}, {"below the view", {0.5f, 1.4f}, 0.0f},
  };
  const float middle = placeInView({0.5f, 0.5f}).gain;
  EXPECT_FLOAT_EQ(middle, 1.0f);
  // Gain is checked as a bound here, never above the middle and never zero, so a sound outside the
  // view stays audible.
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Placement placement = placeInView(c.point);
    EXPECT_NEAR(placement.pan, c.pan, 1e-6f);
    EXPECT_LE(placement.gain, middle);
    EXPECT_GT(placement.gain, 0.0f);
  }
  // At the sides a little quieter, above or below the view clearly so, and the more the farther.
  EXPECT_GT(placeInView({0.0f, 0.5f}).gain, 0.75f);
  // Past the top by 0.4 of the view the gain is under a half, and 0.5 past the bottom is quieter
  // than 0.2 past it.
  EXPECT_LT(placeInView({0.5f, -0.4f}).gain, 0.5f);
  EXPECT_LT(placeInView({0.5f, 1.5f}).gain, placeInView({0.5f, 1.2f}).gain);

  float left[3];
  float right[3];
  panPosition(-0.5f, left);
  panPosition(0.5f, right);
  EXPECT_LT(left[0], 0.0f) << "OpenAL's listener looks down -z with +x to its right";
  EXPECT_GT(right[0], 0.0f);
  // A negative z keeps the source in front of the listener.
  EXPECT_LT(left[2], 0.0f);
}

// Ties the sound's view point to placementOf, so that a sound and its picture cannot drift apart
// when one of the two mappings is changed.
TEST(ViewPlacement, APointOfTheWorldIsWhereThePlayerSeesIt) {
  const WorldPtr world = makeBareWorld();
  const b2Body* const box = placeAtLevel(*world, 1000.0f, 190.0f, ShapeType::Box, ObjectKind::Loose);
  const b2Vec2 at = box->GetPosition();
  // Level x grows toward the picture's left: x 1000 of 1360 lies in its left part.
  const ViewPoint seen = viewPointOf(*world, at.x, at.y);
  // The placement is in pixels with y counted from the bottom, while a view point counts y from
  // the top, hence the division by the render size and the 1 - y below.
  const b2Vec2 placement = placementOf(*world, 1000.0f, 190.0f);
  EXPECT_NEAR(seen.x, placement.x / world->renderWidth, 1e-4f);
  EXPECT_NEAR(seen.y, 1.0f - placement.y / world->renderHeight, 1e-4f);
  EXPECT_LT(seen.x, 0.5f);
  // A scroll of half the view moves it down by half the picture.
  world->scroll = 380.0f;
  EXPECT_NEAR(viewPointOf(*world, at.x, at.y).y, seen.y + 0.5f, 1e-4f);
}

// Makes an event where placeInView gives gain 1 and pan 0, so that what a test measures is the
// event's own loudness and not its place. This holds while the world is not scrolled.
GameEvent eventAtMiddle(const GameWorld& world, GameEventKind kind, float strength = 1.0f) {
  // The level point in the middle of the view, in metres.
  const float x = 0.5f * world.levelWidth * world.metresPerPixel;
  const float y = 0.5f * world.levelHeight * world.metresPerPixel;
  return GameEvent{kind, x, y, strength};
}

// Checks the order of gains and pitches rather than their values, so the curves can be retuned as
// long as they keep rising and falling.
TEST(EventSounds, HarderImpactsAreLouderAndLowerAndNoEventIsRaisedAboveItsRecording) {
  const WorldPtr world = makeBareWorld();
  for (const GameEventKind kind : {GameEventKind::BallImpact, GameEventKind::BoxImpact}) {
    // The first gain has to beat 0 and the first pitch has to fall below 10, so the start values
    // let the first impulse pass any sensible curve.
    float lastGain = 0.0f;
    float lastPitch = 10.0f;
    for (const float impulse : {0.1f, 0.5f, 1.3f, 2.7f}) {
      SCOPED_TRACE(testing::Message() << "impulse " << impulse);
      const VoiceRequest request = voiceForEvent(eventAtMiddle(*world, kind, impulse), *world);
      EXPECT_GT(request.gain, lastGain);
      EXPECT_LT(request.pitch, lastPitch);
      lastGain = request.gain;
      lastPitch = request.pitch;
    }
    // An impulse of 100 gives exactly the gain of 2.7, so the cap is reached by 2.7, while 1.3
    // still lies below it.
    EXPECT_EQ(voiceForEvent(eventAtMiddle(*world, kind, 100.0f), *world).gain, lastGain) << "capped";
  }
  // Walks the kinds by their number and ends at Loss; a kind placed after Loss would not be
  // covered. The strength of 100 drives each gain to its largest.
  for (int32_t k = 0; k <= static_cast<int32_t>(GameEventKind::Loss); ++k) {
    const VoiceRequest request = voiceForEvent(eventAtMiddle(*world, static_cast<GameEventKind>(k), 100.0f), *world);
    EXPECT_GT(request.gain, 0.0f) << k;
    EXPECT_LE(request.gain, 1.0f) << k;
  }
}

// The priorities decide which voice is given up when all are busy, so their order matters here and
// not their numbers.
TEST(EventSounds, EachKindHasItsEffectAndTheBlastOutranksEverything) {
  const WorldPtr world = makeBareWorld();
  struct KindCase {
    GameEventKind kind;
    Effect effect;
  };
  const KindCase cases[] = {
      {GameEventKind::BallImpact, Effect::BallImpact},
      {GameEventKind::BoxImpact, Effect::BoxImpact},
      {GameEventKind::JumpFirstCharge, Effect::JumpFirstCharge},
      {GameEventKind::JumpSecondCharge, Effect::JumpSecondCharge},
      {GameEventKind::Throw, Effect::Throw},
      {GameEventKind::BlastFired, Effect::Blast},
      {GameEventKind::Removal, Effect::Removal},
      {GameEventKind::Win, Effect::Win},
      {GameEventKind::Loss, Effect::Loss},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(voiceForEvent(eventAtMiddle(*world, c.kind), *world).effect, c.effect) << effectName(c.effect);
  }
  // The order kept is blast, then win and loss alike, then both jumps alike, then throw, then both
  // impacts alike. Removal is not ranked here. Equal priorities leave the choice to loudness and
  // age.
  auto priority = [&](GameEventKind kind) { return voiceForEvent(eventAtMiddle(*world, kind), *world).priority; };
  EXPECT_GT(priority(GameEventKind::BlastFired), priority(GameEventKind::Win));
  EXPECT_EQ(priority(GameEventKind::Win), priority(GameEventKind::Loss));
  EXPECT_GT(priority(GameEventKind::Loss), priority(GameEventKind::JumpSecondCharge));
  EXPECT_EQ(priority(GameEventKind::JumpFirstCharge), priority(GameEventKind::JumpSecondCharge));
  EXPECT_GT(priority(GameEventKind::JumpFirstCharge), priority(GameEventKind::Throw));
  EXPECT_GT(priority(GameEventKind::Throw), priority(GameEventKind::BoxImpact));
  EXPECT_EQ(priority(GameEventKind::BoxImpact), priority(GameEventKind::BallImpact));
  // The blast is the loudest of all.
  const float blast = voiceForEvent(eventAtMiddle(*world, GameEventKind::BlastFired), *world).gain;
  // The others are given a strength of 100 against the blast's 1, so even their loudest stays
  // below it. The blast is left out because it could not be quieter than itself.
  for (const KindCase& c : cases) {
    if (c.kind != GameEventKind::BlastFired) {
      EXPECT_LT(voiceForEvent(eventAtMiddle(*world, c.kind, 100.0f), *world).gain, blast) << effectName(c.effect);
    }
  }
}

// Win and loss ignore the place of the event: pan is zero and the gain equals that of the same
// event in the middle.
TEST(EventSounds, TheEndOfTheRunIsHeardWhereverTheBallIs) {
  const WorldPtr world = makeBareWorld();
  for (const GameEventKind kind : {GameEventKind::Win, GameEventKind::Loss}) {
    // Far below the view and at its left edge.
    const GameEvent event{kind, 16.0f, 20.0f, 1.0f};
    const VoiceRequest request = voiceForEvent(event, *world);
    EXPECT_EQ(request.pan, 0.0f);
    EXPECT_EQ(request.gain, voiceForEvent(eventAtMiddle(*world, kind), *world).gain);
  }
  // The counterpart: a jump at the same depth of 20 m does fade, to under half its gain in the
  // middle.
  const GameEvent belowJump{GameEventKind::JumpFirstCharge, 8.5f, 20.0f, 1.0f};
  EXPECT_LT(voiceForEvent(belowJump, *world).gain,
            0.5f * voiceForEvent(eventAtMiddle(*world, GameEventKind::JumpFirstCharge), *world).gain);
}

// Previous and now are the game times of two successive frames; the cue is what the step between
// them sets off.
struct CueCase {
  double previous;
  double now;
  IntroCue cue;
};

TEST(IntroCues, ATickInEachOfTheLastFiveSecondsAndGoAtTheEnd) {
  // A cue belongs to the frame that reaches its second. From 19.99 to 20.01 ticks, but 20.0 to
  // 20.02 does not, as 20 was reached before; 20.99 to 21.0 ticks, so arriving exactly counts. The
  // long frame from 23.5 to 24.2 still gets its tick, and a frame in which time stands still gets
  // none.
  const CueCase cases[] = {
      {0.0, 0.016, IntroCue::None},   {18.9, 19.99, IntroCue::None}, {19.99, 20.01, IntroCue::Tick},
      {20.0, 20.02, IntroCue::None},  {20.99, 21.0, IntroCue::Tick}, {23.5, 24.2, IntroCue::Tick},
      {24.99, 25.01, IntroCue::Go},   {25.0, 25.02, IntroCue::None}, {25.99, 26.01, IntroCue::None},
      {40.0, 40.016, IntroCue::None}, {24.0, 24.0, IntroCue::None},
  };
  for (const CueCase& c : cases) {
    EXPECT_EQ(introCue(c.previous, c.now), c.cue) << c.previous << " to " << c.now;
  }
}

// A loop setting says whether the loop sounds and with which gain and pitch; both are plain
// functions of the ball's spin or of the charge.
TEST(SoundLoops, RollingFollowsTheSpinAndTheChargeToneThePower) {
  EXPECT_FALSE(rollingLoop(0.0f).on);
  EXPECT_FALSE(rollingLoop(0.3f).on) << "a settling ball is silent";
  const LoopSetting slow = rollingLoop(1.0f);
  const LoopSetting motor = rollingLoop(3.0f);
  const LoopSetting downhill = rollingLoop(12.0f);
  EXPECT_TRUE(slow.on);
  EXPECT_LT(slow.gain, motor.gain);
  EXPECT_LT(slow.pitch, motor.pitch);
  // Not strictly less, because the gain may already have reached its cap at the motor's speed.
  EXPECT_LE(motor.gain, downhill.gain);
  EXPECT_LE(downhill.gain, 1.0f);

  // The tone needs both the charging flag and a power above zero; each is taken away in turn.
  EXPECT_FALSE(chargeLoop(false, 0.5f).on) << "fired or falling back";
  EXPECT_FALSE(chargeLoop(true, 0.0f).on);
  EXPECT_TRUE(chargeLoop(true, 0.1f).on);
  // With full power at pitch 2 and a power of 0.25 at 1.25 in the device test, the pitch is one
  // plus the power.
  EXPECT_LT(chargeLoop(true, 0.1f).pitch, chargeLoop(true, 0.9f).pitch);
  EXPECT_FLOAT_EQ(chargeLoop(true, 1.0f).pitch, 2.0f) << "an octave up when full";
}

// The gain is the square of the slider's fraction: 70 gives 0.7 * 0.7 = 0.49, while 0 and 100 keep
// their exact ends.
TEST(SoundVolume, ZeroIsSilentAndTheFullSliderChangesNothing) {
  EXPECT_EQ(listenerGain(0.0f), 0.0f);
  EXPECT_EQ(listenerGain(100.0f), 1.0f);
  EXPECT_NEAR(listenerGain(70.0f), 0.49f, 1e-6f);
  // A single step of the slider still has to change the gain.
  EXPECT_LT(listenerGain(30.0f), listenerGain(31.0f));
}

}  // namespace
