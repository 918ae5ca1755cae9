#pragma once
// The ball's roll, which the arrow keys and the pad's stick or shoulders share.
class GameScreen;

enum class RollSide { Left, Right };
// The keys and the pad share the roll. The caller marks its own hold first; the
// most recent press wins, and a side is let go only when neither holds it.
void pressRoll(GameScreen& screen, RollSide side);
void releaseRoll(GameScreen& screen, RollSide side);
// The motor rests through the introduction and starts each run at rest; as play starts it
// takes the roll still held, and only that.
void resumeHeldRoll(GameScreen& screen);
