// The pad played into a live screen from a table of states, beside the keys and the mouse.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/pad_script.h"
#include "ui/core/pad_notice_fade.h"
#include "ui/settings_labels.h"
#include "tests/window/event_helpers.h"
#include "tests/window/screen_fixture.h"

namespace {

constexpr float kPi = 3.14159265f;

// The state the test has put in the pad's hand; the screen reads it every frame.
namespace tablepad {
inline PadState now;
inline PadState read(double /*gameTime*/) { return now; }
}  // namespace tablepad

PadState padState(const std::string& state) {
  std::vector<PadScriptEntry> entries;
  std::string error;
  EXPECT_TRUE(parsePadScript("0:" + state, entries, error)) << state << ": " << error;
  return entries.empty() ? PadState{} : entries[0].state;
}

class PadTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The first run plays the introduction, whatever a test before this one left.
    introPending = true;
    tablepad::now = PadState{};
    screen->pad.read = tablepad::read;
  }

  // A later run: live from its first frames, so the controls count at once. The
  // picture is not looked at, so it is drawn small and cheap unless widgets are used.
  void startLiveRun(bool fullWindow = false) {
    introPending = false;
    frame();
    if (!fullWindow) {
      screen->setSize({320, 180});
      qualityLevel->setSelectedIndex(0);
    }
    frames(2);
  }
  void TearDown() override {
    introPending = true;
    ScreenTest::TearDown();
  }

  // Puts the pad in `state` and lets one frame read it.
  void hold(const std::string& state) {
    tablepad::now = padState(state);
    frame();
  }

  static ControlsReminder* controlsReminder() {
    for (nanogui::Widget* child : settingsGrid->children())
      if (auto* reminder = dynamic_cast<ControlsReminder*>(child)) return reminder;
    return nullptr;
  }

  float motorSpeed() const { return screen->world->playerMotor->GetMotorSpeed(); }
  float jumpCharges() const { return screen->world->jumpCharge1 + screen->world->jumpCharge2; }

  // Where the ball is drawn in the window, at the start's render scale of x1.
  nanogui::Vector2i ballInWindow() const {
    return {static_cast<int>(screen->world->renderWidth - screen->world->playerScreenX),
            static_cast<int>(screen->world->playerScreenY)};
  }
};

// One thing the player does: a pad state for one frame, or a key pressed or let go.
struct Act {
  const char* padState;  // nullptr: the key below
  int key;
  int action;
  float motorSpeed;  // expected after it
};

Act pad(const char* state, float speed) { return {state, 0, 0, speed}; }
Act key(int k, int action, float speed) { return {nullptr, k, action, speed}; }

struct RollCase {
  const char* name;
  std::vector<Act> acts;
};

