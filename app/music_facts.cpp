/*
 * Gathers what the music is told about the frame from the world, the run-end globals and the
 * sitting's record, changing none of them.
 */
#include "app/music_facts.h"

#include "app/game_screen.h"
#include "audio/sound_mix.h"
#include "ui/core/danger_look.h"
#include "ui/core/hud_record.h"
#include "world/game_world.h"
#include "world/run_state.h"

MusicFacts musicFactsOf(const GameScreen& screen, double gameTime) {
  const GameWorld& world = *screen.world;
  const SittingRecord& sitting = screen.sitting;
  // The band the bottom edge glows in, measured as the warning measures it.
  const float fromBottom = 1.0f - viewPointOf(world, world.playerX, world.playerY).y;
  // Filled by position, so the order must match the struct's fields; two neighbouring bools
  // swapped would still compile.
  return MusicFacts{world.resetPending,
                    gameTime,
                    screen.introOffset == 0.0f,
                    playerLost || playerWon,
                    sitting.runBestHeight,
                    sitting.hasBestHeight,
                    sitting.bestHeight,
                    bottomWarning(fromBottom) > 0.0f};
}
