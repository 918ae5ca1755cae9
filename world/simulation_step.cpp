#include "world/simulation_step.h"

#include <algorithm>
#include <cmath>

#include "level/level_layout.h"
#include "world/game_events.h"
#include "world/game_timing.h"
#include "world/game_world.h"
#include "world/object_factory.h"
#include "world/physics_callbacks.h"

namespace {

constexpr double scrollSpeed = 8.0;  // level pixels per second at full speed
// Level pixels a second added to the scroll for each frame height the ball stands above
// the view's bottom, once it is in the view's upper half: a ball just past the middle adds
// 7.6, about the scroll's own speed, and one higher up pulls the view after it faster.
constexpr double catchUpSpeed = 15.2;
constexpr float fallMargin = 45.0f;  // level pixels below the view that lose the run
constexpr double chargeSharesPerSecond = 5.0;  // a full charge takes 0.2 s
// The wave grows and shrinks in shares of its full size (blastMax).
constexpr double waveSharesPerSecond = 2.0;
constexpr double waveVisibleShare = 0.001;
// The blast's reach is given in level pixels but taken in whole metres (see markBlastedObjects).
constexpr float blastRadiusPixels = 300.0f;
// Upward: a jump sets the ball's vertical speed, whatever it was.
constexpr float jumpMetresPerSecond = 6.0f;

// A turning box reaches half its diagonal from its centre, so the square takes the whole diagonal:
// sqrt(44² + 44²) is about 62.2, and the margin makes it 70.2.
const double boxBoundSide =
    std::sqrt(static_cast<double>(objectSize) * objectSize + static_cast<double>(objectSize) * objectSize) +
    boundMargin;

// The drawn size of an entry follows its sub-kind, then its shape.
enum SizeClass : int32_t { BlockSized, BoxSized, PlayerSized, SmallRound, Unsized };

struct EntrySize {
  float side;
  float bound;
};

int32_t sizeClassOf(int32_t subKind, int32_t shape) {
  if (subKind != ObjectKind::Loose && subKind != ObjectKind::Spawner && subKind != ObjectKind::Player) {
    return BlockSized;
  }
  if (shape == ShapeType::Box) {
    return BoxSized;
  }
  if (shape == ShapeType::Circle && subKind == ObjectKind::Player) {
    return PlayerSized;
  }
  return shape == ShapeType::Circle || shape == ShapeType::Triangle ? SmallRound : Unsized;
}

EntrySize entrySize(int32_t sizeClass, float scale) {
  switch (sizeClass) {
    case BlockSized:
      return {blockSize * scale, static_cast<float>(static_cast<double>(blockSize) * scale)};
    case BoxSized:
      return {objectSize * scale, static_cast<float>(boxBoundSide * scale)};
    case PlayerSized:
      return {playerDiameter * scale, static_cast<float>((playerDiameter + boundMargin) * scale)};
    case SmallRound:
      return {objectSize * scale, static_cast<float>((objectSize + boundMargin) * scale)};
    default:
      return {0.0f, 0.0f};
  }
}

// What every body of one walk shares. Only the player's turn can move the view or end the run,
// so the frame is refreshed after it.
struct WalkFrame {
  bool paused;
  float dt;
  double t;
  float offsetX;
  bool live;
  double bandLeft;  // the band reaches half a frame beyond the view on every side
  double bandRight;
  double bandTop;
  double bandBottom;
  int32_t shapes;
  int32_t spawns;
};

// Bodies keep unscrolled positions and are drawn scroll pixels lower, so the visible rows run from
// -scroll to levelHeight - scroll. With a height of 800 and a scroll of 100 that is -100 to 700,
// and the band is -500 to 1100.
void followView(WalkFrame& frame, const GameWorld& world) {
  frame.live = isLive(frame.paused, frame.t);
  frame.bandLeft = -world.levelWidth * 0.5;
  frame.bandRight = world.levelWidth * 1.5;
  frame.bandTop = -world.levelHeight * 0.5 - world.scroll;
  frame.bandBottom = world.levelHeight * 1.5 - world.scroll;
}

WalkFrame startWalk(const GameWorld& world, bool paused, float dt, double t, float offsetX) {
  WalkFrame frame{};
  frame.paused = paused;
  frame.dt = dt;
  frame.t = t;
  frame.offsetX = offsetX;
  followView(frame, world);
  return frame;
}

bool outsideBand(const WalkFrame& frame, double x, double y) {
  return x < frame.bandLeft || y < frame.bandTop || x > frame.bandRight || y > frame.bandBottom;
}

void aimAtCursor(GameWorld& world, float cursorX, float cursorY) {
  world.aimAngle = atan2f(world.renderHeight - cursorY - world.playerScreenY,
                          world.renderWidth - cursorX - world.playerScreenX);
}

// The blast fires at the player's drawn position and stays fixed on the picture.
void fireBlast(GameWorld& world, float offsetX) {
  world.blastX = metresToLevel(world, world.playerX);
  world.blastY = metresToLevel(world, world.playerY) + world.scroll;
  world.blastScreenX = world.scaleX * world.blastX + offsetX;
  world.blastScreenY = world.scaleY * world.blastY;
  world.power = 1.0f;
  appendGameEvent(world.events, GameEventKind::BlastFired, b2Vec2(world.playerX, world.playerY));
}

// A cycle, once started, runs to its end whatever the button does.
void chargeBlast(GameWorld& world, float dt, bool buttonDown, float offsetX) {
  if (!world.chargeLocked) {
    world.charging = buttonDown;
  }
  if (world.charging) {
    world.chargeLocked = true;
    world.power = static_cast<float>(world.power + chargeSharesPerSecond * dt);
    world.charging = world.power < 1.0f;
    world.blastGrowing = world.power >= 1.0f;
    if (world.power >= 1.0f) {
      fireBlast(world, offsetX);
    }
    return;
  }
  world.power -= dt;
  if (world.power <= 0.0f) {
    world.power = 0.0f;
    world.chargeLocked = false;
  }
}

void moveBlastWave(GameWorld& world, float dt) {
  if (world.blastGrowing) {
    world.blast = static_cast<float>(world.blast + waveSharesPerSecond * dt);
    if (world.blast >= world.blastMax) {
      world.blast = world.blastMax;
      world.blastGrowing = false;
    }
    return;
  }
  world.blast = std::max(0.0f, static_cast<float>(world.blast - waveSharesPerSecond * dt));
}

// Marks loose objects and spawners within the wave; the body walk then removes them.
void markBlastedObjects(GameWorld& world) {
  const b2Vec2 centre(levelToMetres(world, world.blastX),
                      levelToMetres(world, world.blastY) - levelToMetres(world, world.scroll));
  // Whole metres: of the 3.75 m the pixels make, the blast reaches 3; what a blast clears
  // is part of how the climb plays, so the cut stays.
  const float radius = static_cast<float>(static_cast<int32_t>(levelToMetres(world, blastRadiusPixels)));
  b2AABB box;
  box.lowerBound = centre - b2Vec2(radius, radius);
  box.upperBound = centre + b2Vec2(radius, radius);
  box2dhelper_uni::MyQueryCallback query;
  query.bodies.reserve(64);
  world.physicsWorld->QueryAABB(&query, box);
  for (b2Body* const body : query.bodies) {
    BodyTag* const tag = bodyTag(body);
    if (tag == nullptr || (tag->kind != ObjectKind::Loose && tag->kind != ObjectKind::Spawner)) {
      continue;
    }
    const b2Vec2 offset = body->GetWorldCenter() - centre;
    if (offset.Length() < radius && !tag->removed) {
      tag->removed = true;
      appendGameEvent(world.events, GameEventKind::Removal, body->GetWorldCenter());
    }
  }
}

void runBlast(GameWorld& world, float dt, bool buttonDown, float offsetX) {
  chargeBlast(world, dt, buttonDown, offsetX);
  moveBlastWave(world, dt);
  if (world.blast > waveVisibleShare) {
    markBlastedObjects(world);
  }
}

// Notes the first firing window, then queues one loose object per window at the spawner's centre.
void runSpawner(GameWorld& world, BodyTag& tag, float x, float y, WalkFrame& frame) {
  const double t = frame.t;
  // A stored time ahead of t means the game time was set back. Zero stands for no window noted
  // yet, so the next firing time is only noted, without a throw.
  if (tag.lastSpawnTime > t) {
    tag.lastSpawnTime = 0.0f;
  }
  const bool inWindow = std::fmod(tag.phase + t, spawnPeriod) > spawnWindow;
  if (!inWindow || !(t - tag.lastSpawnTime > spawnWindow)) {
    return;
  }
  if (tag.lastSpawnTime != 0.0f && frame.spawns < objectLimit) {
    SpawnRequest& request = world.spawnQueue[frame.spawns++];
    request.x = static_cast<int32_t>(world.levelWidth - x) * world.scaleX + frame.offsetX;
    request.y = static_cast<int32_t>(world.levelHeight - y) * world.scaleY;
    request.shape = tag.shape;
    request.kind = ObjectKind::Loose;
    request.launch = tag.launch;
    request.launchPositiveX = tag.launchPositiveX;
  }
  tag.lastSpawnTime = static_cast<float>(t);
}

// The first charge fills before the second gets anything. If the first is spent while the second
// is half full, the second keeps its half and waits.
void refillJumpCharges(GameWorld& world, float dt) {
  world.jumpCharge1 += dt;
  if (world.jumpCharge1 < world.jumpChargeMax) {
    return;
  }
  world.jumpCharge1 = world.jumpChargeMax;
  world.jumpCharge2 = std::min(world.jumpCharge2 + dt, world.jumpChargeMax);
}

// Spends the second charge first; the ball leaves upward at the jump speed whatever it was doing.
void jump(GameWorld& world, b2Body& ball) {
  if (world.jumpCharge1 < world.jumpChargeMax) {
    return;
  }
  const bool secondCharge = world.jumpCharge2 >= world.jumpChargeMax;
  if (secondCharge) {
    world.jumpCharge2 = 0.0f;
  } else {
    world.jumpCharge1 = 0.0f;
  }
  appendGameEvent(world.events, secondCharge ? GameEventKind::JumpSecondCharge : GameEventKind::JumpFirstCharge,
                  ball.GetWorldCenter());
  const float mass = ball.GetMass();
  const float verticalSpeed = ball.GetLinearVelocity().y;
  ball.ApplyLinearImpulse(b2Vec2(-0.0f, mass * -jumpMetresPerSecond - mass * verticalSpeed), ball.GetWorldCenter(),
                          true);
}

void controlPlayer(GameWorld& world, b2Body& ball, float centreY, float dt, double t) {
  const float height = heightAboveFloor(metresToLevel(world, centreY), static_cast<float>(world.levelHeight));
  if (world.scroll - fallMargin > height) {
    playerLost = true;
    appendGameEvent(world.events, GameEventKind::Loss, ball.GetWorldCenter());
    return;
  }
  if (height > world.levelHeight * 0.5 + world.scroll) {
    const float lag = (height - world.scroll) / world.levelHeight;
    world.scroll = static_cast<float>(world.scroll + lag * (scrollRamp(t) * catchUpSpeed * dt));
  }
  refillJumpCharges(world, dt);
  if (world.jumpRequested) {
    world.jumpRequested = false;
    jump(world, ball);
  }
}

void fillShapeInstance(ShapeInstance& entry, const GameWorld& world, const BodyTag& tag, const b2Vec2& centre,
                       float angle, const WalkFrame& frame) {
  entry.x = metresToLevel(world, centre.x);
  entry.y = metresToLevel(world, centre.y) + world.scroll;
  entry.angle = angle;
  entry.scaleX = world.scaleX;
  entry.scaleY = world.scaleY;
  entry.offsetX = frame.offsetX;
  entry.phase = tag.phase;
  entry.shape = tag.shape;
  entry.kindBase = kindBaseOf(tag.kind);
  entry.subKind = tag.kind - entry.kindBase;
  sizeShapeInstance(entry);
}

void visitBody(GameWorld& world, b2Body* body, WalkFrame& frame) {
  BodyTag* const tag = bodyTag(body);
  if (tag == nullptr) {
    return;
  }
  const b2Vec2 centre = body->GetWorldCenter();
  const float angle = body->GetAngle();
  const float x = metresToLevel(world, centre.x);
  const float y = metresToLevel(world, centre.y);
  if (tag->removed || outsideBand(frame, x, y)) {
    if (tag->kind == ObjectKind::Loose) {
      destroyObject(world, body);
    }
    return;
  }
  if (tag->kind == ObjectKind::Spawner && frame.live) {
    runSpawner(world, *tag, x, y, frame);
  }
  if (frame.shapes >= objectLimit) {
    return;
  }
  ShapeInstance& entry = world.shapes[frame.shapes];
  fillShapeInstance(entry, world, *tag, centre, angle, frame);
  world.shapeBodies[frame.shapes] = reinterpret_cast<uintptr_t>(body);
  if (tag->kind == ObjectKind::Player) {
    if (frame.live) {
      controlPlayer(world, *body, centre.y, frame.dt, frame.t);
      followView(frame, world);
    }
    world.playerX = centre.x;
    world.playerY = centre.y;
    world.playerScreenX = entry.x;
    world.playerScreenY = entry.y;
  }
  ++frame.shapes;
}

// Box2D lists the most recent body first; the next body is taken before this one may go.
void walkBodies(GameWorld& world, WalkFrame& frame) {
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr;) {
    b2Body* const next = body->GetNext();
    visitBody(world, body, frame);
    body = next;
  }
}

