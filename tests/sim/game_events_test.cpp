// What the steps report to be heard: each thing that happens gives its events and no others,
// harder impacts report harder, and resting contacts and stacks report nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sim_world.h"

namespace {

using Tally = std::map<GameEventKind, int32_t>;

// The table is indexed by the enumerator's value, so its order must follow that of GameEventKind.
// A kind added to the enum needs a name at the same place here, or the lookup reads past the end
// or names the wrong kind.
const char* kindName(GameEventKind kind) {
  static const char* const names[] = {"ball impact", "box impact", "jump (first charge)", "jump (second charge)",
                                      "throw", "blast fired", "removal", "win", "loss"};
  return names[static_cast<int32_t>(kind)];
}

// Used for failure messages: a tally of two throws reads "throw x2; ". The map is ordered by kind,
// so equal tallies give equal text.
std::string tallyText(const Tally& tally) {
  std::string text;
  for (const auto& [kind, count] : tally) text += std::string(kindName(kind)) + " x" + std::to_string(count) + "; ";
  return text.empty() ? "nothing" : text;
}

// Frames as the frame driver runs them: after each, the events are read and cleared.
struct FrameRun {
  GameWorld& world;
  // Game time of the next frame. It is kept between calls, so a second call to frames carries on
  // where the first one stopped.
  double t;

