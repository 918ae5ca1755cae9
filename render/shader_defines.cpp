/*
 * Turns the game's C++ constants into a block of GLSL #define lines and splices that block into a
 * shader's source. gameFigureDefines writes the block, floats and integers each through their own
 * helper so that GLSL gives them the right type. withDefines then finds the #version line and puts
 * the block behind it, correcting the line count afterwards. Both work on strings alone and keep
 * no state, so they need no GL context.
 */
#include "render/shader_defines.h"

#include <iomanip>
#include <sstream>

#include "world/game_timing.h"
#include "world/object_kinds.h"
#include "world/world_units.h"

namespace {

// A float literal GLSL reads as a float: 25 is written 25.0.
std::string glslFloat(double value) {
  // Without the point GLSL would take 25 for an int, and 25 / 2 would give 12. Nine significant
  // digits are enough to bring back any 32-bit float exactly; a result such as 1e-05 already reads
  // as a float and stays as it is.
  std::ostringstream text;
  text << std::setprecision(9) << value;
  std::string literal = text.str();
  if (literal.find_first_of(".e") == std::string::npos) literal += ".0";
  return literal;
}

void defineFloat(std::ostringstream& out, const char* name, double value) {
  out << "#define " << name << ' ' << glslFloat(value) << '\n';
}

// Kept free of a decimal point, as GLSL does not convert a float to an int implicitly.
void defineInt(std::ostringstream& out, const char* name, int value) {
  out << "#define " << name << ' ' << value << '\n';
}

// Two steps are needed because # does not expand its argument: the outer macro expands
// KIND_BASE_OF first, the inner one quotes the result. The variadic form lets that result contain
// commas.
#define AS_TEXT(...) AS_TEXT_OF(__VA_ARGS__)
#define AS_TEXT_OF(...) #__VA_ARGS__

// The npos test comes first: on a blank line compare would otherwise start past the end and throw.
bool isVersionLine(const std::string& line) {
  const size_t start = line.find_first_not_of(" \t");
  return start != std::string::npos && line.compare(start, 8, "#version") == 0;
}

}  // namespace

std::string gameFigureDefines() {
  std::ostringstream out;
  defineFloat(out, "INTRO_LENGTH", introLength);
  defineFloat(out, "COUNTDOWN_LENGTH", countdownLength);
  defineFloat(out, "SPAWN_PERIOD", spawnPeriod);
  defineFloat(out, "LAYOUT_PICTURE_HEIGHT", layoutPictureHeight);
  defineFloat(out, "SPAWN_WINDOW", spawnWindow);
  defineFloat(out, "PLAYER_DIAMETER", playerDiameter);
  defineFloat(out, "BLOCK_SIZE", blockSize);
  defineFloat(out, "OBJECT_SIZE", objectSize);
  defineInt(out, "KIND_LOOSE", ObjectKind::Loose);
  defineInt(out, "KIND_SPAWNER", ObjectKind::Spawner);
  defineInt(out, "KIND_PLAYER", ObjectKind::Player);
  defineInt(out, "KIND_GOAL", ObjectKind::Goal);
  // Passes on the C++ macro's expanded body as text, so that body must be valid GLSL too, and the
  // parameter must be spelled `kind` in both places.
  out << "#define KIND_BASE_OF(kind) " << AS_TEXT(KIND_BASE_OF(kind)) << '\n';
  defineInt(out, "PIECE_PILLAR_MIDDLE", BlockPiece::PillarMiddle);
  defineInt(out, "PIECE_STRIP_MIDDLE", BlockPiece::StripMiddle);
  defineInt(out, "PIECE_STRIP_RIGHT_END", BlockPiece::StripRightEnd);
  defineInt(out, "PIECE_STRIP_LEFT_END", BlockPiece::StripLeftEnd);
  defineInt(out, "PIECE_JOINT_LEFT", BlockPiece::JointLeft);
  defineInt(out, "PIECE_JOINT_RIGHT", BlockPiece::JointRight);
  defineInt(out, "PIECE_PILLAR_RIGHT_END", BlockPiece::PillarRightEnd);
  defineInt(out, "PIECE_PILLAR_LEFT_END", BlockPiece::PillarLeftEnd);
  defineInt(out, "PIECE_UPPER_PAIR", BlockPiece::UpperPair);
  defineInt(out, "SHAPE_TRIANGLE", ShapeType::Triangle);
  defineInt(out, "SHAPE_BOX", ShapeType::Box);
  defineInt(out, "SHAPE_CIRCLE", ShapeType::Circle);
  return out.str();
}

std::string withDefines(const std::string& source, const std::string& defines) {
  size_t lineStart = 0;
  int lineNumber = 1;
  while (lineStart < source.size()) {
    const size_t lineEnd = source.find('\n', lineStart);
    // On a last line without a newline the count is huge, and substr cuts it to what is left.
    const std::string line = source.substr(lineStart, lineEnd - lineStart);
    if (isVersionLine(line)) {
      // The added newline keeps the first #define off the #version line; no source follows, so no
      // #line is needed.
      if (lineEnd == std::string::npos) return source + '\n' + defines;
      const size_t next = lineEnd + 1;
      return source.substr(0, next) + defines + "#line " + std::to_string(lineNumber + 1) + '\n' +
             source.substr(next);
    }
    if (lineEnd == std::string::npos) break;
    lineStart = lineEnd + 1;
    ++lineNumber;
  }
  return defines + "#line 1\n" + source;
}