// Runs after the walk, so thrown objects first show in the next frame's entries. If the walk lost
// the run, the queued throws are not made.
void scrollAndSpawn(GameWorld& world, float dt, double t) {
  world.scroll = static_cast<float>(world.scroll + scrollRamp(t) * scrollSpeed * dt);
  for (int32_t i = 0; i < world.spawnCount; ++i) {
    const SpawnRequest& request = world.spawnQueue[i];
    const b2Body* const thrown = createObject(world, request.x, request.y, request.shape, request.kind,
                                              request.launch, request.launchPositiveX);
    if (thrown != nullptr) {
      appendGameEvent(world.events, GameEventKind::Throw, thrown->GetWorldCenter());
    }
  }
}

}  // namespace

float frameTimeStep(const GameWorld& world, float fps) {
  return static_cast<float>(std::min(1.0 / fps, static_cast<double>(world.maxTimeStep)));
}

bool isRunning(bool paused) {
  return !paused && !playerWon && !playerLost;
}

bool isLive(bool paused, double t) {
  return isRunning(paused) && t >= introLength;
}

// 27 s gives 0.4. Before the introduction ends the result would be negative, so the callers here
// ask only while the run is live.
double scrollRamp(double t) {
  return t <= rampEnd ? (t - introLength) / (rampEnd - introLength) : 1.0;
}