  // Returns the events of all the frames in the order they were reported. Both callbacks get the
  // frame number within this call, which starts at 0 again each time, whereas the game time runs
  // on.
  std::vector<GameEvent> frames(double seconds, const std::function<void(GameWorld&, int32_t)>& input = {},
                                const std::function<bool(int32_t)>& button = {}) {
    std::vector<GameEvent> heard;
    // The half rounds to the nearest frame. A product that comes out just below a whole number
    // would otherwise lose a frame: 0.4 s gives 24 frames and 1.5 s gives 90.
    const int32_t count = static_cast<int32_t>(seconds * 60.0 + 0.5);
    for (int32_t n = 0; n < count; ++n, t += frameDt) {
      if (input) input(world, n);
      // The input has run by now, so a request it makes counts for this same step. An empty button
      // function means a button that is never pressed; it is tested first because calling an empty
      // std::function throws.
      stepFrame(world, t, false, button && button(n));
      // The events are copied out before the list is cleared. Without the clearing, the next frame
      // would hear them a second time.
      heard.insert(heard.end(), world.events.list, world.events.list + world.events.count);
      clearGameEvents(world.events);
    }
    return heard;
  }
};

// A kind gets a key only once it is heard. Comparing whole tallies therefore also fails on a kind
// that was not expected, with no need to list the kinds that must be absent.
Tally tallyOf(const std::vector<GameEvent>& events) {
  Tally tally;
  for (const GameEvent& event : events) ++tally[event.kind];
  return tally;
}

constexpr float blockTop = 700.0f - 0.5f * blockSize;  // of the block the cases build at (680, 700)

// The ball's lowest point is put exactly at the block's top, so it starts in contact and there is
// no drop that could report an impact of its own.
b2Body* ballOnTheBlock(GameWorld& world) {
  placeAtLevel(world, 680.0f, 700.0f, ShapeType::Box, 1);
  return placeAtLevel(world, 680.0f, blockTop - 0.5f * playerDiameter, ShapeType::Circle, ObjectKind::Player);
}

struct EventCase {
  const char* name;
  bool gravity;
  double start;  // game time of the first frame
  std::function<void(GameWorld&)> build;
  std::function<void(GameWorld&, int32_t)> input;  // before each frame
  std::function<bool(int32_t)> button;             // the left button, per frame
  double seconds;
  // The complete tally of the run. An empty one asserts silence.
  Tally expected;
};

// Each case builds a small scene, runs it for a fixed time and compares everything heard with the
// full expected tally, so extra and repeated events fail as well as missing ones.
TEST(GameEvents, EachHappeningReportsItsEventsAndNoOthers) {
  const EventCase cases[] = {
      {"a jump on each charge, the second charge spent first", true, 40.0,
       [](GameWorld& world) {
         ballOnTheBlock(world);
         // With the second charge full, the requests in frames 5 and 6 each find a charge to
         // spend. The input writes the flag in every frame, so it is false again from frame 7 on.
         world.jumpCharge2 = world.jumpChargeMax;
       },
       [](GameWorld& world, int32_t n) { world.jumpRequested = n == 5 || n == 6; }, {}, 0.4,
       {{GameEventKind::JumpSecondCharge, 1}, {GameEventKind::JumpFirstCharge, 1}}},
      {"no jump and no blast in the introduction", true, 10.0, ballOnTheBlock,
       [](GameWorld& world, int32_t) { world.jumpRequested = true; }, [](int32_t) { return true; }, 2.0, {}},
      {"a throw at each of the spawner's later firing windows", false, 25.0,
       [](GameWorld& world) {
         placeAtLevel(world, 680.0f, 380.0f, ShapeType::Circle, ObjectKind::Player);
         // The number of throws rests on the phase, so it is fixed here. From game time 25, ten
         // seconds take in two throws at this phase; the six seconds of the next test take in one.
         bodyTag(placeAtLevel(world, 300.0f, 300.0f, ShapeType::Box, ObjectKind::Spawner))->phase = 0.0f;
       },
       {}, {}, 10.0, {{GameEventKind::Throw, 2}}},
      {"a blast that removes two loose objects and a spawner, once each", false, 40.0,
       [](GameWorld& world) {
         placeAtLevel(world, 680.0f, 380.0f, ShapeType::Circle, ObjectKind::Player);
         placeAtLevel(world, 580.0f, 380.0f, ShapeType::Box, ObjectKind::Loose);
         placeAtLevel(world, 680.0f, 300.0f, ShapeType::Triangle, ObjectKind::Loose);
         placeAtLevel(world, 800.0f, 420.0f, ShapeType::Circle, ObjectKind::Spawner);
         // The object that must survive. It is 380 pixels from the ball, while the other three are
         // about 80, 100 and 126 pixels away, so a blast that reached too far would give four
         // removals instead of three.
         placeAtLevel(world, 680.0f, 0.0f, ShapeType::Box, ObjectKind::Loose);  // 4.75 m away
       },
       {}, [](int32_t n) { return n == 0; }, 1.5,
       {{GameEventKind::BlastFired, 1}, {GameEventKind::Removal, 3}}},
      {"a win, touching the goal gently", true, 40.0,
       [](GameWorld& world) {
         // Block and ball stand as in ballOnTheBlock, but the block is of kind 102. The ball
         // touches it from the start, so the win must come without a ball impact beside it.
         placeAtLevel(world, 680.0f, 700.0f, ShapeType::Box, 102);
         placeAtLevel(world, 680.0f, blockTop - 0.5f * playerDiameter, ShapeType::Circle, ObjectKind::Player);
       },
       {}, {}, 1.0, {{GameEventKind::Win, 1}}},
      {"a loss, falling below the view", false, 40.0,
       [](GameWorld& world) {
         placeAtLevel(world, 680.0f, 700.0f, ShapeType::Circle, ObjectKind::Player);
         // The scroll is added to a level height for drawing, so the ball stands at 700 + 200 =
         // 900 at once and no gravity is needed. The run lasts 60 frames, so it also shows that
         // the loss is not reported again in later ones.
         world.scroll = 200.0f;
       },
       {}, {}, 1.0, {{GameEventKind::Loss, 1}}},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no charge, timer or leftover body passes from one to the next.
    const WorldPtr world = makeBareWorld(c.gravity ? b2Vec2(0.0f, 9.81f) : b2Vec2(0.0f, 0.0f));
    c.build(*world);
    FrameRun run{*world, c.start};
    const Tally heard = tallyOf(run.frames(c.seconds, c.input, c.button));
    EXPECT_EQ(heard, c.expected) << "heard " << tallyText(heard) << "wanted " << tallyText(c.expected);
  }
}

TEST(GameEvents, ThrowsAndRemovalsAreWhereTheirObjectsAre) {
  const WorldPtr world = makeBareWorld(b2Vec2(0.0f, 0.0f));
  placeAtLevel(*world, 680.0f, 380.0f, ShapeType::Circle, ObjectKind::Player);
  b2Body* const spawner = placeAtLevel(*world, 600.0f, 420.0f, ShapeType::Circle, ObjectKind::Spawner);
  bodyTag(spawner)->phase = 0.0f;
  FrameRun run{*world, 25.0};
  const std::vector<GameEvent> thrown = run.frames(6.0);
  // A fatal check, because the lines below index the list.
  ASSERT_EQ(thrown.size(), 1u);
  EXPECT_EQ(thrown[0].kind, GameEventKind::Throw);
  // The throw leaves from the spawner's whole level pixel.
  EXPECT_NEAR(thrown[0].x, spawner->GetWorldCenter().x, world->metresPerPixel);
  EXPECT_NEAR(thrown[0].y, spawner->GetWorldCenter().y, world->metresPerPixel);

  // Bodies are listed in the order they were made, so the last one is the box just thrown. Its
  // place is copied now because the blast is about to remove it.
  const b2Vec2 box = objectBodies(*world).back()->GetWorldCenter();
  // The same run goes on from game time 31, and frame 0 here is the first frame after the throw's
  // six seconds.
  const std::vector<GameEvent> blasted = run.frames(1.0, {}, [](int32_t n) { return n == 0; });
  ASSERT_EQ(blasted.size(), 3u);
  // The blast must come before the removals it causes.
  EXPECT_EQ(blasted[0].kind, GameEventKind::BlastFired);
  EXPECT_NEAR(blasted[0].x, world->playerX, 1e-3f);
  // The two removals may come in either order, so each is accepted at the spawner or at the box.
  for (const GameEvent& removal : {blasted[1], blasted[2]}) {
    EXPECT_EQ(removal.kind, GameEventKind::Removal);
    const bool atSpawner = std::abs(removal.x - spawner->GetWorldCenter().x) < 1e-3f;
    const bool atBox = std::abs(removal.x - box.x) < 1e-3f;
    EXPECT_TRUE(atSpawner || atBox) << removal.x;
  }
}

struct DropCase {
  float metres;
  int32_t shape;
  GameEventKind kind;
};

// The first impact of an object dropped onto a block from the given height (its lowest point
// above the block's top), and every event of the drop.
std::vector<GameEvent> drop(const DropCase& c) {
  const WorldPtr world = makeBareWorld();
  placeAtLevel(*world, 680.0f, 700.0f, ShapeType::Box, 1);
  // The height is given in metres but objects are placed in level pixels.
  const float fall = c.metres * world->pixelsPerMetre;
  placeAtLevel(*world, 680.0f, blockTop - 0.5f * objectSize - fall, c.shape, ObjectKind::Loose);
  FrameRun run{*world, 40.0};
  // A fall of 1 m takes about 0.45 s and one of 4 m about 0.9 s, against runs of 2.5 s and 4 s.
  // The time left over would bring out a bounce or a resting contact reported as a second impact.
  return run.frames(2.0 + c.metres * 0.5);
}

TEST(GameEvents, ADropGivesOneImpactAndTheHigherDropTheHarderOne) {
  const DropCase cases[] = {
      {1.0f, ShapeType::Box, GameEventKind::BoxImpact},
      {4.0f, ShapeType::Box, GameEventKind::BoxImpact},
      {1.0f, ShapeType::Circle, GameEventKind::BallImpact},
      {4.0f, ShapeType::Circle, GameEventKind::BallImpact},
  };
  // Strength of the 1 m drop by shape. The cases must list it before the 4 m drop of the same
  // shape; a missing entry would read as 0 and the comparison would pass for nothing.
  std::map<int32_t, float> lowStrength;
  for (const DropCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.metres << " m, shape " << c.shape);
    const std::vector<GameEvent> events = drop(c);
    ASSERT_EQ(tallyOf(events), (Tally{{c.kind, 1}})) << tallyText(tallyOf(events));
    // Restitution 0: the impulse is the momentum the object brings, m sqrt(2 g h).
    const float mass = c.shape == ShapeType::Box ? 0.3025f : 0.2376f;
    // For the box from 1 m this is 0.3025 times 4.43, about 1.34. The 15 percent leaves room for
    // the fall being computed in whole steps.
    EXPECT_NEAR(events[0].strength, mass * std::sqrt(2.0f * 9.81f * c.metres), 0.15f * mass * std::sqrt(2.0f * 9.81f * c.metres));
    if (c.metres == 1.0f) {
      lowStrength[c.shape] = events[0].strength;
    } else {
      // The impulse grows with the root of the height, so four times the height should double it.
      // The bound of 1.8 stays a little below that.
      EXPECT_GT(events[0].strength, 1.8f * lowStrength[c.shape]);
    }
  }
}

