// While the window is minimised the game's frame does nothing: no step, no passes,
// no next frame asked for; restored, the game goes on without a jump of its clock.
#include <vector>

#include "app/window_state.h"
#include "tests/audio/voice_states.h"
#include "tests/window/render_helpers.h"

// After the toolkit and Eigen, whose names the X headers' macros would clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// GLFW's native access, declared here because its own header wants the Xrandr headers.
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace {

// What a window manager does to minimise a window and to bring it back: unmap or
// map it and set its WM_STATE, the property GLFW reads the minimised state from.
// The test server runs no window manager, so the test plays its part.
void setIconic(GLFWwindow* window, bool iconic) {
  Display* display = glfwGetX11Display();
  const Window handle = glfwGetX11Window(window);
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  const long state[2] = {iconic ? IconicState : NormalState, None};
  if (iconic) XUnmapWindow(display, handle);
  XChangeProperty(display, handle, wmState, wmState, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(state), 2);
  if (!iconic) XMapWindow(display, handle);
  XSync(display, False);
  glfwPollEvents();
}

class IconifyTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    screen->setVisible(true);
    screen->render.passTrace = &trace;
    frames(3);  // past the reset path
    ball = objectBodies(*screen->world, [](const BodyTag& tag) { return tag.kind == ObjectKind::Player; }).at(0);
  }
  void TearDown() override {
    screen->render.passTrace = nullptr;
    RenderTest::TearDown();
  }

  GLFWwindow* window() { return screen->glfwWindow(); }

  std::vector<PassRecord> trace;
  b2Body* ball = nullptr;
};

TEST_F(IconifyTest, MinimisedFramesStepNothingAndDrawNothingAndRestoredOnesGoOn) {
  ASSERT_FALSE(windowIconified(window()));
  setIconic(window(), true);
  ASSERT_TRUE(windowIconified(window()));

  ball->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
  const b2Vec2 ballBefore = ball->GetPosition();
  const double gameTimeBefore = screen->lastGameTime;
  const double framesCounted = screen->fpsFrameCount;
  trace.clear();
  // Five seconds minimised, the toolkit's refresh calling in every 65 ms.
  frames(77, 0.065);
  EXPECT_TRUE(trace.empty()) << trace.size() << " passes ran";
  EXPECT_EQ(ball->GetPosition(), ballBefore) << "the world was stepped";
  EXPECT_EQ(screen->lastGameTime, gameTimeBefore);
  EXPECT_EQ(screen->fpsFrameCount, framesCounted);

  setIconic(window(), false);
  ASSERT_FALSE(windowIconified(window()));
  frame();
  EXPECT_FALSE(trace.empty()) << "no passes after the restore";
  EXPECT_NE(ball->GetPosition(), ballBefore) << "the world stands still after the restore";
  // The five seconds count as one stall: the game goes on by one 60 Hz frame.
  EXPECT_NEAR(screen->lastGameTime - gameTimeBefore, 1.0 / 60.0, 1e-6);
}

TEST_F(IconifyTest, MinimisedTheGamesSoundsAreHeldAndRestoredTheyGoOn) {
  ASSERT_TRUE(soundOn(screen->sounds));
  appendGameEvent(screen->world->events, GameEventKind::Loss, ball->GetWorldCenter());
  frame();
  ASSERT_EQ(voicesOf(screen->sounds, Effect::Loss), 1);

  setIconic(window(), true);
  frames(5, 0.065);
  // It falls silent first, and is paused once the device has mixed the fade.
  EXPECT_TRUE(stepUntil([&] { frame(0.065); }, [&] { return voicesOf(screen->sounds, Effect::Loss, AL_PAUSED) == 1; }))
      << "loss voices playing " << voicesOf(screen->sounds, Effect::Loss);

  setIconic(window(), false);
  frame();
  EXPECT_EQ(voicesOf(screen->sounds, Effect::Loss), 1);
}

struct WakeCase {
  const char* name;
  bool iconic;
  bool wakes;
};

// A frame that asks for the next one leaves an empty event waiting, so waiting for
// events returns at once; a minimised frame leaves the loop asleep until the timeout.
TEST_F(IconifyTest, OnlyAShownFrameWakesTheLoopForTheNext) {
  const WakeCase cases[] = {{"shown", false, true}, {"minimised", true, false}, {"restored", false, true}};
  for (const WakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    setIconic(window(), c.iconic);
    frame();
    const double start = glfwGetTime();
    glfwWaitEventsTimeout(0.5);
    const double waited = glfwGetTime() - start;
    const bool woken = waited < 0.25;
    EXPECT_EQ(woken, c.wakes) << "the wait returned after " << waited << " s of a 0.5 s timeout";
  }
}

}  // namespace
