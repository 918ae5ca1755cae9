// Writes a fixed set of whole-window pictures as raw RGB (rows from the bottom), one
// file per scene, into $SCENES_DIR. Not a test: a change that should not move a pixel
// (a rename, a constant moved) is checked by dumping before and after and comparing
// the files byte for byte (cmp). The random phases get a fixed seed, the clock is
// the test's hand clock, so two dumps of the same code are identical.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/window/guide_fixture.h"
#include "world/run_state.h"

namespace {

class SceneDump : public GuidanceTest {
 protected:
  void SetUp() override {
    randomEngine.seed(22);
    GuidanceTest::SetUp();
  }
  void dump(const std::string& name) {
    const Picture p = windowShot();
    const char* dir = std::getenv("SCENES_DIR");
    const std::string path = std::string(dir != nullptr ? dir : ".") + "/" + name + ".rgb";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(p.pixels.data(), 1, p.pixels.size(), file);
    std::fclose(file);
  }
  void setRoute(int quality, int scale, bool fxaa, bool linear) {
    qualityLevel->setSelectedIndex(quality);
    resolutionScale->setSelectedIndex(scale);
    fxaaEnabled->setChecked(fxaa);
    linearFiltering->setChecked(linear);
    frames(2);
  }
};

TEST_F(SceneDump, Introduction) {
  for (double t : {3.0, 12.0, 21.5, 24.5}) {
    playFirstRunTo(t);
    dump("intro_" + std::to_string(static_cast<int>(t * 10)));
  }
}

TEST_F(SceneDump, LaterRunOnEveryRoute) {
  playLaterRunTo(33.0);
  for (int quality = 0; quality < 5; ++quality) {
    setRoute(quality, 3, false, true);
    dump("quality_" + std::to_string(quality));
  }
  struct Route {
    const char* name;
    int scale;
    bool fxaa;
    bool linear;
  };
  for (const Route& r : {Route{"fxaa", 3, true, true}, Route{"nearest", 3, false, false}, Route{"x3", 0, false, true},
                         Route{"x2", 1, true, true}, Route{"x1_5", 2, false, false}, Route{"x0_5", 4, true, true}}) {
    setRoute(2, r.scale, r.fxaa, r.linear);
    dump(std::string("route_") + r.name);
  }
  setRoute(2, 3, false, true);
  screen->togglePause();
  frames(2);
  dump("paused");
}

TEST_F(SceneDump, LaterRunGoesOn) {
  playLaterRunTo(27.0);
  dump("later_27");
  advanceTo(45.0);
  dump("later_45");
}

TEST_F(SceneDump, BlastAndCharges) {
  playLaterRunTo(28.0);
  blastAtBall(/*power*/ 0.75f, /*blast*/ 0.8f, /*aimAngle*/ 2.4f);
  dump("blast");
  GameWorld& world = *screen->world;
  const float charges[][3] = {{0.0f, 0.0f, 0.0f}, {0.55f, 0.0f, 0.1f}, {1.0f, 1.0f, 1.0f}};
  int n = 0;
  for (const auto& c : charges) {
    world.jumpCharge1 = c[0];
    world.jumpCharge2 = c[1];
    world.power = c[2];
    world.blast = 0.0f;
    dump("charges_" + std::to_string(n++));
  }
}

TEST_F(SceneDump, DangerAndRunEnds) {
  playLaterRunTo(33.0);
  GameWorld& world = *screen->world;
  putBallAtRender(world.renderWidth * 0.36f, world.renderHeight * 0.93f);
  dump("danger_bottom");
  putBallAtRender(world.renderWidth * 0.55f, -170.0f);
  dump("danger_above");
  playerLost = true;
  frame(0.05);
  dump("lost");
}

TEST_F(SceneDump, Won) {
  playLaterRunTo(40.0);
  playerWon = true;
  frame(0.05);
  dump("won");
}

}  // namespace