void resetRun(GameWorld& world) {
  // Destroying the ball takes the joint with it, so find the axle first.
  b2Body* const axle = world.playerMotor != nullptr ? world.playerMotor->GetBodyA() : nullptr;
  for (b2Body* body = world.physicsWorld->GetBodyList(); body != nullptr;) {
    b2Body* const next = body->GetNext();
    if (bodyTag(body) != nullptr) {
      destroyObject(world, body);
    }
    body = next;
  }
  if (axle != nullptr) {
    world.physicsWorld->DestroyBody(axle);
  }
  world.playerMotor = nullptr;

  world.shapeCount = 0;
  world.spawnCount = 0;
  world.power = 0.0f;
  world.charging = false;
  world.blastGrowing = false;
  world.chargeLocked = false;
  world.blast = 0.0f;
  world.scroll = 0.0f;
  world.jumpCharge2 = 0.0f;
  world.jumpCharge1 = world.jumpChargeMax;
  // A jump asked for in the run that ended, or while its dialog was open, is not this run's.
  world.jumpRequested = false;
  world.renderWidth = static_cast<float>(layoutPictureWidth);
  world.renderHeight = static_cast<float>(layoutPictureHeight);
  winTime = 0.0f;
  playerWon = false;
  playerLost = false;

  updateScales(world);
  buildLevel(world);
  placePlayer(world);
}

