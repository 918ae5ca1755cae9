/*
 * Notes each frame in the sitting's record and draws the ghost, introduction, HUD and danger cues
 * over the picture. trackSitting feeds the record from the ball's body; drawGuidance reads that
 * record but places things by the ball as it was drawn. Positions pass from the world's metres to
 * level pixels, render pixels and then window pixels, and heights are worked back from render
 * pixels to level pixels. The ghost is drawn first and the danger cues last, so the cues lie on
 * top.
 */
#include "app/guidance.h"

#include <nanogui/messagedialog.h>

#include <algorithm>
#include <cmath>

#include "app/game_screen.h"
#include "level/level_layout.h"
#include "render/core/render_size.h"
#include "ui/danger_cues.h"
#include "ui/hud.h"
#include "ui/intro_overlay.h"
#include "world/game_world.h"
#include "world/run_end.h"
#include "world/simulation_step.h"

namespace {

// The level is always placed for a 768-pixel picture; the goals' centres are the top of the climb.
float goalHeight() {
  // Worked out at the first call and kept, as the scale is fixed. Dividing by scaleY undoes the
  // stretch of the placement: a goal placed at 768 counts as 760. Without a goal the height is 0.
  static const float height = [] {
    const float scaleY = 768.0f / 760.0f;
    float highest = 0.0f;
    for (const LevelPlacement& p : levelPlacements(scaleY))
      if (isGoal(p.kind)) highest = std::max(highest, p.y / scaleY);
    return highest;
  }();
  return height;
}

// The ball is the second body of the player's motor joint. Without a motor there is no ball, so
// callers must test for null.
b2Body* ballBody(const GameWorld& world) {
  return world.playerMotor != nullptr ? world.playerMotor->GetBodyB() : nullptr;
}

// Level y grows downward, so height is the distance up from the level's bottom: with a levelHeight
// of 760, y 700 is a height of 60 and y -100 one of 860.
float heightOf(const GameWorld& world, float levelY) { return std::fabs(levelY - world.levelHeight); }

// The ball as this frame draws it: between its last two steps, or, where it is drawn no
// more (above the band around the view), where its body is.
struct DrawnBall {
  float renderX;
  float renderY;
  float scroll;
};

// Each position is returned with the scroll that belongs to it: the drawn entry with the drawn
// scroll, the body with the world's. Mixing them would shift the height worked out from the two.
// Returns false and leaves `ball` as it was when there is neither an entry nor a body.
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

// The dialog is found by its title among the screen's direct children, so it must be created with
// the same RunEndText::loseTitle. A hidden one counts as closed.
const nanogui::MessageDialog* openLoseDialog(const GameScreen& screen) {
  for (const nanogui::Widget* child : screen.children()) {
    const auto* dialog = dynamic_cast<const nanogui::MessageDialog*>(child);
    if (dialog != nullptr && dialog->visible() && dialog->title() == RunEndText::loseTitle) return dialog;
  }
  return nullptr;
}

// Render x runs from right to left in the window: with a renderWidth of 400 and a picture 800 wide
// at x 100, renderX 100 lands at 700.
float windowX(const GameWorld& world, const GuideRect& picture, const DrawnBall& ball) {
  return picture.x + (1.0f - ball.renderX / world.renderWidth) * picture.width;
}

BallOnPicture ballOnPicture(const GameScreen& screen, const GuideRect& picture, bool known, const DrawnBall& ball) {
  const GameWorld& world = *screen.world;
  if (!known) return {false, 0.0f, 0.0f, false, 0.0f};
  const float x = windowX(world, picture, ball);
  // The same test decides whether drawGuidance and drawDangerCues draw the arrow; keep them alike,
  // or the ghost's marker would make room for an arrow that is not there.
  const bool arrowShown = isLive(screen.paused, screen.sitting.gameTime) && ball.renderY < 0.0f;
  return {true, x, picture.y + ball.renderY / world.renderHeight * picture.height, arrowShown,
          aboveArrowX(picture, x)};
}

void drawDangerCues(const GuideCanvas& canvas, const GameWorld& world, const GuideRect& picture, const DrawnBall& ball) {
  const float x = windowX(world, picture, ball);
  // The share of the picture below the ball, 1 at the top and 0 at the bottom edge: renderY 760 of
  // 800 gives 0.05.
  const float fromBottom = (world.renderHeight - ball.renderY) / world.renderHeight;
  const float warning = bottomWarning(fromBottom);
  if (warning > 0.0f) drawBottomWarning(canvas, picture, warning, x);
  // The arrow is given the distance above the view in level pixels: renderY -80 at a scaleY of 2
  // is 40.
  if (ball.renderY < 0.0f) drawAboveArrow(canvas, picture, x, -ball.renderY / world.scaleY);
}

}  // namespace