class PadRoll : public PadTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(PadRoll, SharesTheMotorWithTheKeysMostRecentWinning) {
  startLiveRun();
  for (const Act& act : GetParam().acts) {
    if (act.padState)
      hold(act.padState);
    else
      input::key(*screen, act.key, act.action);
    EXPECT_FLOAT_EQ(motorSpeed(), act.motorSpeed)
        << (act.padState ? act.padState : "key ") << (act.padState ? 0 : act.key) << " " << act.action;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mixed, PadRoll,
    ::testing::Values(
        RollCase{"StickAloneRollsBothWays", {pad("lx=-1", 3.0f), pad("lx=1", -3.0f), pad("rest", 0.0f)}},
        RollCase{"KeyOverStickAndBack",
                 {pad("lx=-1", 3.0f), key(GLFW_KEY_D, GLFW_PRESS, -3.0f), key(GLFW_KEY_D, GLFW_RELEASE, 3.0f),
                  pad("rest", 0.0f)}},
        RollCase{"DpadOverKeyAndBack",
                 {key(GLFW_KEY_A, GLFW_PRESS, 3.0f), pad("right", -3.0f), pad("rest", 3.0f),
                  key(GLFW_KEY_A, GLFW_RELEASE, 0.0f)}},
        RollCase{"SameSideHeldByBothStaysUntilBothLetGo",
                 {key(GLFW_KEY_LEFT, GLFW_PRESS, 3.0f), pad("left", 3.0f), key(GLFW_KEY_LEFT, GLFW_RELEASE, 3.0f),
                  pad("rest", 0.0f), pad("lx=0.9", -3.0f), key(GLFW_KEY_D, GLFW_PRESS, -3.0f),
                  pad("rest", -3.0f), key(GLFW_KEY_D, GLFW_RELEASE, 0.0f)}},
        RollCase{"UnpluggedMidRollLetsGo", {pad("lx=1", -3.0f), pad("none", 0.0f)}},
        RollCase{"UnpluggedMidRollHandsBackToTheKey",
                 {key(GLFW_KEY_D, GLFW_PRESS, -3.0f), pad("lx=-0.7", 3.0f), pad("none", -3.0f),
                  key(GLFW_KEY_D, GLFW_RELEASE, 0.0f)}}),
    [](const ::testing::TestParamInfo<RollCase>& tested) { return std::string(tested.param.name); });

TEST_F(PadTest, IntroductionIgnoresThePadAsItIgnoresTheKeys) {
  frames(3);  // the first run, in its introduction
  hold("lx=1+south");
  frames(30);
  EXPECT_FLOAT_EQ(motorSpeed(), 0.0f);
  EXPECT_TRUE(screen->world->jumpRequested) << "the request waits, as the space bar's does";
}

TEST_F(PadTest, FocusedBoxStillTakesTheKeysWhileThePadRolls) {
  startLiveRun(/*fullWindow*/ true);
  screen->setVisible(true);
  input::clickOn(*screen, menuButton);
  input::clickOn(*screen, maxResolution);
  ASSERT_TRUE(maxResolution->focused());
  hold("lx=1");
  EXPECT_FLOAT_EQ(motorSpeed(), -3.0f);
  EXPECT_TRUE(input::key(*screen, GLFW_KEY_A, GLFW_PRESS));
  EXPECT_FLOAT_EQ(motorSpeed(), -3.0f) << "the box took the A";
  EXPECT_TRUE(maxResolution->focused());
}

TEST_F(PadTest, SouthHeldDownJumpsOnceAndAgainAfterARelease) {
  startLiveRun();
  for (int i = 0; i < 600 && jumpCharges() < 2.0f * screen->world->jumpChargeMax; ++i) frame();
  ASSERT_EQ(jumpCharges(), 2.0f * screen->world->jumpChargeMax) << "both jump charges full";
  const float full = jumpCharges();
  ASSERT_FLOAT_EQ(full, 2.0f);
  tablepad::now = padState("south");
  int jumps = 0;
  for (int i = 0; i < 150; ++i) {
    const float before = jumpCharges();
    frame();
    if (jumpCharges() < before - 0.5f) ++jumps;
  }
  EXPECT_EQ(jumps, 1) << "held for 2.5 s, while the charges refilled";
  hold("rest");
  const float before = jumpCharges();
  hold("south");
  EXPECT_LT(jumpCharges(), before - 0.5f) << "a new press jumps again";
}

TEST_F(PadTest, TriggerTapChargesAndFiresTheBlastAsAClick) {
  startLiveRun();
  hold("rt=1");
  EXPECT_TRUE(screen->leftMouseDown);
  hold("rt=0.3");
  EXPECT_FALSE(screen->leftMouseDown);
  frames(20);  // the charge's 0.2 s, then the wave grows
  EXPECT_TRUE(screen->world->chargeLocked);
  EXPECT_GT(screen->world->blast, 0.0f) << "fired";
}

TEST_F(PadTest, UnpluggedMidChargeStartsNoFurtherBlast) {
  startLiveRun();
  hold("rb");
  frames(5);
  ASSERT_GT(screen->world->power, 0.0f);
  hold("none");
  EXPECT_FALSE(screen->leftMouseDown);
  frames(150);  // the cycle under way ends; a held charge would start the next one
  EXPECT_FLOAT_EQ(screen->world->power, 0.0f);
  EXPECT_FALSE(screen->world->charging);
  EXPECT_FLOAT_EQ(screen->world->blast, 0.0f);
}

TEST_F(PadTest, MouseAndPadHoldTheChargeTogether) {
  startLiveRun();
  struct Step {
    const char* padState;  // nullptr: a mouse press (down) or release on the picture
    bool down;
    bool held;
  };
  const Step steps[] = {
      {nullptr, true, true}, {"rt=1", false, true},  {nullptr, false, true},
      {"rest", false, false}, {"rb", false, true},   {nullptr, true, true},
      {"none", false, true},  {nullptr, false, false},
  };
  for (const Step& step : steps) {
    if (step.padState)
      hold(step.padState);
    else if (step.down)
      input::press(*screen, {200, 150});
    else
      input::release(*screen);
    EXPECT_EQ(screen->leftMouseDown, step.held) << (step.padState ? step.padState : step.down ? "press" : "release");
  }
}

TEST_F(PadTest, RightStickAimsAsTheMouseWouldAndRestingHandsTheAimBack) {
  startLiveRun();
  // Nothing may knock the ball while the aims are compared: the spawners fall silent,
  // as a blast leaves them, and the ball comes to rest.
  silenceSpawners();
  const b2Body* ballBody = screen->world->playerMotor->GetBodyB();
  int settled = 0;
  for (int i = 0; i < 1200 && settled < 10; ++i) {
    frame();
    settled = ballBody->GetLinearVelocity().Length() < 0.01f ? settled + 1 : 0;
  }
  ASSERT_EQ(settled, 10) << "the ball still moves at " << ballBody->GetLinearVelocity().Length() << " m/s";
  // The mouse to the left of the ball, then the stick to the right and up.
  const nanogui::Vector2i ball = ballInWindow();
  input::moveTo(*screen, ball + nanogui::Vector2i(-60, 0));
  frame();
  const float mouseLeft = screen->world->aimAngle;
  input::moveTo(*screen, ball + nanogui::Vector2i(60, 0));
  frame();
  const float mouseRight = screen->world->aimAngle;
  input::moveTo(*screen, ball + nanogui::Vector2i(0, -60));
  frame();
  const float mouseUp = screen->world->aimAngle;
  ASSERT_GT(std::fabs(mouseLeft - mouseRight), 3.0f) << "left and right are opposite";

  hold("rx=1");
  EXPECT_NEAR(std::cos(screen->world->aimAngle - mouseRight), 1.0f, 1e-3f);
  hold("rx=-0.7");
  EXPECT_NEAR(std::cos(screen->world->aimAngle - mouseLeft), 1.0f, 1e-3f);
  // While the stick aims, a moving mouse waits; resting hands the aim to where it is now.
  input::moveTo(*screen, ball + nanogui::Vector2i(60, 0));
  hold("rx=-0.7");
  EXPECT_NEAR(std::cos(screen->world->aimAngle - mouseLeft), 1.0f, 1e-3f);
  hold("rx=0.1");
  EXPECT_NEAR(std::cos(screen->world->aimAngle - mouseRight), 1.0f, 1e-3f);
  hold("ry=-1");
  EXPECT_NEAR(screen->world->aimAngle, -kPi / 2.0f, 1e-3f);
  EXPECT_NEAR(std::cos(screen->world->aimAngle - mouseUp), 1.0f, 1e-3f);
}

TEST_F(PadTest, StartPausesAndResumesAsThePauseButton) {
  startLiveRun();
  const double runStart = screen->runStartTime;
  hold("start");
  EXPECT_TRUE(screen->paused);
  EXPECT_DOUBLE_EQ(screen->pauseStartTime, testclock::now);
  const double pausedAt = testclock::now;
  frames(60);  // held: one press, one toggle
  EXPECT_TRUE(screen->paused);
  hold("rest");
  hold("start");
  EXPECT_FALSE(screen->paused);
  EXPECT_DOUBLE_EQ(screen->runStartTime, runStart + (testclock::now - pausedAt));
  EXPECT_DOUBLE_EQ(screen->pauseStartTime, 0.0);

  // The button and the pad flip the one state.
  hold("rest");
  input::clickOn(*screen, pauseButton);
  ASSERT_TRUE(screen->paused);
  hold("start");
  EXPECT_FALSE(screen->paused);
}

// The dialogs a run can open: a loss, and a Reset refused while paused.
struct DialogCase {
  const char* name;
  const char* title;
  void (*open)(GameScreen& screen);
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class PadDialog : public PadTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(PadDialog, SouthPressesTheOpenDialogsOkInsteadOfJumping) {
  startLiveRun();
  frames(150);  // both jump charges full
  GetParam().open(*screen);
  frame();
  std::vector<nanogui::MessageDialog*> open = shown::dialogs(*screen);
  ASSERT_EQ(open.size(), 1u);
  ASSERT_EQ(open[0]->title(), GetParam().title);
  hold("south");
  EXPECT_TRUE(shown::dialogs(*screen).empty()) << "OK closed it";
  EXPECT_FALSE(screen->world->jumpRequested) << "the press went to the dialog";
  hold("rest");
  hold("south");
  EXPECT_TRUE(shown::dialogs(*screen).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PadDialog,
    ::testing::Values(DialogCase{"Lost", "\\(O_o)/", [](GameScreen&) { playerLost = true; }},
                      DialogCase{"UnpauseFirst", "!!",
                                 [](GameScreen& s) {
                                   s.togglePause();
                                   s.requestReset();
                                 }}),
    [](const ::testing::TestParamInfo<DialogCase>& tested) { return std::string(tested.param.name); });

TEST_F(PadTest, SouthWithNoDialogOpenStillJumps) {
  startLiveRun();
  frames(150);
  const float full = jumpCharges();
  hold("south");
  EXPECT_LT(jumpCharges(), full - 0.5f);
}

TEST_F(PadTest, BackRestartsAsTheResetButton) {
  startLiveRun();
  frames(60);
  // Somewhere the run would not start, moving.
  b2Body* ball = screen->world->playerMotor->GetBodyB();
  const b2Vec2 start = ball->GetWorldCenter();
  for (b2Body* body : {ball, screen->world->playerMotor->GetBodyA()})
    body->SetTransform(start + b2Vec2(3.0f, 1.0f), 0.0f);
  frames(60);
  tablepad::now = padState("back");
  frames(60);  // held: one restart
  const b2Body* rebuilt = screen->world->playerMotor->GetBodyB();
  EXPECT_LT((rebuilt->GetWorldCenter() - start).Length(), 1.0f) << "the ball is back at the start";
  EXPECT_NEAR(testclock::now - screen->runStartTime - screen->stallTime, 1.0, 0.05)
      << "the run clock restarted once, a second ago";
  EXPECT_TRUE(shown::dialogs(*screen).empty());

  // Paused, it is refused as the button is, with one dialog per press.
  hold("rest");
  screen->togglePause();
  hold("back");
  frames(30);
  ASSERT_EQ(shown::dialogs(*screen).size(), 1u);
  EXPECT_EQ(shown::dialogs(*screen)[0]->title(), "!!");
  EXPECT_FALSE(screen->resetRequested);
  EXPECT_TRUE(screen->paused);
}

TEST_F(PadTest, ComingAndGoingIsNoticedAndItsControlsShownWhileThere) {
  startLiveRun();
  EXPECT_FALSE(screen->padNotice.given) << "no pad, nothing to tell";
  struct Step {
    const char* state;
    bool noticed;  // a new notice at this reading
    bool connected;
  };
  const Step steps[] = {{"rest", true, true}, {"lx=1", false, true}, {"none", true, false},
                        {"none", false, false}, {"south", true, true}};
  for (const Step& step : steps) {
    const PadNotice before = screen->padNotice;
    hold(step.state);
    const bool renewed = screen->padNotice.given && screen->padNotice.since != before.since;
    EXPECT_EQ(renewed, step.noticed) << step.state;
    EXPECT_EQ(screen->padNotice.connected, step.connected) << step.state;
    EXPECT_EQ(padNoticeOpacity(screen->padNotice, testclock::now), 1.0f) << step.state;
    EXPECT_EQ(controlsReminder()->padLineShown(), step.connected) << step.state;
  }
  frames(3 * 60 + 40);
  EXPECT_EQ(padNoticeOpacity(screen->padNotice, testclock::now), 0.0f) << "gone after a few seconds";
}

TEST(PadNotice, SaysWhichAndFadesAfterAFewSeconds) {
  EXPECT_STREQ(padNoticeText(true), "Gamepad connected");
  EXPECT_STREQ(padNoticeText(false), "Gamepad disconnected");
  const PadNotice notice{true, true, 100.0};
  const std::pair<double, float> cases[] = {{99.0, 0.0f}, {100.0, 1.0f}, {103.0, 1.0f}, {103.25, 0.5f}, {103.5, 0.0f}};
  for (const auto& [now, opacity] : cases) EXPECT_NEAR(padNoticeOpacity(notice, now), opacity, 1e-6f) << now;
  EXPECT_EQ(padNoticeOpacity(PadNotice{}, 100.0), 0.0f);
}

// GLFW's reading as the pad's rules take it: the trigger comes from -1 at rest, so
// resting holds no charge and the charge starts past half way.
TEST(PadSource, DeviceReadingTakesTheTriggerFromRestAtMinusOne) {
  struct TriggerCase {
    float axis;  // as GLFW reports it
    float pulled;
    bool charges;
  };
  for (const TriggerCase& c : {TriggerCase{-1.0f, 0.0f, false}, TriggerCase{-0.2f, 0.4f, false},
                               TriggerCase{0.2f, 0.6f, true}, TriggerCase{1.0f, 1.0f, true}}) {
    GLFWgamepadstate device{};
    for (float& axis : device.axes) axis = 0.0f;
    device.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    device.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = c.axis;
    const PadState state = padStateOf(device);
    EXPECT_TRUE(state.present);
    EXPECT_FLOAT_EQ(state.rightTrigger, c.pulled) << "GLFW axis " << c.axis;
    PadMemory memory;
    EXPECT_EQ(readPadCommands(memory, state).charge.pressed, c.charges) << "GLFW axis " << c.axis;
  }
}

// Each of GLFW's buttons and axes lands where the pad's rules read it.
TEST(PadSource, DeviceReadingNamesEachButtonAndAxis) {
  struct ButtonCase {
    int button;
    bool PadState::*field;
  };
  const ButtonCase buttons[] = {
      {GLFW_GAMEPAD_BUTTON_A, &PadState::south},           {GLFW_GAMEPAD_BUTTON_START, &PadState::start},
      {GLFW_GAMEPAD_BUTTON_BACK, &PadState::back},         {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, &PadState::rightShoulder},
      {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, &PadState::dpadLeft}, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, &PadState::dpadRight},
  };
  for (const ButtonCase& c : buttons) {
    GLFWgamepadstate device{};
    device.buttons[c.button] = GLFW_PRESS;
    const PadState state = padStateOf(device);
    int held = 0;
    for (const ButtonCase& other : buttons) held += state.*(other.field);
    EXPECT_TRUE(state.*(c.field)) << "GLFW button " << c.button;
    EXPECT_EQ(held, 1) << "GLFW button " << c.button << " alone";
  }
  GLFWgamepadstate device{};
  device.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = -0.5f;
  device.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = 0.25f;
  device.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = -0.75f;
  const PadState state = padStateOf(device);
  EXPECT_FLOAT_EQ(state.leftX, -0.5f);
  EXPECT_FLOAT_EQ(state.rightX, 0.25f);
  EXPECT_FLOAT_EQ(state.rightY, -0.75f);
}

// Sets an environment variable for the life of the guard, and puts back what was there
// however the test ends: a failed assertion too leaves no script for the tests after it.
struct ScopedVariable {
  ScopedVariable(const char* variable, const char* value) : name(variable) {
    const char* const old = std::getenv(name);
    had = old != nullptr;
    if (had) before = old;
    set(value);
  }
  ~ScopedVariable() { set(had ? before.c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  void set(const char* value) const {
    if (value != nullptr) {
      EXPECT_EQ(setenv(name, value, 1), 0) << name;
    } else {
      unsetenv(name);
    }
  }
  const char* name;
  std::string before;
  bool had = false;
};

TEST(PadSource, MalformedScriptIsIgnoredWithOneLine) {
  const ScopedVariable script("SHAFTBALL_PAD_SCRIPT", "30:south 29:rest");
  testing::internal::CaptureStderr();
  EXPECT_EQ(padReaderFromEnvironment(), readDevicePad);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Ignoring SHAFTBALL_PAD_SCRIPT: entry 2: the times do not rise\n");

  script.set("30:south 30.5:rest");
  testing::internal::CaptureStderr();
  const PadReader scripted = padReaderFromEnvironment();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(scripted(29.9).present);
  EXPECT_TRUE(scripted(30.2).south);
  EXPECT_FALSE(scripted(31.0).south);
  script.set(nullptr);
  EXPECT_EQ(padReaderFromEnvironment(), readDevicePad);
}

TEST(PadSource, MappingTextWithoutAMappingIsIgnoredWithOneLine) {
  const char* const bad[] = {"garbage", "", "# only a comment\n", "03000000,short guid,a:b0",
                             "030000005e0400008e02000010010000 no commas",
                             "030000005e0400008e02000010010000,Pad,a:b0\nnot a mapping"};
  for (const char* text : bad) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(addGamepadMappings(text)) << text;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Ignoring SDL_GAMECONTROLLERCONFIG: it holds no gamepad mapping\n")
        << text;
  }
  testing::internal::CaptureStderr();
  EXPECT_TRUE(addGamepadMappings("# a pad of our own\n"
                                 "03000000aaaa0000bbbb000000000000,Test Pad,a:b0,b:b1,start:b7,"
                                 "leftx:a0,rightx:a3,righty:a4,righttrigger:a5,platform:Linux,\n"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(PadTest, ControlsReminderNamesThePadsButtons) {
  const ControlsReminder* reminder = controlsReminder();
  ASSERT_NE(reminder, nullptr);
  for (const char* name : {"left stick", "d-pad", "A", "right trigger", "RB", "right stick", "Start", "Back"})
    EXPECT_NE(reminder->tooltip().find(name), std::string::npos) << name;
  for (const char* name : {"stick", "d-pad", "A", "RT", "RB", "right stick", "Start", "Back"})
    EXPECT_NE(reminder->padText().find(name), std::string::npos) << name;
}

TEST_F(PadTest, ThePadsControlsTakeTheirRoomInTheSettingsWindow) {
  startLiveRun();
  const int keysOnly = controlsReminder()->height();
  const int windowHeight = settingsWindow->height();
  hold("rest");
  EXPECT_GT(controlsReminder()->height(), keysOnly + 20) << "two lines more";
  EXPECT_EQ(settingsWindow->height(), windowHeight);
  EXPECT_LE(controlsReminder()->absolutePosition().y() + controlsReminder()->height(),
            settingsWindow->absolutePosition().y() + windowHeight)
      << "inside the window";
  hold("none");
  EXPECT_EQ(controlsReminder()->height(), keysOnly);
}

}  // namespace
