// The pad's readings turned into the commands of the keys and the mouse, and the
// script that stands in for a device.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/pad_commands.h"
#include "app/core/pad_script.h"

namespace {

// One pad state written as a script entry's state, e.g. "lx=0.3+south".
PadState pad(const std::string& state) {
  // Going through parsePadScript lets the tables use the script's own notation; the prefix 0:
  // supplies the time that an entry must have.
  std::vector<PadScriptEntry> entries;
  std::string error;
  // A failed parse is recorded without stopping here, since the fatal ASSERT macros need a
  // function that returns void. The check for empty entries then keeps entries[0] from being read.
  EXPECT_TRUE(parsePadScript("0:" + state, entries, error)) << state << ": " << error;
  return entries.empty() ? PadState{} : entries[0].state;
}

// The order in which words calls this fixes the order of the text, so an expected value must
// follow it: "went L-", not "L- went".
void word(std::string& text, bool on, const char* name) {
  if (!on) return;
  if (!text.empty()) text += ' ';
  text += name;
}

// The commands as words: came / went a pad, L+ / L- a left roll pressed / let go, R right, C the charge.
std::string words(const PadCommands& c) {
  std::string text;
  word(text, c.presence.pressed, "came");
  word(text, c.presence.released, "went");
  word(text, c.rollLeft.pressed, "L+");
  word(text, c.rollLeft.released, "L-");
  word(text, c.rollRight.pressed, "R+");
  word(text, c.rollRight.released, "R-");
  word(text, c.charge.pressed, "C+");
  word(text, c.charge.released, "C-");
  word(text, c.jump, "jump");
  word(text, c.togglePause, "pause");
  word(text, c.restart, "restart");
  word(text, c.aiming, "aim");
  word(text, c.aimEnded, "aim-end");
  return text;
}

// The commands are those this one reading causes. Presses and releases appear once, at the change,
// so a control merely held gives an empty text, while aim is repeated in each reading for as long
// as the stick leans.
struct Reading {
  const char* state;
  const char* commands;
};

struct SequenceCase {
  const char* name;
  std::vector<Reading> readings;
};

class PadSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(PadSequence, GivesTheCommandsOfTheKeysAndTheMouse) {
  // A pad already there, at rest.
  PadMemory memory;
  // With no pad remembered, a first reading that has one would count as an arrival and put "came"
  // before the expected words.
  memory.present = true;
  // One memory runs through the whole sequence, so the order of readings matters: lx=0.2 keeps a
  // roll going after 0.3 but starts none after 0.14.
  for (const Reading& reading : GetParam().readings)
    EXPECT_EQ(words(readPadCommands(memory, pad(reading.state))), reading.commands) << reading.state;
}

// A stick takes hold at a higher value than it lets go, so it does not flicker at the edge: the
// left one past 0.25 and then below 0.15, the right one past 0.2, still aiming at 0.16 and ended
// at 0.1. Dpad and stick share a hold, as do shoulder and trigger, and it ends once neither keeps
// it. Losing the pad ends the holds in that same reading and forgets the buttons, so one that is
// down on its return counts as a new press.
INSTANTIATE_TEST_SUITE_P(
    Bindings, PadSequence,
    ::testing::Values(
        SequenceCase{"StickRollsOnlyPastTheDeadZone",
                     {{"lx=0.25", ""}, {"lx=-0.25", ""}, {"lx=0.3", "R+"}, {"rest", "R-"},
                      {"lx=-0.3", "L+"}, {"rest", "L-"}}},
        SequenceCase{"StickLetsGoOnlyWellInsideTheDeadZone",
                     {{"lx=0.3", "R+"}, {"lx=0.2", ""}, {"lx=0.15", ""}, {"lx=0.14", "R-"},
                      {"lx=0.2", ""}, {"lx=0.26", "R+"}}},
        SequenceCase{"StickFlickedAcrossTurnsTheRoll",
                     {{"lx=-0.9", "L+"}, {"lx=0.9", "L- R+"}, {"lx=-0.2", "R-"}}},
        SequenceCase{"DpadRollsAsTheStick",
                     {{"left", "L+"}, {"rest", "L-"}, {"right", "R+"}, {"right+lx=0.5", ""},
                      {"lx=0.5", ""}, {"rest", "R-"}}},
        SequenceCase{"DpadAndStickApartHoldBothSides",
                     {{"lx=-0.8", "L+"}, {"lx=-0.8+right", "R+"}, {"right", "L-"}, {"rest", "R-"}}},
        SequenceCase{"SouthJumpsOncePerPress",
                     {{"south", "jump"}, {"south", ""}, {"south+lx=0.1", ""}, {"rest", ""},
                      {"south", "jump"}}},
        SequenceCase{"TriggerPastHalfWayHoldsTheCharge",
                     {{"rt=0.5", ""}, {"rt=0.51", "C+"}, {"rt=1", ""}, {"rt=0.2", "C-"}}},
        SequenceCase{"ShoulderHoldsTheChargeAsTheTrigger",
                     {{"rb", "C+"}, {"rb+rt=1", ""}, {"rt=1", ""}, {"rest", "C-"}, {"rb", "C+"}}},
        SequenceCase{"StartTogglesOncePerPress",
                     {{"start", "pause"}, {"start", ""}, {"rest", ""}, {"start", "pause"}}},
        SequenceCase{"BackRestartsOncePerPress",
                     {{"back", "restart"}, {"back+ry=0.1", ""}, {"rest", ""}, {"back", "restart"}}},
        SequenceCase{"ARestingRightStickDoesNothing", {{"ry=0.1", ""}, {"rest", ""}}},
        SequenceCase{"ComingAndGoingAreToldOnce",
                     {{"rest", ""}, {"none", "went"}, {"none", ""}, {"rest", "came"}, {"rest", ""}}},
        SequenceCase{"UnpluggedWithBackDownRestartsNoMore",
                     {{"back", "restart"}, {"none", "went"}, {"rest", "came"}, {"back", "restart"}}},
        SequenceCase{"RightStickAimsPastItsDeadZoneAndRestsInsideIt",
                     {{"rx=0.2", ""}, {"rx=0.21", "aim"}, {"rx=0.16", "aim"}, {"rx=0.1", "aim-end"},
                      {"rx=0.19", ""}}},
        SequenceCase{"UnpluggedMidRollLetsGo", {{"lx=-1", "L+"}, {"none", "went L-"}, {"none", ""}}},
        SequenceCase{"UnpluggedMidChargeLetsGo", {{"rt=1+right", "R+ C+"}, {"none", "went R- C-"}}},
        SequenceCase{"UnpluggedMidAimEndsTheAim", {{"ry=-1", "aim"}, {"none", "went aim-end"}}},
        SequenceCase{"PluggedInWithSouthDownJumps", {{"none", "went"}, {"south", "came jump"}}}),
    [](const ::testing::TestParamInfo<SequenceCase>& tested) { return std::string(tested.param.name); });

TEST(PadAim, PointsWhereTheRightStickLeansAtAnyTilt) {
  struct Case {
    const char* state;
    float x, y;
  };
  const Case cases[] = {{"rx=1", 1.0f, 0.0f},
                        {"ry=-0.5", 0.0f, -1.0f},
                        {"rx=-0.3+ry=0.4", -0.6f, 0.8f},
                        {"rx=0.6+ry=-0.8", 0.6f, -0.8f}};
  for (const Case& c : cases) {
    PadMemory memory;
    const PadCommands commands = readPadCommands(memory, pad(c.state));
    ASSERT_TRUE(commands.aiming) << c.state;
    // The direction is scaled to length 1: (-0.3, 0.4) has length 0.5 and gives (-0.6, 0.8), so
    // how far the stick leans does not show in the aim.
    EXPECT_NEAR(commands.aimX, c.x, 1e-6f) << c.state;
    EXPECT_NEAR(commands.aimY, c.y, 1e-6f) << c.state;
  }
}

TEST(PadScript, ReadsEveryControlAndHoldsEachStateUntilTheNext) {
  std::vector<PadScriptEntry> entries;
  std::string error;
  ASSERT_TRUE(parsePadScript("1:rest 2.5:south+start+back+rb+left+right 3:lx=-1+rx=0.25+ry=-0.125+rt=1 4:none",
                             entries, error))
      << error;
  ASSERT_EQ(entries.size(), 4u);

  EXPECT_FALSE(padStateAt(entries, 0.99).present) << "no pad before the first entry";
  const PadState rest = padStateAt(entries, 2.49);
  EXPECT_TRUE(rest.present);
  EXPECT_FALSE(rest.south || rest.start || rest.back || rest.rightShoulder || rest.dpadLeft || rest.dpadRight);

  // An entry takes effect at exactly its own time: 2.5 already has the buttons, 2.49 did not.
  const PadState buttons = padStateAt(entries, 2.5);
  EXPECT_TRUE(buttons.south && buttons.start && buttons.back && buttons.rightShoulder && buttons.dpadLeft &&
              buttons.dpadRight);
  EXPECT_EQ(buttons.leftX, 0.0f);

  const PadState axes = padStateAt(entries, 3.7);
  // Each entry replaces the whole state, so south, down in the entry before, is up here because it
  // is not named.
  EXPECT_FALSE(axes.south);
  EXPECT_EQ(axes.leftX, -1.0f);
  EXPECT_EQ(axes.rightX, 0.25f);
  EXPECT_EQ(axes.rightY, -0.125f);
  EXPECT_EQ(axes.rightTrigger, 1.0f);

  EXPECT_FALSE(padStateAt(entries, 1e6).present) << "unplugged for good";
}

TEST(PadScript, RejectsAnythingMalformedWhole) {
  const std::string tooLong(kPadScriptMaxLength + 1, '1');
  std::string tooMany;
  for (size_t i = 0; i <= kPadScriptMaxEntries; ++i) tooMany += (i ? " " : "") + std::to_string(i) + ":rest";
  // Each row breaks the grammar somewhere: times must rise strictly, entries are parted by exactly
  // one space, a control may be named once, and numbers are plain decimals with digits on both
  // sides of a point. Values are range-checked too, as with lx=2 and rt=-0.5.
  const std::string cases[] = {
      "",  "30", "30:", ":south", "30:jump", "30:south+", "30:south+south", "30:lx=0.5+lx=-0.5",
      "30:lx", "30:lx=", "30:lx=2", "30:rt=-0.5", "30:lx=1e0", "30:lx=+1", "30:lx=.5", "30:lx=5.",
      "30:lx=0.5.1", "-1:rest", "3e1:rest", "30:rest  31:rest", " 30:rest", "30:rest ", "30:rest\t31:rest",
      "31:rest 30:rest", "30:rest 30:south", "30:rest;rm -rf /", "30:REST", "12345678:rest", tooLong, tooMany,
  };
  for (const std::string& text : cases) {
    // The list starts with one entry, so finding it empty shows that a failed parse clears what
    // the caller passed in.
    std::vector<PadScriptEntry> entries{{1.0, PadState{}}};
    std::string error;
    EXPECT_FALSE(parsePadScript(text, entries, error)) << text;
    EXPECT_TRUE(entries.empty()) << text;
    EXPECT_FALSE(error.empty()) << text;
    // An empty text is found in any string, and one as short as "30" could turn up in a message by
    // chance, so only longer texts are searched for.
    if (text.size() > 3) {
      EXPECT_EQ(error.find(text), std::string::npos) << "the text is not repeated";
    }
  }
}

}  // namespace