TEST(GameEvents, AStackThatHasSettledStaysSilentWhileItRests) {
  const WorldPtr world = makeBareWorld();
  placeAtLevel(*world, 680.0f, 700.0f, ShapeType::Box, 1);
  std::vector<b2Body*> boxes;
  // Five boxes, each dropped 10 pixels onto the one below, kept awake so that every contact
  // is solved in every step: Box2D's sleep must not be what keeps it quiet.
  for (int32_t i = 0; i < 5; ++i) {
    // Box i has its centre i + 0.5 boxes above the block, plus 10 pixels for each gap beneath it.
    // The gaps close one after another, so the upper boxes fall further.
    const float y = blockTop - (0.5f + i) * objectSize - 10.0f * (i + 1);
    boxes.push_back(placeAtLevel(*world, 680.0f, y, ShapeType::Box, ObjectKind::Loose));
    boxes.back()->SetSleepingAllowed(false);
  }
  FrameRun run{*world, 40.0};
  Tally settling = tallyOf(run.frames(2.0));
  // A lower bound only, as some landings may be too soft to count. It proves that impacts are
  // heard in this scene, without which the silence checked next would mean nothing.
  EXPECT_GE(settling[GameEventKind::BoxImpact], 3) << "the drops are heard";
  const Tally resting = tallyOf(run.frames(5.0));
  EXPECT_EQ(resting, Tally{}) << tallyText(resting);
  for (const b2Body* const box : boxes) {
    EXPECT_TRUE(box->IsAwake());
    // A stack that had toppled could also lie silent, so the boxes must still stand above one
    // another, within a centimetre.
    EXPECT_NEAR(box->GetPosition().x, 680.0f * world->metresPerPixel, 0.01f) << "the stack fell over";
  }
}