void trackSitting(GameScreen& screen, double gameTime) {
  const GameWorld& world = *screen.world;
  const b2Body* ball = ballBody(world);
  const float height = ball != nullptr ? heightOf(world, world.pixelsPerMetre * ball->GetWorldCenter().y) : 0.0f;
  // A win counts once its dialog has taken the time.
  const RunFrame frame{screen.resetRequested, screen.introOffset == 0.0f, gameTime, height, playerLost,
                       playerWon && screen.winDialogShown, winTime};
  // The record takes the frame first because the split is measured from its best height.
  noteRunFrame(screen.sitting, frame);
  noteGhostSplit(screen, gameTime);
}

void drawGuidance(GameScreen& screen, NVGcontext* ctx) {
  const GameWorld& world = *screen.world;
  const nanogui::Vector2i shown = screenSizeOf(screen.size());
  const GuideRect picture = pictureRect(screen.height(), shown.x(), shown.y());
  const SittingRecord& record = screen.sitting;
  const GuideCanvas canvas{ctx, static_cast<float>(screen.height()), screen.pixelRatio()};

  // Zeroed because ball.scroll is read below even when no ball was found; the view's bottom is
  // then 0.
  DrawnBall ball{};
  const bool ballKnown = findDrawnBall(screen, ball);
  // The ghost stands still with the game while paused; the rest of the guidance gives way
  // to the pause's own picture.
  drawGhost(screen, canvas, picture, ballOnPicture(screen, picture, ballKnown, ball));
  if (screen.paused) return;

  const IntroOverlay intro = introOverlayAt(record.gameTime, record.runHadIntroduction);
  if (intro.phase != IntroPhase::None) drawIntroOverlay(canvas, picture, intro);

  // Render y is turned back into level y: at a scaleY of 2 and a scroll of 500, renderY 400 is
  // level y -300. Once the run has ended the record's height is shown instead, so the figure no
  // longer follows the ball.
  const float drawnHeight = ballKnown && !record.runEnded
                                ? climbed(record, heightOf(world, ball.renderY / world.scaleY - ball.scroll))
                                : record.runHeight;
  // The view spans the level's height from the scroll up.
  const float viewBottom = ball.scroll;
  // While getting ready the overlay says all there is; the figures start with play.
  if (intro.phase != IntroPhase::GetReady) {
    // One answer serves both the layout and the drawing, so room for the split is asked for
    // exactly when it is drawn.
    const bool split = ghostShown(screen);
    const HudLayout layout = hudLayout(screen.width(), split);
    drawHud(canvas, layout,
            {&record, drawnHeight, climbed(record, goalHeight()), climbed(record, viewBottom),
             climbed(record, viewBottom + static_cast<float>(world.levelHeight))});
    if (split) drawSplit(canvas, layout, splitFigure(screen.ghostRace.split, screen.ghostRace.choice.best));
  }

  if (const nanogui::MessageDialog* dialog = openLoseDialog(screen)) {
    const nanogui::Vector2i at = dialog->absolutePosition();
    drawReachedHeight(canvas, {static_cast<float>(at.x()), static_cast<float>(at.y()),
                            static_cast<float>(dialog->width()), static_cast<float>(dialog->height())},
                      record.runBestHeight);
  }
  if (ballKnown && isLive(screen.paused, record.gameTime)) drawDangerCues(canvas, world, picture, ball);
}