void prepareStep(GameWorld& world, double t) {
  if (world.resetPending) {
    resetRun(world);
  }
  updateScales(world);
  world.contactListener.startStep(t);
  // Taken after a reset has cleared playerWon and before the physics can set it, so finishStep
  // reports the win in just the step that brought it.
  world.events.wonBeforeStep = playerWon;
  // During the introduction the keys cannot roll the ball.
  if (t <= introLength && world.playerMotor != nullptr) {
    world.playerMotor->SetMotorSpeed(0.0f);
  }
}

void advancePhysics(GameWorld& world, bool paused, float dt) {
  if (isRunning(paused)) {
    world.physicsWorld->Step(dt, world.velocityIterations, world.positionIterations);
  }
}

void finishStep(GameWorld& world, bool paused, float dt, double t, float cursorX, float cursorY,
                bool buttonDown) {
  if (playerWon && !world.events.wonBeforeStep) {
    appendGameEvent(world.events, GameEventKind::Win, b2Vec2(world.playerX, world.playerY));
  }
  if (isLive(paused, t)) {
    aimAtCursor(world, cursorX, cursorY);
  }
  const float offsetX = horizontalOffset(world);
  world.blastScreenX = world.scaleX * world.blastX + offsetX;
  world.blastScreenY = world.scaleY * world.blastY;
  if (isLive(paused, t)) {
    runBlast(world, dt, buttonDown, offsetX);
  }
  WalkFrame frame = startWalk(world, paused, dt, t, offsetX);
  walkBodies(world, frame);
  world.shapeCount = frame.shapes;
  world.spawnCount = frame.spawns;
  if (isLive(paused, t)) {
    scrollAndSpawn(world, dt, t);
  }
}

void stepWorld(GameWorld& world, bool paused, float fps, double t, float cursorX, float cursorY,
               bool buttonDown) {
  const float dt = frameTimeStep(world, fps);
  prepareStep(world, t);
  advancePhysics(world, paused, dt);
  finishStep(world, paused, dt, t, cursorX, cursorY, buttonDown);
}

// Call it once per filled entry: a second call would scale the position twice. Both sides use
// scaleY, so shapes stay square when the two scales differ. At a scaleY of 2 a box gets a side of
// 88 and a bound of about 140.
void sizeShapeInstance(ShapeInstance& instance) {
  instance.x = instance.scaleX * instance.x + instance.offsetX;
  instance.y = instance.scaleY * instance.y;
  const EntrySize size = entrySize(sizeClassOf(instance.subKind, instance.shape), instance.scaleY);
  instance.width = size.side;
  instance.height = size.side;
  instance.boundWidth = size.bound;
  instance.boundHeight = size.bound;
}