TEST(GameEvents, TheListHoldsItsRoomForTheRareEventsAgainstAFloodOfImpacts) {
  GameEvents events;
  // Twice as many impacts as the whole list could hold: they must stop at their own lower limit
  // and leave the places above it free.
  for (int32_t i = 0; i < 2 * gameEventLimit; ++i) appendGameEvent(events, GameEventKind::BoxImpact, b2Vec2(0, 0), 1.0f);
  EXPECT_EQ(events.count, impactEventLimit);
  appendGameEvent(events, GameEventKind::Win, b2Vec2(1.0f, 2.0f));
  ASSERT_EQ(events.count, impactEventLimit + 1);
  EXPECT_EQ(events.list[impactEventLimit].kind, GameEventKind::Win);
  // The other kinds may fill the list up to its full limit; what comes after that is dropped and
  // the count stays put.
  for (int32_t i = 0; i < 2 * gameEventLimit; ++i) appendGameEvent(events, GameEventKind::Removal, b2Vec2(0, 0));
  EXPECT_EQ(events.count, gameEventLimit);
  clearGameEvents(events);
  EXPECT_EQ(events.count, 0);
}

TEST(GameEvents, TheBallRollsOnlyWhileItTouchesSomething) {
  const WorldPtr world = makeBareWorld();
  b2Body* const ball = ballOnTheBlock(*world);
  FrameRun run{*world, 40.0};
  // Half a second of steps lets Box2D set up the contact, which the rolling speed depends on.
  run.frames(0.5);
  ball->SetAngularVelocity(-2.5f);
  // The spin is negative but the speed reported is its size.
  EXPECT_FLOAT_EQ(playerRollingSpeed(*world), 2.5f);
  moveToLevel(*world, ball, 680.0f, 200.0f);
  // Six frames are enough for the old contact to end, and in that time the ball falls only about 5
  // cm, far from reaching the block again.
  run.frames(0.1);
  // The ball is set spinning again, so the zero below can come only from the missing contact.
  ball->SetAngularVelocity(2.5f);
  EXPECT_EQ(playerRollingSpeed(*world), 0.0f) << "in the air";
}

}  // namespace
