#include "app/guide_frame.h"

#include <nanogui/messagedialog.h>

#include <algorithm>
#include <cmath>

#include "app/game_screen.h"
#include "app/open_dialogs.h"
#include "level/level_layout.h"
#include "render/core/render_size.h"
#include "ui/core/guide_layout.h"
#include "ui/danger_cues.h"
#include "ui/hud.h"
#include "ui/intro_overlay.h"
#include "ui/pad_notice.h"
#include "ui/run_end_guide.h"
#include "ui/widgets.h"
#include "world/game_world.h"
#include "world/run_end.h"
#include "world/simulation_step.h"

namespace {

// Half the ball's drawing bound in level pixels: its charge ring is drawn inside it, on
// the margin the bound has beyond the ball.
constexpr float ballDrawnRadius = static_cast<float>((playerDiameter + boundMargin) * 0.5);

// The level is always placed for the layout picture; the goals' centres are the top of the climb.
float goalHeight() {
  static const float height = [] {
    const float scaleY = static_cast<float>(layoutPictureHeight) / static_cast<float>(levelFrameHeight);
    float highest = 0.0f;
    for (const LevelPlacement& p : levelPlacements(scaleY))
      if (isGoal(p.kind)) highest = std::max(highest, p.y / scaleY);
    return highest;
  }();
  return height;
}

b2Body* ballBody(const GameWorld& world) {
  return world.playerMotor != nullptr ? world.playerMotor->GetBodyB() : nullptr;
}

float heightOf(const GameWorld& world, float levelY) { return std::fabs(levelY - world.levelHeight); }

// The ball as this frame draws it: between its last two steps, or, where it is drawn no
// more (above the band around the view), where its body is.
struct DrawnBall {
  float renderX;
  float renderY;
  float scroll;
};

bool findDrawnBall(const GameScreen& screen, DrawnBall& ball) {
  const GameWorld& world = *screen.world;
  const EntriesToDraw& drawn = screen.drawnEntries;
  for (int32_t i = 0; i < drawn.count; ++i) {
    if (drawn.entries[i].subKind != ObjectKind::Player) continue;
    ball = {drawn.entries[i].x, drawn.entries[i].y, drawn.scroll};
    return true;
  }
  const b2Body* body = ballBody(world);
  if (body == nullptr) return false;
  const b2Vec2 level = world.pixelsPerMetre * body->GetWorldCenter();
  const b2Vec2 render = levelToRender(world, level.x, level.y);
  ball = {render.x, render.y, world.scroll};
  return true;
}

// The settings window, opened over the picture, covers words drawn under it: they wait
// until it is closed or moved off them.
// Where a widget stands, in the guidance's layout pixels.
GuideRect widgetRect(const nanogui::Widget& widget, float scale) {
  const nanogui::Vector2i at = widget.absolutePosition();
  return inGuidePixels({static_cast<float>(at.x()), static_cast<float>(at.y()), static_cast<float>(widget.width()),
                        static_cast<float>(widget.height())},
                       scale);
}

bool underSettings(const GuideRect& words, float scale) {
  if (!settingsWindow->visible()) return false;
  const GuideRect settings = widgetRect(*settingsWindow, scale);
  return words.x < settings.right() && settings.x < words.right() && words.y < settings.bottom() &&
         settings.y < words.bottom();
}

// The ball lies on something and has stopped falling: the solver has pushed it out of
// what it landed on, so its height is the height at rest. A ball that hits a block from
// below stops too, but what it touches is above its centre.
bool ballAtRest(const b2Body& ball) {
  constexpr float kRestSpeed = 0.05f;  // m/s
  if (std::fabs(ball.GetLinearVelocity().y) > kRestSpeed) return false;
  const float centreY = ball.GetWorldCenter().y;
  for (const b2ContactEdge* edge = ball.GetContactList(); edge != nullptr; edge = edge->next) {
    if (!edge->contact->IsTouching()) continue;
    b2WorldManifold manifold;
    edge->contact->GetWorldManifold(&manifold);
    // y grows downward: a support lies below the centre.
    for (int32_t i = 0; i < edge->contact->GetManifold()->pointCount; ++i)
      if (manifold.points[i].y > centreY) return true;
  }
  return false;
}

// Once an ended run's dialog is closed, until Reset: how to start again.
void drawRestart(const GameScreen& screen, const GuideView& view) {
  const GuideRect& picture = view.picture;
  const bool closed = (screen.loseDialogShown && openDialogTitled(screen, RunEndText::loseTitle) == nullptr) ||
                      (screen.winDialogShown && openDialogTitled(screen, RunEndText::winTitle) == nullptr);
  if (screen.sitting.runEnded && closed && !screen.resetRequested && !underSettings(restartHintPanel(picture), view.scale))
    drawRestartHint(view.canvas, picture);
}

float windowX(const GameWorld& world, const GuideRect& picture, const DrawnBall& ball) {
  return picture.x + (1.0f - ball.renderX / world.renderWidth) * picture.width;
}

BallOnPicture ballOnPicture(const GameScreen& screen, const GuideRect& picture, bool known, const DrawnBall& ball) {
  const GameWorld& world = *screen.world;
  if (!known) return {false, 0.0f, 0.0f, false, 0.0f};
  const float x = windowX(world, picture, ball);
  const bool arrowShown = isLive(screen.paused, screen.sitting.gameTime) && ball.renderY < 0.0f;
  return {true, x, picture.y + ball.renderY / world.renderHeight * picture.height, arrowShown,
          aboveArrowX(picture, x)};
}

// The drawn ball with its charge ring, and a pixel to spare, in the window.
GuideDisc drawnDisc(const GameWorld& world, const GuideRect& picture, const DrawnBall& ball) {
  const float toWindow = picture.height / world.renderHeight;
  return {windowX(world, picture, ball), picture.y + ball.renderY * toWindow,
          ballDrawnRadius * world.scaleY * toWindow + 1.0f};
}

void drawDangerCues(const GuideCanvas& canvas, const GameWorld& world, const GuideRect& picture, const DrawnBall& ball) {
  const GuideDisc disc = drawnDisc(world, picture, ball);
  const float fromBottom = (world.renderHeight - ball.renderY) / world.renderHeight;
  const float warning = bottomWarning(fromBottom);
  if (warning > 0.0f) drawBottomWarning(canvas, picture, warning, disc);
  if (ball.renderY < 0.0f) drawAboveArrow(canvas, picture, disc.x, -ball.renderY / world.scaleY);
  if (ball.renderY > world.renderHeight)
    drawBelowArrow(canvas, picture, disc, (ball.renderY - world.renderHeight) / world.scaleY);
}

}  // namespace

void trackSitting(GameScreen& screen, double gameTime) {
  const GameWorld& world = *screen.world;
  const b2Body* ball = ballBody(world);
  const float height = ball != nullptr ? heightOf(world, world.pixelsPerMetre * ball->GetWorldCenter().y) : 0.0f;
  const bool atRest = ball != nullptr && ballAtRest(*ball);
  // A win counts once its dialog has taken the time.
  const RunFrame frame{screen.resetRequested, screen.introOffset == 0.0f, gameTime, height, atRest, playerLost,
                       playerWon && screen.winDialogShown, winTime};
  noteRunFrame(screen.sitting, frame);
  noteGhostSplit(screen, gameTime);
}

GuideView guideView(const GameScreen& screen, NVGcontext* ctx) {
  const nanogui::Vector2i shown = screenSizeOf(screen.size());
  const float scale = guideScale(shown.x(), shown.y());
  const GuideRect picture = inGuidePixels(pictureRect(screen.height(), shown.x(), shown.y()), scale);
  return {{ctx, static_cast<float>(screen.height()) / scale, screen.pixelRatio() * scale},
          picture,
          scale,
          static_cast<float>(screen.width()) / scale};
}

namespace {

void drawGuidanceIn(GameScreen& screen, const GuideView& view) {
  const GuideCanvas& canvas = view.canvas;
  const GuideRect& picture = view.picture;
  const GameWorld& world = *screen.world;
  const SittingRecord& record = screen.sitting;

  DrawnBall ball{};
  const bool ballKnown = findDrawnBall(screen, ball);
  // The ghost stands still with the game while paused; the rest of the guidance gives way
  // to the pause's own picture.
  drawGhost(screen, canvas, picture, ballOnPicture(screen, picture, ballKnown, ball));
  // A pad coming or going is told even while paused: the player may be plugging it in.
  const float notice = padNoticeOpacity(screen.padNotice, screen.clock());
  if (notice > 0.0f) drawPadNotice(canvas, picture, padNoticeText(screen.padNotice.connected), notice);
  const bool padControls = screen.pad.memory.present;
  if (screen.paused) {
    const GuideRect panel = pausePanel(picture, padControls, ballKnown, drawnDisc(world, picture, ball));
    if (!underSettings(panel, view.scale)) drawPausedControls(canvas, panel, padControls);
    return;
  }

  IntroOverlay intro = introOverlayAt(record.gameTime, record.runHadIntroduction);
  intro.padControls = padControls;
  if (intro.phase != IntroPhase::None && !underSettings(introPanel(picture, padControls), view.scale))
    drawIntroOverlay(canvas, picture, intro);

  const float drawnHeight = ballKnown && !record.runEnded
                                ? ballClimb(record, heightOf(world, ball.renderY / world.scaleY - ball.scroll))
                                : record.runHeight;
  // The view spans the level's height from the scroll up.
  const float viewBottom = ball.scroll;
  // While getting ready the overlay says all there is; the figures start with play.
  if (intro.phase != IntroPhase::GetReady) {
    const bool split = ghostShown(screen);
    const HudLayout layout = hudLayout(view.windowWidth, split);
    const float opacity = ballKnown ? hudOpacity(layout, drawnDisc(world, picture, ball)) : 1.0f;
    drawHud(canvas, layout,
            {&record, drawnHeight, climbed(record, goalHeight()), climbed(record, viewBottom),
             climbed(record, viewBottom + static_cast<float>(world.levelHeight)), opacity});
    if (split) drawSplit(canvas, layout, splitFigure(screen.ghostRace.split, screen.ghostRace.choice.best), opacity);
  }

  drawRestart(screen, view);
  if (ballKnown && isLive(screen.paused, record.gameTime)) drawDangerCues(canvas, world, picture, ball);
}

void drawDialogFiguresIn(const GameScreen& screen, const GuideView& view) {
  const SittingRecord& record = screen.sitting;
  const int played = shownRunSeconds(record);
  if (const nanogui::MessageDialog* lose = openDialogTitled(screen, RunEndText::loseTitle))
    drawLoseFigures(view.canvas, widgetRect(*lose, view.scale), record.runBestHeight, played);
  if (const nanogui::MessageDialog* win = openDialogTitled(screen, RunEndText::winTitle))
    drawWinNote(view.canvas, widgetRect(*win, view.scale), played);
}

}  // namespace

void drawGuidance(GameScreen& screen, NVGcontext* ctx) {
  const GuideView view = guideView(screen, ctx);
  nvgSave(ctx);
  nvgScale(ctx, view.scale, view.scale);
  drawGuidanceIn(screen, view);
  nvgRestore(ctx);
}

void drawDialogFigures(const GameScreen& screen, NVGcontext* ctx) {
  const GuideView view = guideView(screen, ctx);
  nvgSave(ctx);
  nvgScale(ctx, view.scale, view.scale);
  drawDialogFiguresIn(screen, view);
  nvgRestore(ctx);
}
